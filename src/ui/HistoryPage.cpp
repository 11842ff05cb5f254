// The History page's controls and what they do; the reading itself is FolderReader's.
#include "HistoryPage.h"

#include "BedTestsModel.h"
#include "BedTimeLine.h"
#include "Dialogs.h"
#include "FolderReader.h"
#include "ProgramSettings.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Lets the user read a folder of test files and look through its beds, with a table and a chart
// for the chosen bed. readFolder() starts the reader, whose signals come back through
// showProgress() and then showHistory(), which settles ambiguous dates, replaces m_history and
// refills the controls. From there BedCBChange() hands the table model and the chart a bed inside
// m_history, so an index in BedCB must stay an index into m_history.beds. Opening and comparing
// end in signals that carry the tests already read.
QString plural(qsizetype count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

}  // namespace

// Builds the rows from top to bottom, then the reader and the connections. The two calls at the
// end give the buttons and the model their first state, as no signal has done so yet.
HistoryPage::HistoryPage(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Folder:"), this));
    FolderLab = new QLabel(QStringLiteral("none chosen"), this);
    FolderLab->setObjectName(QStringLiteral("FolderLab"));
    FolderLab->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With an ignored width hint a long path cannot widen the window; the label takes what the row
    // has left. The tool tip set in readFolder() shows the path in full.
    FolderLab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    folderRow->addWidget(FolderLab, 1);
    ChooseFolderBtn = new QPushButton(QStringLiteral("Choose Folder..."), this);
    ChooseFolderBtn->setObjectName(QStringLiteral("ChooseFolderBtn"));
    ReloadBtn = new QPushButton(QStringLiteral("Reload"), this);
    ReloadBtn->setObjectName(QStringLiteral("ReloadBtn"));
    ReloadBtn->setToolTip(QStringLiteral("Read the folder again, with the tests saved there since"));
    ReloadBtn->setEnabled(false);
    folderRow->addWidget(ChooseFolderBtn);
    folderRow->addWidget(ReloadBtn);
    column->addLayout(folderRow);

    auto* progressRow = new QHBoxLayout;
    ReadProgressBar = new QProgressBar(this);
    ReadProgressBar->setObjectName(QStringLiteral("ReadProgressBar"));
    ReadProgressBar->setFormat(QStringLiteral("%v of %m files"));
    CancelReadBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelReadBtn->setObjectName(QStringLiteral("CancelReadBtn"));
    progressRow->addWidget(ReadProgressBar, 1);
    progressRow->addWidget(CancelReadBtn);
    column->addLayout(progressRow);
    ReadProgressBar->hide();
    CancelReadBtn->hide();

    SummaryLab =
        new QLabel(QStringLiteral("Choose a folder of test files to see each bed's tests over time."), this);
    SummaryLab->setObjectName(QStringLiteral("SummaryLab"));
    SummaryLab->setWordWrap(true);
    column->addWidget(SummaryLab);

    auto* bedRow = new QHBoxLayout;
    auto* bedLabel = new QLabel(QStringLiteral("Bed:"), this);
    BedCB = new QComboBox(this);
    BedCB->setObjectName(QStringLiteral("BedCB"));
    BedCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Keeps the box about 30 characters wide even while it has no beds, since AdjustToContents
    // alone would shrink it.
    BedCB->setMinimumContentsLength(30);
    bedLabel->setBuddy(BedCB);
    OpenTestBtn = new QPushButton(QStringLiteral("Open"), this);
    OpenTestBtn->setObjectName(QStringLiteral("OpenTestBtn"));
    OpenTestBtn->setToolTip(QStringLiteral("Open the selected test on the Normal page (or double-click it)"));
    CompareBtn = new QPushButton(QStringLiteral("Compare"), this);
    CompareBtn->setObjectName(QStringLiteral("CompareBtn"));
    CompareBtn->setToolTip(QStringLiteral("Show the two selected tests side by side on the Comparison page, "
                                          "the older on the left"));
    bedRow->addWidget(bedLabel);
    bedRow->addWidget(BedCB);
    bedRow->addStretch(1);
    bedRow->addWidget(OpenTestBtn);
    bedRow->addWidget(CompareBtn);
    column->addLayout(bedRow);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    m_model = new BedTestsModel(this);
    m_model->setUnits(settings::units());
    // Children made with the splitter as parent join it in the order of creation: table 0, chart
    // 1, unreadable files 2. The stretch factors below go by these indexes, so a pane added in
    // between shifts them.
    HistoryGrid = new QTableView(splitter);
    HistoryGrid->setObjectName(QStringLiteral("HistoryGrid"));
    HistoryGrid->setModel(m_model);
    HistoryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    HistoryGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    HistoryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HistoryGrid->setAlternatingRowColors(true);
    HistoryGrid->setAccessibleName(tr("Tests of the bed, one row each"));
    HistoryGrid->verticalHeader()->hide();
    HistoryGrid->verticalHeader()->setDefaultSectionSize(HistoryGrid->fontMetrics().height() + 6);
    // The figures as wide as they need, the file name with the rest.
    HistoryGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for the whole header, which would set this column back to
    // ResizeToContents.
    HistoryGrid->horizontalHeader()->setSectionResizeMode(BedTestsModel::FileColumn, QHeaderView::Stretch);
    HistoryChart = new BedTimeLine(splitter);
    HistoryChart->setObjectName(QStringLiteral("HistoryChart"));
    auto* unreadable = new QWidget(splitter);
    auto* unreadableColumn = new QVBoxLayout(unreadable);
    unreadableColumn->setContentsMargins(0, 0, 0, 0);
    UnreadableLab = new QLabel(unreadable);
    UnreadableLab->setObjectName(QStringLiteral("UnreadableLab"));
    UnreadableLB = new QListWidget(unreadable);
    UnreadableLB->setObjectName(QStringLiteral("UnreadableLB"));
    UnreadableLB->setAccessibleName(tr("Files that could not be read"));
    // A few lines, scrolled for more: the time line needs the room.
    UnreadableLB->setMaximumHeight(5 * UnreadableLB->fontMetrics().height() + 8);
    unreadableColumn->addWidget(UnreadableLab);
    unreadableColumn->addWidget(UnreadableLB);
    unreadable->hide();
    // Spare height goes 2 parts to the table and 5 to the chart; with 70 pixels more, about 20 and
    // 50. The unreadable files get none.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 5);
    splitter->setStretchFactor(2, 0);
    column->addWidget(splitter, 1);

    m_reader = new FolderReader(this);
    connect(m_reader, &FolderReader::progress, this, &HistoryPage::showProgress);
    connect(m_reader, &FolderReader::finished, this, &HistoryPage::showHistory);
    connect(ChooseFolderBtn, &QPushButton::clicked, this, &HistoryPage::chooseFolderRequested);
    connect(ReloadBtn, &QPushButton::clicked, this, &HistoryPage::ReloadBtnClick);
    connect(CancelReadBtn, &QPushButton::clicked, this, &HistoryPage::CancelReadBtnClick);
    connect(BedCB, &QComboBox::currentIndexChanged, this, &HistoryPage::BedCBChange);
    connect(OpenTestBtn, &QPushButton::clicked, this, &HistoryPage::OpenTestBtnClick);
    connect(CompareBtn, &QPushButton::clicked, this, &HistoryPage::CompareBtnClick);
    // Goes by the row that was double-clicked, not by the selection, so it does not pass through
    // OpenTestBtnClick().
    connect(HistoryGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const FolderTest* test = m_model->test(index.row()))
            emit openTestRequested(*test);
    });
    // setModel() gives the view a new selection model, so this connection has to come after it and
    // be made again if the model is ever replaced.
    connect(HistoryGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryPage::selectionChanged);
    selectionChanged();
    updateTargetDepth();
}

// Members are destroyed before child objects. m_history is therefore gone while the model and the
// grid still exist, and the model was given the address of a list inside it.
HistoryPage::~HistoryPage()
{
    // The reader goes with the page and waits for its thread; the table lets go of the tests first.
    m_model->setTests(nullptr);
}

bool HistoryPage::isReading() const
{
    return m_reader->isReading();
}

// m_folder changes at once, but m_history keeps the previous folder's tests until showHistory()
// runs, so folder() and history() can differ during a reading. The preferred file waits in
// m_preferredFile for the same moment.
void HistoryPage::readFolder(const QString& folder, const QString& preferredFile)
{
    m_folder = folder;
    m_preferredFile = preferredFile;
    FolderLab->setText(QDir::toNativeSeparators(folder));
    FolderLab->setToolTip(FolderLab->text());
    ReloadBtn->setEnabled(true);
    ReadProgressBar->setRange(0, 0);  // busy until the files are counted
    ReadProgressBar->show();
    CancelReadBtn->show();
    SummaryLab->setText(
        QStringLiteral("Reading the test files of %1 ...").arg(QDir::toNativeSeparators(folder)));
    m_reader->start(folder);
}

// Passes no preferred file, so showHistory() falls back on the bed shown now.
void HistoryPage::ReloadBtnClick()
{
    if (!m_folder.isEmpty())
        readFolder(m_folder);
}

// Only asks the reader to stop. The bar and the button stay until its finished signal reaches
// showHistory().
void HistoryPage::CancelReadBtnClick()
{
    m_reader->cancel();
}

// The first call with a count ends the busy state: 3 of 12 reads "3 of 12 files". A count of 0
// gives the range 0 to 0, which Qt still draws as busy.
void HistoryPage::showProgress(int filesRead, int fileCount)
{
    ReadProgressBar->setRange(0, fileCount);
    ReadProgressBar->setValue(filesRead);
}

// Looks for the order in three places: the answer remembered for the folder, then one stored in
// the settings for a file in it, and only then a question to the user. Without an order the
// history goes back unchanged.
FolderHistory HistoryPage::withDatesSettled(const FolderHistory& history)
{
    if (!history.hasOpenDates())
        return history;
    // The absolute path is the key, so a folder given once relative and once absolute shares one
    // answer.
    const QString folder = QFileInfo(history.folder).absoluteFilePath();
    const auto known = m_dateOrders.constFind(folder);
    std::optional<regional::DateOrder> order;
    // A file of the folder the grower has said the order of: the folder was written as it was.
    std::optional<regional::DateOrder> told;
    // The first file with a stored order decides for the whole folder. That order is not put into
    // m_dateOrders, so the settings are asked again at the next reading.
    for (const Bed& bed : history.beds)
        for (const FolderTest& t : bed.tests)
            if (!told && t.ambiguousDate)
                told = settings::dateOrderOf(t.fileName, t.ambiguousDate->line);
    // Tests whether there is an entry, not whether it holds an order. An empty entry means the
    // dates were left open: order stays empty and no question follows.
    if (known != m_dateOrders.constEnd()) {
        order = *known;
    } else if (told) {
        order = told;
    } else {
        // One date of the folder as an example of both readings.
        const DateReadings* example = nullptr;
        // Takes the first ambiguous date. It is dereferenced below without a test, so
        // hasOpenDates() must be true only when some test in the beds has an ambiguousDate.
        for (const Bed& bed : history.beds) {
            for (const FolderTest& t : bed.tests) {
                if (!example && t.ambiguousDate)
                    example = &*t.ambiguousDate;
            }
        }
        const auto longDate = [](const core::DateTime& d) {
            return QLocale().toString(QDate(d.year, d.month, d.day), QLocale::LongFormat);
        };
        // Sorts the two readings by order, whichever was taken. If "03/04/2021" was taken day
        // first, taken is 3 April and other is 4 March, so monthFirst gets other and dayFirst gets
        // taken.
        const bool takenDayFirst = example->takenOrder == regional::DateOrder::DayFirst;
        const core::DateTime& monthFirst = takenDayFirst ? example->other : example->taken;
        const core::DateTime& dayFirst = takenDayFirst ? example->taken : example->other;
        const QString text =
            tr("Some dates in %1 read two ways: \"%2\" is %3 with the month first, %4 with the day "
               "first, and no date of the folder tells which.\n\nHow were the dates of this folder's files "
               "written?")
                .arg(QDir::toNativeSeparators(history.folder), example->line, longDate(monthFirst),
                     longDate(dayFirst));
        // The answer is an index into this list and is compared with 0 and 1 below; changing the
        // order of the buttons means changing those tests. Any other answer leaves the order
        // empty.
        const QStringList buttons {tr("Month first"), tr("Day first"), tr("Leave them marked")};
        const int answer = Dialogs::current().choose(window(), tr("Dates of the folder"), text, buttons, 2);
        if (answer == 0)
            order = regional::DateOrder::MonthFirst;
        else if (answer == 1)
            order = regional::DateOrder::DayFirst;
        // Stored even when empty, so that leaving the dates open also counts as an answer.
        m_dateOrders.insert(folder, order);
    }
    if (!order)
        return history;
    return settleDates(history, *order);
}

// Runs for a cancelled or failed reading as well; updateSummary() tells the cases apart. The old
// bed has to be noted before m_history is replaced, and the controls filled after it.
void HistoryPage::showHistory(const FolderHistory& read)
{
    const FolderHistory history = withDatesSettled(read);
    ReadProgressBar->hide();
    CancelReadBtn->hide();
    // The bed to show: the preferred file's, else the one shown before if it is still there.
    std::optional<core::CatchTest> shownBed;
    // Keeps a copy of the bed's first test, as m_history is overwritten below. front() relies on
    // each bed having at least one test.
    if (const int shown = BedCB->currentIndex(); shown >= 0 && size_t(shown) < m_history.beds.size())
        shownBed = m_history.beds[size_t(shown)].tests.front().test;
    const QString preferred =
        m_preferredFile.isEmpty() ? QString() : QFileInfo(m_preferredFile).absoluteFilePath();
    m_preferredFile.clear();

    // The model must let go of the old list before the assignment below replaces it.
    m_model->setTests(nullptr);
    m_history = history;
    int chosen = 0;
    bool preferredFound = false;
    // The preferred file outranks the bed shown before, because finding it ends the search. With
    // the old bed at 1 and the file in bed 3, chosen goes from 0 to 1 to 3; with neither found it
    // stays 0, the first bed.
    for (size_t b = 0; b < m_history.beds.size() && !preferredFound; ++b) {
        const Bed& bed = m_history.beds[b];
        if (shownBed && sameBed(bed.tests.front().test, *shownBed))
            chosen = int(b);
        for (const FolderTest& test : bed.tests) {
            if (!preferred.isEmpty() && QFileInfo(test.fileName).absoluteFilePath() == preferred) {
                chosen = int(b);
                preferredFound = true;
            }
        }
    }

    {
        // Clearing and filling the box would otherwise run BedCBChange() on a half-filled list.
        const QSignalBlocker quiet(BedCB);
        BedCB->clear();
        for (const Bed& bed : m_history.beds)
            BedCB->addItem(QStringLiteral("%1 (%2)").arg(
                bedName(bed),
                plural(qsizetype(bed.tests.size()), QStringLiteral("test"), QStringLiteral("tests"))));
        BedCB->setCurrentIndex(m_history.beds.empty() ? -1 : chosen);
    }
    // Called directly because the box was silent, and needed even when the index is the same as
    // before, since the tests behind it are new.
    BedCBChange();

    UnreadableLB->clear();
    for (const UnreadableFile& file : m_history.unreadable)
        UnreadableLB->addItem(
            QStringLiteral("%1: %2").arg(QFileInfo(file.fileName).fileName(), unreadableReason(file.error)));
    UnreadableLab->setText(
        QStringLiteral("Files that could not be read (%1):").arg(m_history.unreadable.size()));
    // Shows or hides the pane that holds both the caption and the list.
    UnreadableLB->parentWidget()->setVisible(!m_history.unreadable.empty());
    updateSummary();
    // Comes last, so that whoever listens finds the controls and the summary already up to date.
    emit readingFinished();
}

// The order of the tests matters: a cancelled or failed reading may also have no files, and must
// not be reported as an empty folder.
void HistoryPage::updateSummary()
{
    const QString folder = QDir::toNativeSeparators(m_history.folder);
    if (m_history.cancelled) {
        SummaryLab->setText(
            QStringLiteral("Reading of %1 cancelled: nothing is shown. Reload reads it again.").arg(folder));
        return;
    }
    if (m_history.folderError) {
        SummaryLab->setText(QStringLiteral("%1 could not be read: %2.")
                                .arg(folder, QString::fromStdString(m_history.folderError->message)));
        return;
    }
    if (m_history.fileCount == 0) {
        SummaryLab->setText(QStringLiteral("%1 holds no test files (.cuf).").arg(folder));
        return;
    }
    // Adds up the tests of the beds; beds of 4 and 1 give "5 tests of 2 beds". Unreadable files
    // are not in this sum and get a sentence of their own.
    qsizetype tests = 0;
    for (const Bed& bed : m_history.beds)
        tests += qsizetype(bed.tests.size());
    QString text =
        QStringLiteral("%1 of %2 in %3.")
            .arg(plural(tests, QStringLiteral("test"), QStringLiteral("tests")),
                 plural(qsizetype(m_history.beds.size()), QStringLiteral("bed"), QStringLiteral("beds")),
                 folder);
    if (!m_history.unreadable.empty())
        text += QStringLiteral(" %1 could not be read (listed below).")
                    .arg(plural(qsizetype(m_history.unreadable.size()), QStringLiteral("file"),
                                QStringLiteral("files")));
    SummaryLab->setText(text);
}

// An index of -1, as in an empty box, gives a null bed, which empties the table.
// selectionChanged() is called by hand because a model reset drops the view's selection without
// sending that signal.
void HistoryPage::BedCBChange()
{
    const int index = BedCB->currentIndex();
    const Bed* bed =
        index >= 0 && size_t(index) < m_history.beds.size() ? &m_history.beds[size_t(index)] : nullptr;
    m_model->setTests(bed ? &bed->tests : nullptr);
    HistoryChart->showBed(bed);
    selectionChanged();
}

QStringList HistoryPage::selectedFiles() const
{
    QModelIndexList rows = HistoryGrid->selectionModel()->selectedRows();
    // selectedRows() need not come in table order. Row 5 clicked before row 2 is turned into 2, 5,
    // which is oldest first as the table runs by date.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList files;
    for (const QModelIndex& row : rows)
        if (const FolderTest* test = m_model->test(row.row()))
            files << test->fileName;
    return files;
}

void HistoryPage::selectionChanged()
{
    const qsizetype selected = HistoryGrid->selectionModel()->selectedRows().size();
    OpenTestBtn->setEnabled(selected == 1);
    CompareBtn->setEnabled(selected == 2);
}

// Finds the tests again by file name and returns copies, in the order selectedFiles() gives.
// CompareBtnClick() relies on that order for its older and newer side.
std::vector<FolderTest> HistoryPage::selectedTests() const
{
    std::vector<FolderTest> tests;
    for (const QString& file : selectedFiles())
        for (const Bed& bed : m_history.beds)
            for (const FolderTest& test : bed.tests)
                if (test.fileName == file)
                    tests.push_back(test);
    return tests;
}

// Counts the tests found rather than trusting the button's state, since this slot is public and
// can be called with any selection.
void HistoryPage::OpenTestBtnClick()
{
    const std::vector<FolderTest> tests = selectedTests();
    if (tests.size() == 1)
        emit openTestRequested(tests.front());
}

void HistoryPage::CompareBtnClick()
{
    const std::vector<FolderTest> tests = selectedTests();
    if (tests.size() == 2)
        emit compareRequested(tests.at(0), tests.at(1));
}

// The chart is given the same bed again to follow the units, while the table's tests are not set
// anew, which would lose the selection.
void HistoryPage::showUnits()
{
    m_model->setUnits(settings::units());
    const int index = BedCB->currentIndex();
    HistoryChart->showBed(index >= 0 && size_t(index) < m_history.beds.size() ? &m_history.beds[size_t(index)]
                                                                              : nullptr);
}

void HistoryPage::updateTargetDepth()
{
    // The depth the Normal page's run times use: the program's one setting.
    m_model->setTargetDepth(settings::targetDepth());
}

void HistoryPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The depth may have been changed on another page since.
    updateTargetDepth();
}

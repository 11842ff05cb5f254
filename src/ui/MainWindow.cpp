// TMainWin's frame: tool bar, menu, pages, status strip, start-up state, activation and resizing.
#include "MainWindow.h"

#include "CommandBar.h"
#include "CompanionWindows.h"
#include "ComparisonPage.h"
#include "FileCommands.h"
#include "GridKeys.h"
#include "HistoryPage.h"
#include "LayoutFont.h"
#include "NormalPage.h"
#include "OutputCommands.h"
#include "PreferencesDialog.h"
#include "ProgramSettings.h"
#include "ResultsDialog.h"
#include "Splash.h"
#include "StaleResults.h"
#include "TestDocument.h"
#include "VolumeBlock.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int DesignOuterWidth = 1000;
constexpr int DesignOuterHeight = 760;
// Inside the design width whatever the window manager's frame.
constexpr int MinimumClientWidth = 992;

}  // namespace

TMainWin::TMainWin(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWin"));
    setWindowTitle(QStringLiteral(" Cordale Traywise 1.1"));
    setFont(layoutFont(11));

    buildMenu();
    buildToolBar();

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("ClientArea"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    PageControl1 = new QTabWidget(frame);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(tr("Pages"));
    // Each page fills its sheet; the Comparison and History pages come later, with comparison()
    // and history().
    auto sheet = [this](const char* name, const QString& caption) {
        auto* tab = new QWidget;
        tab->setObjectName(QLatin1String(name));
        (new QVBoxLayout(tab))->setContentsMargins(0, 0, 0, 0);
        PageControl1->addTab(tab, caption);
        return tab;
    };
    FrontTabSheet = sheet("FrontTabSheet", QStringLiteral("Normal"));
    BackTabSheet = sheet("BackTabSheet", QStringLiteral("Comparison"));
    HistoryTabSheet = sheet("HistoryTabSheet", QStringLiteral("History"));
    column->addWidget(PageControl1, 1);

    StatusBar1 = new QLabel(frame);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(18);
    StatusBar1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->setIndent(4);
    StatusBar1->setText(QStringLiteral("Ready"));
    column->addWidget(StatusBar1);
    setCentralWidget(frame);

    m_document = new TestDocument(this);
    m_document->setObjectName(QStringLiteral("document"));
    m_companions = new CompanionWindows(this, m_document);
    // A new test on today's date, as New gives.
    core::CatchTest first;
    const QDate today = QDate::currentDate();
    first.date = {today.year(), today.month(), today.day()};
    m_document->start(first);
    normalPage = new NormalPage(FrontTabSheet);
    normalPage->setObjectName(QStringLiteral("normalPage"));
    normalPage->setDocument(m_document);
    FrontTabSheet->layout()->addWidget(normalPage);
    // Volumes copied to and pasted from a spreadsheet: the Edit menu, between File and Help.
    volumeBlock = normalPage->volumeBlock();
    Edit1 = volumeBlock->createEditMenu(menuBar(), Help1->menuAction());
    normalPage->gridKeys()->addOrderCommands(Edit1);
    Edit1->addSeparator();
    Preferences1 = Edit1->addAction(tr("Pre&ferences.."), this, &TMainWin::Preferences1Click);
    Preferences1->setObjectName(QStringLiteral("Preferences1"));
    connect(volumeBlock, &VolumeBlock::statusChanged, this, &TMainWin::showStatus);
    connect(normalPage, &NormalPage::statusMessage, this, &TMainWin::showStatus);
    // The status strip says when the results no longer follow the inputs; only its own notice
    // goes when they do again, a message written since (a file read) stays.
    connect(normalPage->staleMark(), &StaleResults::markChanged, this, [this](bool stale) {
        if (stale)
            showStatus(m_staleNotice = normalPage->staleMark()->statusText());
        else if (StatusBar1->text() == m_staleNotice)
            StatusBar1->clear();
    });

    m_output = new OutputCommands(
        {this, m_document, normalPage, [this] { return PageControl1->currentWidget() == FrontTabSheet; },
         [this](const QString& text) { showStatus(text); }},
        this);

    PageControl1->setCurrentWidget(FrontTabSheet);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMainWin::PageControl1Change);
    connect(normalPage, &NormalPage::calculateRequested, this, &TMainWin::ApplyBtnClick);
    connect(normalPage, &NormalPage::trayResultsRequested, this, &TMainWin::ResultsBtnClick);
    // New, Open, Save and the questions before unsaved changes would be lost.
    m_files = new FileCommands({this, m_document, [this](const QString& text) { showStatus(text); }}, this);
    connect(m_files, &FileCommands::calculated, this, &TMainWin::calculated);
    connect(m_document, &TestDocument::modifiedChanged, this, &TMainWin::updateCaption);
    // The run times' target depth is the program's, not the test's: kept between runs.
    normalPage->setTargetDepth(settings::targetDepth());
    normalPage->setGraphColours(settings::graphColours());
    connect(normalPage, &NormalPage::targetDepthChanged, this, &TMainWin::targetDepthChanged);

    // Outer size 1000 x 760, centred (a Wayland compositor places it itself). The minimum fits a
    // 1280 x 720 screen with a panel: the Comparison page's groups need the width (the right pair
    // starts at 0.492 of it), and the Normal page scrolls below its height.
    keepOuterSize(this, QSize(DesignOuterWidth, DesignOuterHeight), QSize(MinimumClientWidth, 600));

    m_shownPage = FrontTabSheet;
    updateCaption();
}

TMainWin::~TMainWin()
{
    // Taking the window down moves the focus out of its fields, and a count field corrects its
    // text then; no handler may run on a window that is half gone.
    const QList<QObject*> senders = findChildren<QObject*>();
    for (QObject* sender : senders)
        QObject::disconnect(sender, nullptr, this, nullptr);
}

ComparisonPage* TMainWin::comparison()
{
    if (comparisonPage)
        return comparisonPage;
    comparisonPage = new ComparisonPage(BackTabSheet);
    comparisonPage->setObjectName(QStringLiteral("comparisonPage"));
    BackTabSheet->layout()->addWidget(comparisonPage);
    connect(comparisonPage, &ComparisonPage::loadLeftRequested, this, &TMainWin::LoadLeftFileBtnClick);
    connect(comparisonPage, &ComparisonPage::loadRightRequested, this, &TMainWin::LoadRightFileBtnClick);
    connect(comparisonPage, &ComparisonPage::statusMessage, this, &TMainWin::showStatus);
    comparisonPage->setTargetDepth(normalPage->targetDepth());
    comparisonPage->setGraphColours(normalPage->graphColours());
    comparisonPage->followWindowWidth(this);
    return comparisonPage;
}

void TMainWin::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    File1 = bar->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Help1 = bar->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));

    auto entry = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        menu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    New1 = entry(File1, "New1", QStringLiteral("&New"), &TMainWin::New1Click);
    Open1 = entry(File1, "Open1", QStringLiteral("&Open"), &TMainWin::OpenSBClick);
    OpenFolder1 = entry(File1, "OpenFolder1", QStringLiteral("Open Fol&der as History..."), &TMainWin::OpenFolder1Click);
    Save1 = entry(File1, "Save1", QStringLiteral("&Save.."), &TMainWin::SaveSBClick);
    SaveTestAs1 = entry(File1, "SaveTestAs1", tr("Save &As.."), &TMainWin::SaveTestAs1Click);
    File1->addSeparator();
    SaveAs1 = entry(File1, "SaveAs1", QStringLiteral("&Print Report.."), &TMainWin::PrintSBClick);
    PrintScreenDump1 =
        entry(File1, "PrintScreenDump1", QStringLiteral("Print S&creen.."), &TMainWin::PrintScreenDump1Click);
    PrintFieldSheet1 = entry(File1, "PrintFieldSheet1", QStringLiteral("Print Fi&eld Sheet.."),
                             &TMainWin::PrintFieldSheet1Click);
    File1->addSeparator();
    ExportTrays1 = entry(File1, "ExportTrays1", QStringLiteral("Expor&t Trays.."), &TMainWin::ExportTrays1Click);
    File1->addSeparator();
    Exit1 = entry(File1, "Exit1", QStringLiteral("E&xit"), &TMainWin::Exit1Click);
    Helpdialog1 = entry(Help1, "Helpdialog1", QStringLiteral("&Help.."), &TMainWin::Helpdialog1Click);
    About1 = entry(Help1, "About1", QStringLiteral("&About.."), &TMainWin::About1Click);
    // Calculate All from anywhere in the window: F9, as a spreadsheet recalculates, and Ctrl+Return.
    Calculate1 = new QAction(tr("Calculate All"), this);
    Calculate1->setObjectName(QStringLiteral("Calculate1"));
    Calculate1->setShortcuts({QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    addAction(Calculate1);
    connect(Calculate1, &QAction::triggered, this, &TMainWin::ApplyBtnClick);
    // The keys every desktop program answers to, shown beside the entries. The number fields
    // refuse Ctrl keys as characters, so these reach the window from them too.
    New1->setShortcut(QKeySequence::New);
    Open1->setShortcut(QKeySequence::Open);
    Save1->setShortcut(QKeySequence::Save);
    SaveTestAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SaveAs1->setShortcut(QKeySequence::Print);
    Helpdialog1->setShortcut(QKeySequence::HelpContents);
}

void TMainWin::buildToolBar()
{
    ToolBar1 = addCommandBar(this, "ToolBar1");
    // A button runs its command's QAction, the menu's own where the two are enabled alike; New
    // and Print Report have one of their own, as on the Comparison page only the button is off.
    auto ownAction = [this](const char* name, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    NewSB = addCommandButton(ToolBar1, "NewSB", "new.svg", QStringLiteral("New data file"),
                             ownAction("NewSBAction", &TMainWin::New1Click));
    OpenSB = addCommandButton(ToolBar1, "OpenSB", "open.svg", QStringLiteral("Open data file"), Open1);
    SaveSB = addCommandButton(ToolBar1, "SaveSB", "save.svg", QStringLiteral("Save data to file"), Save1);
    PrintSB = addCommandButton(ToolBar1, "PrintSB", "print.svg", QStringLiteral("Print data as report"),
                               ownAction("PrintSBAction", &TMainWin::PrintSBClick));
    PrintDumpSB = addCommandButton(ToolBar1, "PrintDumpSB", "printscreen.svg", QStringLiteral("Print Screen"),
                                   PrintScreenDump1);
    HelpSB = addCommandButton(ToolBar1, "HelpSB", "help.svg", QStringLiteral("Help"), Helpdialog1);
}

void TMainWin::createCompanions()
{
    m_companions->create();
    comparison();
    // Made now, the Distribution graph only has to be shown when chosen.
    normalPage->prepareDistributionChart();
}

bool TMainWin::companionsCreated() const
{
    return m_companions->created();
}

TResultsDlg* TMainWin::trayResults()
{
    createCompanions();
    return m_companions->results();
}

TResultsDlg* TMainWin::resultsDialog() const
{
    return m_companions->results();
}

void TMainWin::setSplash(TSplashScreen* splash)
{
    m_splash = splash;
}

bool TMainWin::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TMainWin::FormActivate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    if (m_splash)
        m_splash->welcome(this);
}

void TMainWin::targetDepthChanged(int depthMm)
{
    settings::setTargetDepth(depthMm);
    if (comparisonPage)
        comparisonPage->setTargetDepth(depthMm);
}

void TMainWin::showStatus(const QString& text)
{
    StatusBar1->setText(text);
}

void TMainWin::ResultsBtnClick()
{
    createCompanions();
    m_companions->showTrayResults();
}

void TMainWin::HelpSBClick()
{
    createCompanions();
    m_companions->showHelp();
}

void TMainWin::Helpdialog1Click()
{
    HelpSBClick();
}

void TMainWin::About1Click()
{
    createCompanions();
    m_companions->showAbout();
}

void TMainWin::Preferences1Click()
{
    if (!m_preferences) {
        m_preferences = new PreferencesDialog(this);
        connect(m_preferences, &PreferencesDialog::applied, this, &TMainWin::preferencesApplied);
    }
    m_preferences->load();
    // Window-modal without a nested event loop: the window answers through its signals.
    m_preferences->open();
}

void TMainWin::preferencesApplied()
{
    // The report and the screen print draw from the pages' graphs, so they follow too.
    const GraphColours colours = settings::graphColours();
    normalPage->setGraphColours(colours);
    if (comparisonPage)
        comparisonPage->setGraphColours(colours);
    // The pages not built yet show the units when they are.
    normalPage->showUnits();
    if (comparisonPage)
        comparisonPage->showUnits();
    if (historyPage)
        historyPage->showUnits();
}

void TMainWin::PrintSBClick()
{
    m_output->printReport();
}

void TMainWin::PrintDumpSBClick()
{
    m_output->printScreen();
}

void TMainWin::PrintScreenDump1Click()
{
    m_output->printScreen();
}

void TMainWin::PrintFieldSheet1Click()
{
    m_output->printFieldSheet();
}

void TMainWin::ExportTrays1Click()
{
    m_output->exportTrays();
}

void TMainWin::Exit1Click()
{
    close();
}

// The Comparison page through the real main window: entering and leaving it, loading sides from
// test files on common scales, and the Normal page coming back afterwards.
#include "Charts.h"
#include "Controls.h"
#include "ComparisonPage.h"
#include "Evaluation.h"
#include "FailingFile.h"
#include "LevelChecks.h"
#include "MainWindowHarness.h"
#include "NumberText.h"
#include "RateFactor.h"
#include "RecordSink.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>

using Side = ComparisonPage::Side;

namespace {

const QString SaveQuestion = QStringLiteral("Save currently loaded file first?");

// A fairly even test: 6 across by 5 along, contour graph. A large volume in a hidden tray
// must not reach the graphs or the extremes.
core::CatchTest evenTest()
{
    core::CatchTest test =
        samples::bed(6, 5, [](int row, int column) { return 40 + (row * 7 + column * 3) % 9; });
    test.nursery = "North Nursery";
    test.block = "A1";
    test.date = {2010, 5, 6, 7, 8, 9};
    test.notes = {"windy", "", "pump at 3 bar"};
    test.spacingAlong = 150;
    test.volumes[core::fieldNumber(11, 11) - 1] = 900;
    test.graphType = 0;
    return test;
}

// A patchy test reaching higher rates, its lowest above the even test's: 5 by 5, 3-D graph.
core::CatchTest patchyTest()
{
    core::CatchTest test =
        samples::bed(5, 5, [](int row, int column) { return 40 + (row * 11 + column * 17) % 70; });
    test.nursery = "South Nursery";
    test.block = "C3";
    test.date = {2012, 11, 20, 0, 0, 0};
    test.notes = {"nozzle 4 blocked"};
    test.diameter = 150;
    test.runTime = 20;
    test.spacingAcross = 120;
    test.spacingAlong = 80;
    test.graphType = 1;
    return test;
}

// Narrow range of middling rates.
core::CatchTest narrowTest()
{
    core::CatchTest test = evenTest();
    test.nursery = "Narrow";
    test.notes.clear();
    test.volumes = samples::blockVolumes(6, 5, [](int row, int column) { return 55 + (row + column) % 3; });
    return test;
}

core::UniformityResult indicatorsOf(const core::CatchTest& test)
{
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    if (!evaluation)
        qFatal("fixture does not calculate");
    return evaluation->uniformity;
}

}  // namespace

class TestComparisonWindow : public QObject {
    Q_OBJECT

private slots:
    void init();

    void enteringAsksAndDisables();
    void saveQuestionYes();
    void saveQuestionYesThenCancel();

    void leftOnly();
    void rightAfterLeftSharesScales();
    void loadingASideTwice();
    void normalPageKeepsTheSideWithoutOpenedFile();
    void normalPageReadBackFromOpenedFile();
    void cancelStillRestores();
    void cancelWithoutOpenedFile();
    void failedCalculationStopsTheLoad();
    void unreadableSideFile();
    void sideFileStoppingPartWay();
    void sideReadErrorPartWay();
    void loadDialogSharesOpenName();

private:
    QString write(const QString& name, const core::CatchTest& test);
    static void enterComparison(MainWindowHarness& h);
    static QStringList sideTexts(const ComparisonPage& page, Side side);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestComparisonWindow::init()
{
    QLocale::setDefault(QLocale::c());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestComparisonWindow::write(const QString& name, const core::CatchTest& test)
{
    const QString path = m_dir->filePath(name);
    if (!writeTestFile(path, test))
        qFatal("cannot write a fixture file");
    return path;
}

void TestComparisonWindow::enterComparison(MainWindowHarness& h)
{
    h.dialogs.yesNoAnswers.push_back(false);
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
}

QStringList TestComparisonWindow::sideTexts(const ComparisonPage& page, Side side)
{
    if (side == Side::Left)
        return {page.LNurseryEdit->text(), page.LBlockEdit->text(), page.LCommentsMemo->toPlainText(),
                page.LMARLab->text(), page.LCULab->text(), page.LSCLab->text(), page.LSC5Lab->text()};
    return {page.RNurseryEdit->text(), page.RBlockEdit->text(), page.RCommentsMemo->toPlainText(),
            page.RMARLab->text(), page.RCULab->text(), page.RSCLab->text(), page.RSC5Lab->text()};
}

void TestComparisonWindow::enteringAsksAndDisables()
{
    MainWindowHarness h;
    TMainWin* w = h.w;
    w->show();
    h.results->show();
    control<QLineEdit>(w, "NurseryEdit")->setText(QStringLiteral("typed"));   // a change not saved
    enterComparison(h);

    QCOMPARE(h.dialogs.asked, QStringList{QStringLiteral("question: ") + SaveQuestion});
    QVERIFY(h.results->isHidden());
    for (QToolButton* button : {control<QToolButton>(w, "NewSB"), control<QToolButton>(w, "OpenSB"), control<QToolButton>(w, "SaveSB"), control<QToolButton>(w, "PrintSB")})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    for (QAction* entry : {control<QAction>(w, "Open1"), control<QAction>(w, "Save1")})
        QVERIFY2(!entry->isEnabled(), qPrintable(entry->objectName()));
    // These keep working on the Comparison page.
    for (QToolButton* button : {control<QToolButton>(w, "PrintDumpSB"), control<QToolButton>(w, "HelpSB")})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    for (QAction* entry : {control<QAction>(w, "New1"), control<QAction>(w, "SaveAs1"), control<QAction>(w, "PrintScreenDump1"), control<QAction>(w, "Exit1"), control<QAction>(w, "Helpdialog1"), control<QAction>(w, "About1")})
        QVERIFY2(entry->isEnabled(), qPrintable(entry->objectName()));

    // Answered No: nothing was saved.
    QVERIFY(!h.dialogs.asked.join(QLatin1Char('|')).contains(QLatin1String("save:")));

    control<QTabWidget>(w, "PageControl1")->setCurrentWidget(control<QWidget>(w, "FrontTabSheet"));
    for (QToolButton* button : {control<QToolButton>(w, "NewSB"), control<QToolButton>(w, "OpenSB"), control<QToolButton>(w, "SaveSB"), control<QToolButton>(w, "PrintSB")})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    for (QAction* entry : {control<QAction>(w, "Open1"), control<QAction>(w, "Save1")})
        QVERIFY2(entry->isEnabled(), qPrintable(entry->objectName()));
    // Returning asks nothing.
    QCOMPARE(h.dialogs.asked.size(), 1);

    // Every entry asks again while the changes are not saved.
    enterComparison(h);
    QCOMPARE(h.dialogs.asked.count(QStringLiteral("question: ") + SaveQuestion), 2);
    QVERIFY(!control<QToolButton>(w, "OpenSB")->isEnabled());

    // With nothing unsaved there is nothing to ask.
    control<QTabWidget>(w, "PageControl1")->setCurrentWidget(control<QWidget>(w, "FrontTabSheet"));
    control<QLineEdit>(w, "NurseryEdit")->setText(QString());
    enterComparison(h);
    QCOMPARE(h.dialogs.asked.count(QStringLiteral("question: ") + SaveQuestion), 2);
}

void TestComparisonWindow::saveQuestionYes()
{
    MainWindowHarness h;
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("Typed before comparing"));
    const QString target = m_dir->filePath(QStringLiteral("before.cuf"));
    h.dialogs.yesNoAnswers.push_back(true);
    h.dialogs.saveAnswers.push_back(target);
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));

    QCOMPARE(h.dialogs.asked, (QStringList{QStringLiteral("question: ") + SaveQuestion,
                                           QStringLiteral("save: Save Data As")}));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), testFileBytes(h.w->currentTest()));
    QVERIFY(!control<QToolButton>(h.w, "SaveSB")->isEnabled());
    // Saved, the test is that file's, with nothing unsaved.
    QCOMPARE(h.w->OpenedFileName(), target);
    QVERIFY(!h.w->isModified());
}

void TestComparisonWindow::saveQuestionYesThenCancel()
{
    MainWindowHarness h;
    h.setVolume(1, 12);
    h.dialogs.yesNoAnswers.push_back(true);   // the save dialog then gets no answer: Cancel
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
    QCOMPARE(control<QTabWidget>(h.w, "PageControl1")->currentWidget(), control<QWidget>(h.w, "BackTabSheet"));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
    QVERIFY(h.dialogs.errors.isEmpty());
    QVERIFY(!control<QToolButton>(h.w, "OpenSB")->isEnabled());
}

// One side loaded: the other side's zeros take part, so the levels start at 0; the 3-D axes
// reach the side's largest rate.
void TestComparisonWindow::leftOnly()
{
    MainWindowHarness h;
    const core::CatchTest test = evenTest();
    const QString path = write(QStringLiteral("even.cuf"), test);
    enterComparison(h);
    h.dialogs.openAnswers.push_back(path);
    QTest::mouseClick(control<ComparisonPage>(h.w, "comparisonPage")->LoadLeftFileBtn, Qt::LeftButton);

    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    const core::UniformityResult expected = indicatorsOf(test);
    QCOMPARE(page.largestRate(Side::Left), expected.highest);
    QCOMPARE(page.smallestRate(Side::Left), expected.lowest);
    QVERIFY(expected.lowest > 1.0);
    // Rates 40..48 ml x 0.16521 = 6.61..7.93 mm/hr and the empty side's 0: a span of 7.93 from 0
    // steps by 0.5.
    QVERIFY(expected.highest > 7.9 && expected.highest < 8.0);
    checkLevels(page.Chart3->series(), 0.0, 0.5);
    checkLevels(page.Chart5->series(), 0.0, 0.5);
    QCOMPARE(page.Chart4->view().fixedMaximum.value_or(-1), expected.highest);
    QCOMPARE(page.Chart6->view().fixedMaximum.value_or(-1), expected.highest);

    // The side shows what the Normal page shows for that test.
    const auto shown = [](double value) { return QString::fromStdString(core::indicatorText(value, ".")); };
    QCOMPARE(sideTexts(page, Side::Left),
             (QStringList{QStringLiteral("North Nursery"), QStringLiteral("A1"),
                          QStringLiteral("windy\n\npump at 3 bar"), shown(expected.mar), shown(expected.cu),
                          shown(expected.scMin), shown(expected.sc5)}));
    QCOMPARE(page.LDateDTP->date(), QDate(2010, 5, 6));
    QCOMPARE(page.LDateDTP->time(), QTime(7, 8, 9));
    QCOMPARE(page.LMARLab->text(), QString::fromStdString(core::indicatorText(expected.mar, ".")));

    // One point per active tray in both series, in walk order (last row first, x across).
    const auto& points = page.Chart3->series().points();
    QCOMPARE(points.size(), size_t(30));
    QCOMPARE(page.Chart4->series().points().size(), size_t(30));
    const double factor = *core::computeRateFactor(170, 16);
    QCOMPARE(points[0].y, test.volumes[core::fieldNumber(4, 0) - 1] * factor);
    QCOMPARE(points[1].x, 1.0);
    QCOMPARE(points[6].z, 1.5);
    QCOMPARE(points[29].y, test.volumes[core::fieldNumber(0, 5) - 1] * factor);
    // The right side is still empty.
    QVERIFY(page.Chart5->series().points().empty());
    QCOMPARE(page.RMARLab->text(), QStringLiteral("0"));
}

void TestComparisonWindow::rightAfterLeftSharesScales()
{
    MainWindowHarness h;
    const core::CatchTest even = evenTest();
    const core::CatchTest patchy = patchyTest();
    enterComparison(h);
    h.dialogs.openAnswers.push_back(write(QStringLiteral("even.cuf"), even));
    h.w->LoadLeftFileBtnClick();
    h.dialogs.openAnswers.push_back(write(QStringLiteral("patchy.cuf"), patchy));
    h.w->LoadRightFileBtnClick();

    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    const core::UniformityResult a = indicatorsOf(even);
    const core::UniformityResult b = indicatorsOf(patchy);
    const double top = std::max(a.highest, b.highest);
    const double bottom = std::min(a.lowest, b.lowest);
    // The top comes from one side, the bottom from the other.
    QVERIFY(b.highest > a.highest && a.lowest < b.lowest);
    // Even: 40 ml x 0.16521 = 6.61 mm/hr at the lowest; patchy: 108 ml x 0.16977 = 18.33 at the
    // highest. From 6 (6.61 cut to a whole number) the span is 12.33, which steps by 1.
    QVERIFY(bottom > 6.6 && bottom < 6.7 && top > 18.3 && top < 18.4);
    checkLevels(page.Chart3->series(), 6.0, 1.0);
    checkLevels(page.Chart5->series(), 6.0, 1.0);
    QCOMPARE(page.Chart4->view().fixedMaximum.value_or(-1), top);
    QCOMPARE(page.Chart6->view().fixedMaximum.value_or(-1), top);
    QCOMPARE(page.Chart3->series().points().size(), size_t(30));
    QCOMPARE(page.Chart5->series().points().size(), size_t(25));
    QCOMPARE(page.RNurseryEdit->text(), QStringLiteral("South Nursery"));
    QCOMPARE(page.LNurseryEdit->text(), QStringLiteral("North Nursery"));
    QVERIFY(page.LCULab->text() != page.RCULab->text());
}

void TestComparisonWindow::loadingASideTwice()
{
    MainWindowHarness h;
    enterComparison(h);
    h.dialogs.openAnswers.push_back(write(QStringLiteral("patchy.cuf"), patchyTest()));
    h.w->LoadLeftFileBtnClick();
    h.dialogs.openAnswers.push_back(write(QStringLiteral("even.cuf"), evenTest()));
    h.w->LoadRightFileBtnClick();
    const QStringList right = sideTexts(*control<ComparisonPage>(h.w, "comparisonPage"), Side::Right);
    h.dialogs.openAnswers.push_back(write(QStringLiteral("narrow.cuf"), narrowTest()));
    h.w->LoadLeftFileBtnClick();

    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    const core::UniformityResult narrow = indicatorsOf(narrowTest());
    const core::UniformityResult even = indicatorsOf(evenTest());
    // The left side's smallest started again: the patchy test's low rates are gone.
    QCOMPARE(page.largestRate(Side::Left), narrow.highest);
    QCOMPARE(page.smallestRate(Side::Left), narrow.lowest);
    QCOMPARE(page.largestRate(Side::Right), even.highest);
    QCOMPARE(page.smallestRate(Side::Right), even.lowest);
    QCOMPARE(sideTexts(page, Side::Right), right);
    QCOMPARE(page.LNurseryEdit->text(), QStringLiteral("Narrow"));
    QVERIFY(page.LCommentsMemo->toPlainText().isEmpty());
    const double top = std::max(narrow.highest, even.highest);
    const double bottom = std::min(narrow.lowest, even.lowest);
    // Narrow: 57 ml x 0.16521 = 9.42 mm/hr at the highest; even: 6.61 at the lowest. From 6 the
    // span is 3.42, which steps by 0.25.
    QVERIFY(bottom > 6.6 && bottom < 6.7 && top > 9.4 && top < 9.5);
    checkLevels(page.Chart3->series(), 6.0, 0.25);
    checkLevels(page.Chart5->series(), 6.0, 0.25);
    QCOMPARE(page.Chart6->view().fixedMaximum.value_or(-1), top);
}

// Loading a side leaves the Normal page exactly as it was: nothing read into it, nothing
// recalculated, nothing of its test lost.
void TestComparisonWindow::normalPageKeepsTheSideWithoutOpenedFile()
{
    MainWindowHarness h;
    h.setSampling(150, 30);
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("typed, never saved"));
    const core::CatchTest before = h.w->currentTest();
    h.markResults();
    enterComparison(h);
    h.dialogs.openAnswers.push_back(write(QStringLiteral("even.cuf"), evenTest()));
    h.w->LoadLeftFileBtnClick();

    QCOMPARE(control<ComparisonPage>(h.w, "comparisonPage")->LNurseryEdit->text(), QStringLiteral("North Nursery"));
    QVERIFY(h.w->currentTest() == before);
    QVERIFY(!h.recalculated());
    QVERIFY(h.w->isModified());
    QVERIFY(!h.w->FileOpened());
    QCOMPARE(h.dialogs.asked.count(QStringLiteral("open: Open Data File")), 1);
    QVERIFY(h.dialogs.errors.isEmpty());
}

// After Open and unsaved edits, No to "Save currently loaded file first?" loses nothing: the edits
// and the results stay through a side's load.
void TestComparisonWindow::normalPageReadBackFromOpenedFile()
{
    MainWindowHarness h;
    const QString opened = write(QStringLiteral("opened.cuf"), patchyTest());
    h.dialogs.openAnswers.push_back(opened);
    h.w->OpenSBClick();
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("edited, not saved"));
    h.setVolume(core::fieldNumber(0, 0), 500);
    QVERIFY(h.w->ApplyBtnClick());
    const core::CatchTest edited = h.w->currentTest();
    const QStringList editedResults = h.indicators();

    enterComparison(h);
    QCOMPARE(h.dialogs.asked.count(QStringLiteral("question: Save currently loaded file first?")), 1);
    const QString side = write(QStringLiteral("side.cuf"), evenTest());
    h.dialogs.openAnswers.push_back(side);
    h.w->LoadRightFileBtnClick();

    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    QCOMPARE(page.RNurseryEdit->text(), QStringLiteral("North Nursery"));
    QCOMPARE(page.largestRate(Side::Right), indicatorsOf(evenTest()).highest);
    QVERIFY(h.w->currentTest() == edited);
    QCOMPARE(h.indicators(), editedResults);
    QVERIFY(h.w->isModified());
    QCOMPARE(h.w->OpenedFileName(), opened);
    const QString status = control<QLabel>(h.w, "StatusBar1")->text();
    QCOMPARE(status, QStringLiteral("Right side: Opened ") + QDir::toNativeSeparators(side));
}

// Without unsaved changes the question is not asked at all.
void TestComparisonWindow::cancelStillRestores()
{
    MainWindowHarness h;
    h.dialogs.openAnswers.push_back(write(QStringLiteral("opened.cuf"), patchyTest()));
    h.w->OpenSBClick();
    enterComparison(h);
    QCOMPARE(h.dialogs.asked.count(QStringLiteral("question: Save currently loaded file first?")), 0);
    const QStringList before = sideTexts(*control<ComparisonPage>(h.w, "comparisonPage"), Side::Left);
    h.w->LoadLeftFileBtnClick();   // no answer: Cancel

    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("South Nursery"));
    QCOMPARE(sideTexts(*control<ComparisonPage>(h.w, "comparisonPage"), Side::Left), before);
    QVERIFY(control<ComparisonPage>(h.w, "comparisonPage")->Chart3->series().points().empty());
    QCOMPARE(control<ComparisonPage>(h.w, "comparisonPage")->largestRate(Side::Left), 0.0);
}

// Without an opened file a cancelled load changes nothing at all.
void TestComparisonWindow::cancelWithoutOpenedFile()
{
    MainWindowHarness fresh;
    control<QLineEdit>(fresh.w, "NurseryEdit")->setText(QStringLiteral("typed"));
    fresh.markResults();
    enterComparison(fresh);
    fresh.w->LoadRightFileBtnClick();
    QCOMPARE(control<QLineEdit>(fresh.w, "NurseryEdit")->text(), QStringLiteral("typed"));
    QVERIFY(!fresh.recalculated());
}

// A test with diameter 0 fails its calculation: the command ends with the error, the side and the
// scales stay, and the Normal page keeps its own test.
void TestComparisonWindow::failedCalculationStopsTheLoad()
{
    MainWindowHarness h;
    h.dialogs.openAnswers.push_back(write(QStringLiteral("opened.cuf"), narrowTest()));
    h.w->OpenSBClick();
    enterComparison(h);
    h.dialogs.openAnswers.push_back(write(QStringLiteral("even.cuf"), evenTest()));
    h.w->LoadLeftFileBtnClick();
    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    const QStringList before = sideTexts(page, Side::Left);
    const auto levelsBefore = page.Chart3->series().levels();
    const double topBefore = page.Chart4->view().fixedMaximum.value_or(-1);

    core::CatchTest broken = patchyTest();
    broken.diameter = 0;
    h.dialogs.openAnswers.push_back(write(QStringLiteral("broken.cuf"), broken));
    h.w->LoadLeftFileBtnClick();

    QCOMPARE(h.dialogs.errors, QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(sideTexts(page, Side::Left), before);
    QCOMPARE(page.largestRate(Side::Left), indicatorsOf(evenTest()).highest);
    QCOMPARE(page.Chart3->series().points().size(), size_t(30));
    for (int i = 0; i < ContourLevelCount; ++i)
        QCOMPARE(page.Chart3->series().levels()[i].UpToValue, levelsBefore[i].UpToValue);
    QCOMPARE(page.Chart4->view().fixedMaximum.value_or(-1), topBefore);
    QCOMPARE(control<SpinEdit>(h.w, "DiameterSE")->value(), narrowTest().diameter);
    QCOMPARE(control<QLineEdit>(h.w, "NurseryEdit")->text(), QStringLiteral("Narrow"));
    // Three open dialogs: Open and the two loads.
    QCOMPARE(h.dialogs.asked.count(QStringLiteral("open: Open Data File")), 3);
}

// A file that cannot be read shows as an empty side that says why, never as another test.
void TestComparisonWindow::unreadableSideFile()
{
    MainWindowHarness h;
    control<QLineEdit>(h.w, "NurseryEdit")->setText(QStringLiteral("Typed on the Normal page"));
    h.fillBlock(12, 12, [](int row, int column) { return 10.0 + row + column; });
    const core::CatchTest before = h.w->currentTest();
    enterComparison(h);
    const QString missing = m_dir->filePath(QStringLiteral("missing.cuf"));
    h.dialogs.openAnswers.push_back(missing);
    h.w->LoadLeftFileBtnClick();

    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    QCOMPARE(page.LNurseryEdit->text(), QString());
    QCOMPARE(page.LMARLab->text(), QString());
    QVERIFY2(page.LCommentsMemo->toPlainText().startsWith(QStringLiteral("Not shown: Could not open ")
                                                          + QDir::toNativeSeparators(missing)),
             qPrintable(page.LCommentsMemo->toPlainText()));
    QVERIFY(page.Chart3->series().points().empty());
    QVERIFY(h.w->currentTest() == before);
    QVERIFY(h.dialogs.errors.isEmpty());
    const QString status = control<QLabel>(h.w, "StatusBar1")->text();
    QVERIFY2(status.startsWith(QLatin1String("Left side: ")) && status.contains(QLatin1String("missing.cuf")),
             qPrintable(status));
}

// A side file that ends after the first row of volumes: the side shows none of it, only where and
// why its read stopped, after a side that was shown before.
void TestComparisonWindow::sideFileStoppingPartWay()
{
    MainWindowHarness h;
    enterComparison(h);
    h.dialogs.openAnswers.push_back(write(QStringLiteral("even.cuf"), evenTest()));
    h.w->LoadLeftFileBtnClick();
    const QString name = write(QStringLiteral("short.cuf"), evenTest());
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // 9 lines of details, then the 12 volumes of row a: line 22 is missing.
    qsizetype end = 0;
    for (int line = 0; line < 21; ++line)
        end = whole.indexOf("\r\n", end) + 2;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole.left(end));
    file.close();
    h.dialogs.openAnswers.push_back(name);
    h.w->LoadLeftFileBtnClick();

    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    QCOMPARE(page.LNurseryEdit->text(), QString());
    QCOMPARE(page.LCULab->text(), QString());
    QVERIFY(page.Chart3->series().points().empty());
    QCOMPARE(page.largestRate(Side::Left), 0.0);
    const QString reason = QStringLiteral("Read stopped at line 22 of %1: ").arg(QDir::toNativeSeparators(name));
    QVERIFY2(page.LCommentsMemo->toPlainText().startsWith(QStringLiteral("Not shown: ") + reason),
             qPrintable(page.LCommentsMemo->toPlainText()));
    QVERIFY(h.dialogs.errors.isEmpty());
    const QString status = control<QLabel>(h.w, "StatusBar1")->text();
    QVERIFY2(status.startsWith(QStringLiteral("Left side: ") + reason), qPrintable(status));
}

// The disk fails inside line 22: the side is empty and names the file and the system's reason;
// the Normal page keeps the opened test and its results.
void TestComparisonWindow::sideReadErrorPartWay()
{
    MainWindowHarness h;
    const QString opened = write(QStringLiteral("opened.cuf"), narrowTest());
    h.dialogs.openAnswers.push_back(opened);
    h.w->OpenSBClick();
    const core::CatchTest normal = h.w->currentTest();
    const QStringList normalResults = h.indicators();
    enterComparison(h);
    const QString name = write(QStringLiteral("failing disk.cuf"), evenTest());
    h.dialogs.openAnswers.push_back(name);
    {
        FailingFile failing(name, bytesOfLines(testFileBytes(evenTest()), 21) + 1);
        h.w->LoadLeftFileBtnClick();
    }

    ComparisonPage& page = *control<ComparisonPage>(h.w, "comparisonPage");
    QCOMPARE(page.LNurseryEdit->text(), QString());
    QVERIFY(page.Chart3->series().points().empty());
    const QString reason = QStringLiteral("Read stopped at line 22 of %1: the file could not be read: %2")
                               .arg(QDir::toNativeSeparators(name), qt_error_string(EIO));
    QCOMPARE(page.LCommentsMemo->toPlainText(), QStringLiteral("Not shown: ") + reason);
    QVERIFY(h.dialogs.errors.isEmpty());
    QCOMPARE(control<QLabel>(h.w, "StatusBar1")->text(), QStringLiteral("Left side: ") + reason);
    QVERIFY(h.w->currentTest() == normal);
    QCOMPARE(h.indicators(), normalResults);
    QCOMPARE(h.w->OpenedFileName(), opened);
}

// The Load File buttons use Open's dialog and its remembered name, in both directions.
void TestComparisonWindow::loadDialogSharesOpenName()
{
    MainWindowHarness h;
    const QString opened = write(QStringLiteral("opened.cuf"), evenTest());
    h.dialogs.openAnswers.push_back(opened);
    h.w->OpenSBClick();
    enterComparison(h);
    const QString side = write(QStringLiteral("side.cuf"), patchyTest());
    h.dialogs.openAnswers.push_back(side);
    h.w->LoadLeftFileBtnClick();
    h.w->LoadRightFileBtnClick();   // cancelled

    QCOMPARE(h.dialogs.fileRequests.size(), 3);
    const FileDialogRequest& load = h.dialogs.fileRequests[1];
    QCOMPARE(load.title, QStringLiteral("Open Data File"));
    QCOMPARE(load.filterText, QStringLiteral("Traywise test (*.cuf)"));
    QCOMPARE(load.filterPattern, QStringLiteral("*.cuf"));
    QCOMPARE(load.lastName, opened);
    QCOMPARE(h.dialogs.fileRequests[2].lastName, side);
    // A side's file never becomes the opened file.
    QCOMPARE(h.w->OpenedFileName(), opened);

    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "FrontTabSheet"));
    h.w->OpenSBClick();   // cancelled
    QCOMPARE(h.dialogs.fileRequests.last().lastName, side);
}

QTEST_MAIN(TestComparisonWindow)
#include "tst_comparison_window.moc"

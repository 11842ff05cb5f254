// The window, a comparison side and the command-line evaluator give the same indicator texts and
// run times for the same file, volumes that only round to a whole number at 15 digits included;
// the report prints the window's run times.
#include "ComparisonPage.h"
#include "Controls.h"
#include "MainWindowHarness.h"
#include "PdfTools.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(core::CatchTest)

namespace {

constexpr int FirstVolumeLine = 10;   // line of field 1

core::CatchTest fiveByFive()
{
    core::CatchTest test = samples::bed(5, 5);
    test.nursery = "Low Road";
    test.volumes.fill(10);  // the hidden fields too
    return test;
}

// The file's bytes with the given volume lines (field -> text) written as they stand.
QByteArray withVolumeLines(const core::CatchTest& test, const QMap<int, QByteArray>& volumeLines)
{
    QList<QByteArray> lines = testFileBytes(test).split('\n');
    for (auto it = volumeLines.begin(); it != volumeLines.end(); ++it)
        lines[FirstVolumeLine + it.key() - 2] = it.value() + '\r';
    return lines.join('\n');
}

QStringList runTimeTexts(const QObject* root, const char* prefix = "")
{
    QStringList texts;
    for (const char* name : {"RunAverageLab", "RunLowQuarterLab", "ExtraWaterLab"})
        texts << control<QLabel>(root, qPrintable(QLatin1String(prefix) + QLatin1String(name)))->text();
    return texts;
}

// The evaluator's CSV row for one file, in the C locale.
QStringList evaluatorRow(const QStringList& arguments)
{
    QProcess eval;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    eval.setProcessEnvironment(env);
    eval.start(QStringLiteral(TRAYWISE_EVAL_PATH), arguments);
    if (!eval.waitForFinished(60000) || eval.exitCode() != 0)
        return {};
    const QStringList rows = QString::fromUtf8(eval.readAllStandardOutput()).split(QStringLiteral("\r\n"));
    return rows.size() >= 2 ? rows.at(1).split(u',') : QStringList();
}

// The evaluator leaves a field empty where the window shows "\u2013".
QStringList asCsvFields(QStringList shown)
{
    for (QString& text : shown)
        if (text == QStringLiteral("\u2013"))
            text.clear();
    return shown;
}

}  // namespace

class TestOneEvaluation : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void sameTextsEverywhere_data();
    void sameTextsEverywhere();
    void publishedCansRunTimesEverywhere();
};

void TestOneEvaluation::sameTextsEverywhere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");   // MAR, CU, SCmin, SC5% as the window shows them

    // The window shows 2.4999999999999996 as 3: mean 9.72 ml, MAR 9.72 x 0.16521 mm/hr per ml,
    // CU 100 x (1 - 0.5376 / 9.72), SCmin 9.72 / 3, SC5% 9.72 / 10. Taken as 2 it would be MAR 1.6.
    QTest::newRow("volume just below a half")
        << withVolumeLines(fiveByFive(), {{1, "2.4999999999999996"}})
        << QStringList{QStringLiteral("1.61"), QStringLiteral("94.5"), QStringLiteral("3.24"),
                       QStringLiteral("0.972")};
    QTest::newRow("halves and a negative volume")
        << withVolumeLines(fiveByFive(), {{1, "12.5"}, {2, "-3.5"}, {13, "7.4999999999999991"}})
        << QStringList();
    core::CatchTest odd = fiveByFive();
    odd.diameter = 93;
    odd.runTime = 37;
    odd.traysAcross = 12;
    odd.traysAlong = 7;
    odd.spacingAcross = 45;
    odd.volumes = samples::fieldVolumes([](int k) { return 20 + (k * 13) % 17; });
    QTest::newRow("odd tray, 12 x 7") << testFileBytes(odd) << QStringList();
}

void TestOneEvaluation::sameTextsEverywhere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("test.cuf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    MainWindowHarness h;
    QVERIFY(h.w->LoadFile(path));
    const QStringList window = h.indicators() << control<QLabel>(h.w, "DULab")->text();
    if (!expected.isEmpty())
        QCOMPARE(window.mid(0, 4), expected);

    // A comparison side loads the same file through the Normal page.
    h.dialogs.yesNoAnswers.push_back(false);
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
    h.dialogs.openAnswers.push_back(path);
    h.w->LoadLeftFileBtnClick();
    const ComparisonPage* page = control<ComparisonPage>(h.w, "comparisonPage");
    QCOMPARE((QStringList{page->LMARLab->text(), page->LCULab->text(), page->LSCLab->text(),
                          page->LSC5Lab->text(), page->LDULab->text()}),
             window);

    QCOMPARE(runTimeTexts(page, "L"), runTimeTexts(h.w));

    const QStringList row = evaluatorRow({QStringLiteral("--csv"), path});
    QVERIFY(row.size() >= 14);
    QCOMPARE(row.mid(6, 5), asCsvFields(window));
    QCOMPARE(row.mid(11, 3), asCsvFields(runTimeTexts(h.w)));
    // DUlh, CV and the bed under target: the three columns before the missing trays' count, as the
    // window shows them.
    const QStringList spread {control<QLabel>(h.w, "DULhLab")->text(), control<QLabel>(h.w, "CVLab")->text(),
                              control<QLabel>(h.w, "BedUnderTargetLab")->text()};
    QCOMPARE(row.mid(row.size() - 4, 3), asCsvFields(spread));
    QCOMPARE((QStringList {control<QLabel>(page, "LDULhLab")->text(), control<QLabel>(page, "LCVLab")->text(),
                           control<QLabel>(page, "LBedUnderTargetLab")->text()}),
             spread);
}

void TestOneEvaluation::publishedCansRunTimesEverywhere()
{
    // The published cans tiled onto 8 x 8 trays, 500 ml outside the bed that must not count: 10 mm
    // takes 34 and 42 minutes and 21.75 % more water (worked beside samples::publishedCansTiled).
    core::CatchTest test = samples::publishedCansTiled(500);
    test.nursery = "Greenhill Nursery";
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cans.cuf"));
    QVERIFY(writeTestFile(path, test));
    const QStringList expected {QStringLiteral("34"), QStringLiteral("42"), QStringLiteral("21.8")};

    MainWindowHarness h;
    QVERIFY(h.w->LoadFile(path));
    QCOMPARE(runTimeTexts(h.w), expected);

    // The report's line, printed from the window.
    if (pdf::haveTools()) {
        const QString report = dir.filePath(QStringLiteral("report.pdf"));
        h.dialogs.printAnswers.push_back(true);
        h.dialogs.onPrinterChosen = [report](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(report);
        };
        h.w->PrintSBClick();
        QVERIFY(pdf::allLines(report).contains(
            QStringLiteral("Run for 10 mm: average 34 min driest quarter 42 min extra water: 21.8% "
                           "bed under target: 43.8%")));
    }

    h.dialogs.yesNoAnswers.push_back(false);
    control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
    h.dialogs.openAnswers.push_back(path);
    h.w->LoadLeftFileBtnClick();
    QCOMPARE(runTimeTexts(control<ComparisonPage>(h.w, "comparisonPage"), "L"), expected);

    const QStringList row =
        evaluatorRow({QStringLiteral("--csv"), QStringLiteral("--depth"), QStringLiteral("10"), path});
    QVERIFY(row.size() >= 14);
    QCOMPARE(row.mid(11, 3), expected);
}

QTEST_MAIN(TestOneEvaluation)
#include "tst_one_evaluation.moc"

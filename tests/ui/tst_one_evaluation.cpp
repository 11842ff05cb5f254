// The window, a comparison side and the command-line evaluator give the same four indicator texts
// for the same file, volumes that only round to a whole number at 15 digits included.
#include "ComparisonPage.h"
#include "Controls.h"
#include "MainWindowHarness.h"
#include "TestFile.h"

#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(core::CatchTest)

namespace {

constexpr int FirstVolumeLine = 10;   // line of field 1

core::CatchTest fiveByFive()
{
    core::CatchTest test;
    test.nursery = "Low Road";
    test.traysAcross = 5;
    test.traysAlong = 5;
    for (int k = 0; k < core::TrayFieldCount; ++k)
        test.volumes[k] = 10;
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

}  // namespace

class TestOneEvaluation : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void sameTextsEverywhere_data();
    void sameTextsEverywhere();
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
    for (int k = 0; k < core::TrayFieldCount; ++k)
        odd.volumes[k] = 20 + (k * 13) % 17;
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

    QProcess eval;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    eval.setProcessEnvironment(env);
    eval.start(QStringLiteral(TRAYWISE_EVAL_PATH), {QStringLiteral("--csv"), path});
    QVERIFY(eval.waitForFinished(60000));
    QCOMPARE(eval.exitCode(), 0);
    const QStringList rows = QString::fromUtf8(eval.readAllStandardOutput()).split(QStringLiteral("\r\n"));
    QVERIFY(rows.size() >= 2);
    QCOMPARE(rows.at(1).split(u',').mid(6, 5), window);
}

QTEST_MAIN(TestOneEvaluation)
#include "tst_one_evaluation.moc"

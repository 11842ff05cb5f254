// traywise-eval run as a consultant runs it: files made by the writer, broken files, exit status.
#include "TestFile.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using core::CatchTest;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run runEval(const QStringList& args, const QString& locale)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale + QStringLiteral(".UTF-8"));
    env.insert(QStringLiteral("LANG"), locale + QStringLiteral(".UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TRAYWISE_EVAL_PATH), args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// 5 x 5 trays holding 1..25 ml: CU 52, SCmin 13, SC5% 5.78, DUlq 28 and MAR 2.15 at the initial
// tray and time.
CatchTest onePerTray()
{
    CatchTest t;
    t.nursery = "Green, \"Acres\"";
    t.block = "B1";
    t.traysAcross = 5;
    t.traysAlong = 5;
    t.volumes.fill(700.0);
    int v = 1;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            t.volumes[std::size_t(core::fieldNumber(row, column) - 1)] = v++;
    return t;
}

// Published catch-can depths in tenths of a millimetre, as whole millilitres, tiled onto 8 x 8
// trays so that each appears four times: the low quarter is the 16 trays at 85, 87, 90 and 92.
CatchTest publishedCansTiled()
{
    const double cans[16] = {120, 115, 108, 92, 123, 119, 101, 87, 121, 117, 105, 90, 122, 116, 103, 85};
    CatchTest t;
    t.traysAcross = 8;
    t.traysAlong = 8;
    t.volumes.fill(700.0);   // outside the active block: must not count
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            t.volumes[std::size_t(core::fieldNumber(row, column) - 1)] = cans[(row % 4) * 4 + column % 4];
    return t;
}

const QString CsvHeader = QStringLiteral(
    "file,nursery,block,date,trays_across,trays_along,mar_mm_per_hr,cu_percent,sc_min,sc_5pct,du_lq_percent\r\n");

}  // namespace

class EvalTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void csvOfGoodFile_data();
    void csvOfGoodFile();
    void plainLineOfGoodFile();
    void fileFromOtherRegion_data();
    void fileFromOtherRegion();
    void lowQuarterOfPublishedCans_data();
    void lowQuarterOfPublishedCans();
    void brokenFiles_data();
    void brokenFiles();
    void oneBadFileAmongGoodOnes();
    void usage_data();
    void usage();

private:
    QString write(const QString& name, const CatchTest& test, const QString& locale, int keepLines = -1);
    QTemporaryDir m_dir;
};

void EvalTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString EvalTest::write(const QString& name, const CatchTest& test, const QString& locale, int keepLines)
{
    QLocale::setDefault(QLocale(locale));
    const QString path = m_dir.filePath(name);
    QByteArray bytes = testFileBytes(test);
    if (keepLines >= 0) {
        QList<QByteArray> lines = bytes.split('\n').mid(0, keepLines);
        bytes = lines.join('\n') + '\n';
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void EvalTest::csvOfGoodFile_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("indicators");
    QTest::newRow("en_GB") << "en_GB" << "2.15,52,13,5.78,28";
    QTest::newRow("en_US") << "en_US" << "2.15,52,13,5.78,28";
    QTest::newRow("de_DE") << "de_DE" << "\"2,15\",52,13,\"5,78\",28";
    QTest::newRow("C") << "C" << "2.15,52,13,5.78,28";
}

void EvalTest::csvOfGoodFile()
{
    QFETCH(QString, locale);
    QFETCH(QString, indicators);
    CatchTest test = onePerTray();
    test.date = {2006, 7, 8, 9, 10, 11};
    const QString path = write(QStringLiteral("good-%1.cuf").arg(locale), test, locale);
    const Run run = runEval({QStringLiteral("--csv"), path}, locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, CsvHeader + path + QStringLiteral(",\"Green, \"\"Acres\"\"\",B1,2006-07-08,5,5,") + indicators
                 + QStringLiteral("\r\n"));
}

void EvalTest::plainLineOfGoodFile()
{
    const QString path = write(QStringLiteral("plain.cuf"), onePerTray(), QStringLiteral("de_DE"));
    const Run run = runEval({path}, QStringLiteral("de_DE"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, path + QStringLiteral(" | Green, \"Acres\" | B1 | 12.04.2005 | 5 x 5 | MAR 2,15 mm/hr | CU 52 % | SCmin 13 | SC5% 5,78 | DUlq 28 %\n"));
}

void EvalTest::fileFromOtherRegion_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("indicators");
    QTest::newRow("de_DE file under en_US") << "de_DE" << "en_US" << "2.15,52,13,5.78,28";
    QTest::newRow("en_US file under de_DE") << "en_US" << "de_DE" << "\"2,15\",52,13,\"5,78\",28";
}

// A file from a consultant abroad gives the same figures as one made at home.
void EvalTest::fileFromOtherRegion()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(QString, indicators);
    CatchTest test = onePerTray();
    test.date = {2006, 7, 18, 9, 10, 11};
    test.volumes[143] = 12.5;   // outside the active block: the file's own decimal separator
    const QString path = write(QStringLiteral("from-%1.cuf").arg(writer), test, writer);
    const Run run = runEval({QStringLiteral("--csv"), path}, reader);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, CsvHeader + path + QStringLiteral(",\"Green, \"\"Acres\"\"\",B1,2006-07-18,5,5,") + indicators
                 + QStringLiteral("\r\n"));
}

void EvalTest::lowQuarterOfPublishedCans_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("ending");
    QTest::newRow("plain, en_GB") << "en_GB" << false << " | CU 89.4 % | SCmin 1.27 | SC5% 1.26 | DUlq 82.1 %\n";
    QTest::newRow("plain, de_DE") << "de_DE" << false << " | CU 89,4 % | SCmin 1,27 | SC5% 1,26 | DUlq 82,1 %\n";
    QTest::newRow("csv, en_GB") << "en_GB" << true << ",89.4,1.27,1.26,82.1\r\n";
    QTest::newRow("csv, de_DE") << "de_DE" << true << ",\"89,4\",\"1,27\",\"1,26\",\"82,1\"\r\n";
}

void EvalTest::lowQuarterOfPublishedCans()
{
    QFETCH(QString, locale);
    QFETCH(bool, csv);
    QFETCH(QString, ending);
    const QString path = write(QStringLiteral("cans-%1.cuf").arg(locale), publishedCansTiled(), locale);
    const Run run = runEval(csv ? QStringList{QStringLiteral("--csv"), path} : QStringList{path}, locale);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.endsWith(ending), qPrintable(run.out));
}

void EvalTest::brokenFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");   // %1 stands for the file's path
    QTest::addColumn<bool>("row");
    QTest::newRow("partial") << "partial" << ": line 101: \"\" is not a number\n" << true;
    QTest::newRow("missing") << "missing" << ": the file could not be opened: No such file or directory\n" << false;
    QTest::newRow("diameter 0") << "diameter0"
                                << ": line 4: Floating point division by zero\n%1: Floating point division by zero.\n" << false;
    QTest::newRow("duration 0") << "duration0"
                                << ": line 154: Floating point division by zero\n%1: Floating point division by zero.\n" << false;
}

void EvalTest::brokenFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, row);
    const QString gb = QStringLiteral("en_GB");
    CatchTest test = onePerTray();
    QString path;
    if (kind == QStringLiteral("partial")) {
        path = write(QStringLiteral("partial.cuf"), test, gb, 100);
    } else if (kind == QStringLiteral("missing")) {
        path = m_dir.filePath(QStringLiteral("absent.cuf"));
    } else if (kind == QStringLiteral("diameter0")) {
        test.diameter = 0;
        path = write(QStringLiteral("d0.cuf"), test, gb);
    } else {
        test.runTime = 0;
        path = write(QStringLiteral("t0.cuf"), test, gb);
    }
    QVERIFY(!path.isEmpty());

    for (const bool csv : {false, true}) {
        const Run run = runEval(csv ? QStringList{QStringLiteral("--csv"), path} : QStringList{path}, gb);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, path + QString(message).replace(QStringLiteral("%1"), path));
        const QString rows = csv ? run.out.mid(CsvHeader.size()) : run.out;
        QCOMPARE(rows.isEmpty(), !row);
        if (row)
            QVERIFY(rows.startsWith(path + (csv ? u',' : u' ')));
    }
}

void EvalTest::oneBadFileAmongGoodOnes()
{
    const QString gb = QStringLiteral("en_GB");
    const QString a = write(QStringLiteral("a.cuf"), onePerTray(), gb);
    const QString b = m_dir.filePath(QStringLiteral("gone.cuf"));
    // A file name that looks like an option, after "--".
    const QString c = write(QStringLiteral("-c.cuf"), CatchTest{}, gb);
    QDir::setCurrent(m_dir.path());
    const Run run = runEval({QStringLiteral("--csv"), a, b, QStringLiteral("--"), QStringLiteral("-c.cuf")}, gb);
    QCOMPARE(run.status, 1);
    const QStringList rows = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[1].startsWith(a + u','));
    QCOMPARE(rows[2], QStringLiteral("-c.cuf,,,2005-04-12,12,12,0,0,0,0,0"));
    QVERIFY(run.err.startsWith(b + QStringLiteral(": the file could not be opened")));
    Q_UNUSED(c);
}

void EvalTest::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("no file") << QStringList{} << 2 << "" << "no test file given";
    QTest::newRow("only --csv") << QStringList{QStringLiteral("--csv")} << 2 << "" << "no test file given";
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--tsv"), QStringLiteral("x.cuf")} << 2 << ""
                                    << "unknown option --tsv";
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << "Exit status" << "";
    QTest::newRow("help names the low-quarter column") << QStringList{QStringLiteral("--help")} << 0
                                                      << "sc_5pct,du_lq_percent" << "";
    QTest::newRow("help among files") << QStringList{QStringLiteral("x.cuf"), QStringLiteral("--help")} << 0
                                      << "--csv" << "";
}

void EvalTest::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    const Run run = runEval(args, QStringLiteral("en_GB"));
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(outContains), qPrintable(run.out));
    QVERIFY2(run.err.contains(errContains), qPrintable(run.err));
    if (status == 2)
        QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(EvalTest)
#include "tst_eval.moc"

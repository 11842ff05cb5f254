// `cmake --install` into a scratch root, then the files a desktop reads: the menu entry, the
// software-centre description and the .cuf file type, each checked by the tool that reads it and
// against each other (the entry starts an installed program, shows an installed icon, ...).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Installs the built program once into a temporary root and then checks what landed there.
// initTestCase runs the install and builds the type database; the tests after it read only those
// results, through paths that all start at m_root. Outside tools are started through run(), which
// reports a missing program apart from a failing one. The remaining tests read the installed texts
// and compare names across them, so that a renamed program, icon or type in one file fails against
// the others.
const QString AppId = QStringLiteral("com.cordale.Traywise");
const QString TestFileType = QStringLiteral("application/x-traywise-test");

// What is left of a finished program. When started is false the other two fields keep their
// defaults, so callers that want to name a missing tool test started first.
struct Run {
    bool started = false;
    int exitCode = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    QProcess process;
    // Standard output and error arrive as one text, so a caller looking for messages need not know
    // which stream a tool writes to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With no environment given, the child inherits this process's own, including the XDG
    // variables that initTestCase sets.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    process.waitForFinished(120000);
    // exitCode() means something only after a normal exit; a crash is turned into -1 so that it
    // cannot pass for success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The value of a key in the [Desktop Entry] group.
QString desktopValue(const QString& text, const QString& key)
{
    // MultilineOption lets ^ and $ match at every line. The = must follow the key at once, so
    // asking for Icon does not pick up a translated Icon[de] line.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    // A key that is not there gives an empty string.
    return line.match(text).captured(1).trimmed();
}

// A file that cannot be opened reads as empty text, which the callers' isEmpty and contains checks
// turn into a failure.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Qt Test runs initTestCase before the other slots and skips them if it fails, so they can count
// on a complete install.
class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void validators_data();
    void validators();
    void desktopEntryPointsAtInstalledFiles();
    void metainfoNamesTheEntryAndPrograms();
    void testFilesGetTheTraywiseType_data();
    void testFilesGetTheTraywiseType();

private:
    // The /usr here has to agree with the --prefix given to the install in initTestCase.
    QString share(const QString& relative) const { return m_root.path() + QStringLiteral("/usr/share/") + relative; }
    QString desktopFile() const { return share(QStringLiteral("applications/") + AppId + QStringLiteral(".desktop")); }
    QString metainfoFile() const { return share(QStringLiteral("metainfo/") + AppId + QStringLiteral(".metainfo.xml")); }
    QString mimeFile() const { return share(QStringLiteral("mime/packages/traywise.xml")); }

    // Created with the test object and removed with it, so the installed tree lasts for the whole
    // run.
    QTemporaryDir m_root;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString build = qEnvironmentVariable("TRAYWISE_BUILD_DIR");
    QVERIFY2(!build.isEmpty(), "TRAYWISE_BUILD_DIR is not set");

    // Starts from a copy of the current environment, because the one handed to a QProcess replaces
    // the inherited one; DESTDIR alone would leave the install without PATH.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the prefix, so /usr/bin ends up as /usr/bin below m_root and
    // the real system is not written to.
    environment.insert(QStringLiteral("DESTDIR"), m_root.path());
    const Run install = run(QStringLiteral(TRAYWISE_CMAKE_COMMAND),
                            {QStringLiteral("--install"), build, QStringLiteral("--prefix"), QStringLiteral("/usr")},
                            environment);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));

    // The type database as the system's trigger builds it, read by Qt as a file manager would;
    // the scratch root's share folder stands in for /usr/share.
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("nobody")).toLocal8Bit());
    // The scratch folder comes first; the real /usr/share follows to supply the system's own
    // types, such as text/plain. This has to happen before a test looks up types.
    qputenv("XDG_DATA_DIRS", (share(QString()) + QStringLiteral(":/usr/share")).toLocal8Bit());
    const Run update = run(QStringLiteral("update-mime-database"), {share(QStringLiteral("mime"))});
    QVERIFY2(update.started, "update-mime-database is missing (package shared-mime-info)");
    // Any output at all counts as a failure, even when the exit code is 0.
    QVERIFY2(update.exitCode == 0 && update.output.trimmed().isEmpty(), qPrintable(update.output));
}

void TestInstall::validators_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("package");

    // In each row the file to check must be the last argument, since validators() tests
    // constLast() for existence.
    QTest::newRow("desktop entry") << QStringLiteral("desktop-file-validate") << QStringList{desktopFile()}
                                   << QStringLiteral("desktop-file-utils");
    QTest::newRow("metainfo") << QStringLiteral("appstreamcli")
                              << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                             QStringLiteral("--explain"), metainfoFile()}
                              << QStringLiteral("appstream");
    QTest::newRow("file type") << QStringLiteral("xmllint") << QStringList{QStringLiteral("--noout"), mimeFile()}
                               << QStringLiteral("libxml2-utils");
}

// Each file passes the tool that judges it, without errors or warnings.
void TestInstall::validators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, package);
    // Checked first, so that a file that was not installed is reported by its path and not as a
    // complaint from the tool.
    QVERIFY2(QFileInfo::exists(arguments.constLast()), qPrintable(arguments.constLast()));
    const Run check = run(program, arguments);
    QVERIFY2(check.started, qPrintable(program + QStringLiteral(" is missing (package ") + package + QLatin1Char(')')));
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    // An exit code of 0 is not enough, as a tool may print warnings and still succeed.
    QVERIFY2(!check.output.contains(QStringLiteral("warning"), Qt::CaseInsensitive)
                 && !check.output.contains(QStringLiteral("error"), Qt::CaseInsensitive),
             qPrintable(check.output));
}

// The menu entry starts an installed program with the files the file manager hands it, shows an
// installed icon, and claims the type that the installed type file declares.
void TestInstall::desktopEntryPointsAtInstalledFiles()
{
    const QString entry = readText(desktopFile());
    QVERIFY(!entry.isEmpty());

    const QStringList exec = desktopValue(entry, QStringLiteral("Exec")).split(QLatin1Char(' '));
    // Exactly a program and one placeholder. A mismatch ends the test here, which keeps at(0) and
    // at(1) below within range.
    QCOMPARE(exec.size(), 2);
    const QFileInfo program(m_root.path() + QStringLiteral("/usr/bin/") + exec.at(0));
    QVERIFY2(program.isExecutable(), qPrintable(program.filePath()));
    // %F stands for a list of files and %f for a single one; both hand over local paths.
    QVERIFY2(exec.at(1) == QLatin1String("%F") || exec.at(1) == QLatin1String("%f"), qPrintable(exec.at(1)));

    const QString icon = desktopValue(entry, QStringLiteral("Icon"));
    QVERIFY(QFileInfo::exists(share(QStringLiteral("icons/hicolor/scalable/apps/") + icon + QStringLiteral(".svg"))));

    // The list ends in a semicolon, and the exact comparison means that the entry claims this one
    // type and no other.
    QCOMPARE(desktopValue(entry, QStringLiteral("MimeType")), TestFileType + QLatin1Char(';'));
    QVERIFY(readText(mimeFile()).contains(QStringLiteral("type=\"%1\"").arg(TestFileType)));
}

void TestInstall::metainfoNamesTheEntryAndPrograms()
{
    const QString metainfo = readText(metainfoFile());
    QVERIFY(metainfo.contains(QStringLiteral("<id>%1</id>").arg(AppId)));
    const QRegularExpression launchable(QStringLiteral("<launchable type=\"desktop-id\">([^<]+)</launchable>"));
    const QString desktopId = launchable.match(metainfo).captured(1);
    // The id carries its own .desktop ending, so it is joined to the folder as it stands.
    QVERIFY(QFileInfo::exists(share(QStringLiteral("applications/")) + desktopId));

    QRegularExpressionMatchIterator binaries =
        QRegularExpression(QStringLiteral("<binary>([^<]+)</binary>")).globalMatch(metainfo);
    QStringList named;
    while (binaries.hasNext()) {
        const QString binary = binaries.next().captured(1);
        named << binary;
        QVERIFY2(QFileInfo(m_root.path() + QStringLiteral("/usr/bin/") + binary).isExecutable(), qPrintable(binary));
    }
    // Compares the whole list in document order, so a missing, extra or swapped program fails, as
    // does a text with no binary element, for which the loop never runs.
    QCOMPARE(named, (QStringList{QStringLiteral("traywise"), QStringLiteral("traywise-eval")}));
}

void TestInstall::testFilesGetTheTraywiseType_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << QStringLiteral("bed 4.cuf");
    QTest::newRow("upper case") << QStringLiteral("BED4.CUF");
}

// Named *.cuf, a test file is a Traywise test that a text editor may also open.
void TestInstall::testFilesGetTheTraywiseType()
{
    QFETCH(QString, name);
    const QMimeDatabase types;
    // MatchExtension looks at the name alone, so no such file has to exist.
    const QMimeType type = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QCOMPARE(type.name(), TestFileType);
    QCOMPARE(type.comment(), QStringLiteral("Traywise irrigation test"));
    // Inheriting from text/plain is what lets text editors offer to open the file.
    QVERIFY(type.inherits(QStringLiteral("text/plain")));
    // The icon name is the type name with its slash turned into a hyphen; the next check needs a
    // picture installed under it.
    QCOMPARE(type.iconName(), QStringLiteral("application-x-traywise-test"));
    QVERIFY(QFileInfo::exists(share(QStringLiteral("icons/hicolor/scalable/mimetypes/")) + type.iconName()
                              + QStringLiteral(".svg")));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"

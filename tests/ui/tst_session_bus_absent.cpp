// Where no session bus can be reached (no address, no user bus socket, no launcher installed) the
// connection attempt made at start fails at once: libdbus does not fork the program to look for a
// launcher, and the environment is as it was. Which situations count as unreachable.
#include "StartedLikeTheProgram.h"
#include "StartupPreparation.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char* const launcherPaths[] = {"/usr/bin/dbus-launch", "/bin/dbus-launch", "/usr/local/bin/dbus-launch"};

bool launcherInstalled()
{
    for (const char* path : launcherPaths) {
        if (QFile::exists(QString::fromLatin1(path)))
            return true;
    }
    return false;
}

// The environment variable, restored when the test row ends.
class EnvironmentValue {
public:
    explicit EnvironmentValue(const char* name) : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
    ~EnvironmentValue()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

// A listening Unix socket at `path`, as a running user bus leaves one; closed when it goes.
class UnixSocket {
public:
    explicit UnixSocket(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= int(sizeof(address.sun_path)))
            return;
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_fd >= 0 && (bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_fd, 1) != 0)) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~UnixSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;
    bool listening() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace

class TestSessionBusAbsent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (launcherInstalled())
            QSKIP("dbus-launch is installed here: a session bus can be launched");
    }

    void attemptEndsWithoutStartingTheLauncher()
    {
        // A forked child that is waited for adds its page faults to the children's usage.
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        QCOMPARE(children.ru_minflt, 0L);
        QVERIFY(!QDBusConnection::sessionBus().isConnected());
        QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    }

    void unreachable_data()
    {
        QTest::addColumn<bool>("addressSet");
        QTest::addColumn<QString>("busEntry");   // what $XDG_RUNTIME_DIR/bus is
        QTest::addColumn<bool>("launcherOnPath");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("nothing") << false << QString() << false << true;
        QTest::newRow("address set") << true << QString() << false << false;
        QTest::newRow("user bus socket") << false << QStringLiteral("socket") << false << false;
        QTest::newRow("bus is a plain file") << false << QStringLiteral("file") << false << true;
        QTest::newRow("launcher on the path") << false << QString() << true << false;
    }

    void unreachable()
    {
        QFETCH(bool, addressSet);
        QFETCH(QString, busEntry);
        QFETCH(bool, launcherOnPath);
        QFETCH(bool, unreachable);

        EnvironmentValue address("DBUS_SESSION_BUS_ADDRESS");
        EnvironmentValue runtimeDir("XDG_RUNTIME_DIR");
        EnvironmentValue path("PATH");
        QTemporaryDir runtime;
        QTemporaryDir bin;
        QVERIFY(runtime.isValid() && bin.isValid());

        if (addressSet)
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        std::unique_ptr<UnixSocket> bus;
        if (busEntry == QLatin1String("socket")) {
            bus = std::make_unique<UnixSocket>(runtime.filePath(QStringLiteral("bus")));
            QVERIFY(bus->listening());
        } else if (busEntry == QLatin1String("file")) {
            QFile file(runtime.filePath(QStringLiteral("bus")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (launcherOnPath) {
            QFile launcher(bin.filePath(QStringLiteral("dbus-launch")));
            QVERIFY(launcher.open(QIODevice::WriteOnly));
            launcher.write("#!/bin/sh\nexit 1\n");
            launcher.close();
            QVERIFY(launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        qputenv("PATH", QFile::encodeName(bin.path()));

        QCOMPARE(startup::sessionBusUnreachable(), unreachable);
    }
};

int main(int argc, char* argv[])
{
    // As on a plain X session without a session bus: no address, no user bus, no launcher on the
    // path (an installed launcher makes the first test skip).
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir empty;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(empty.path()));
    qputenv("PATH", QFile::encodeName(empty.path()));
    // libdbus only looks for a launcher for an X display; the windows here need none.
    if (qgetenv("DISPLAY").isEmpty())
        qputenv("DISPLAY", ":0");

    const int result = execStartedLikeTheProgram<TestSessionBusAbsent>(argc, argv);
    return result;
}

#include "tst_session_bus_absent.moc"

// The session bus connection started on a helper thread before QApplication exists is the one the
// whole program uses: calls from the main thread go out on it, and calls to objects of the main
// thread come in on it (the accessibility bridge answers a screen reader that way). A private
// dbus-daemon stands in for the desktop's session bus.
#include "StartedLikeTheProgram.h"
#include "StartupPreparation.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

namespace {

QString busAddress;   // empty when no dbus-daemon could be started

class Echo : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.cordale.Traywise.Echo")

public:
    QThread* answeredOn = nullptr;

public slots:
    QString echo(const QString& text)
    {
        answeredOn = QThread::currentThread();
        return text;
    }
};

}  // namespace

class TestSessionBusAside : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon could not be started");
    }

    void callsGoOutFromTheMainThread()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
        QVERIFY(names.isValid());
        QVERIFY(names.value().contains(bus.baseService()));
    }

    void callsComeInToObjectsOfTheMainThread()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        Echo echo;
        QVERIFY(bus.registerObject(QStringLiteral("/echo"), &echo, QDBusConnection::ExportAllSlots));

        QDBusConnection caller = QDBusConnection::connectToBus(busAddress, QStringLiteral("caller"));
        QVERIFY(caller.isConnected());
        QDBusMessage call = QDBusMessage::createMethodCall(bus.baseService(), QStringLiteral("/echo"),
                                                           QStringLiteral("com.cordale.Traywise.Echo"),
                                                           QStringLiteral("echo"));
        call << QStringLiteral("tray a1");
        QDBusPendingReply<QString> reply = caller.asyncCall(call, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(reply.isFinished(), 6000);
        QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
        QCOMPARE(reply.value(), QStringLiteral("tray a1"));
        QCOMPARE(echo.answeredOn, QThread::currentThread());

        bus.unregisterObject(QStringLiteral("/echo"));
        QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
    }
};

int main(int argc, char* argv[])
{
    // The bus and its address come first, as the desktop's session bus would.
    QProcess daemon;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (!program.isEmpty()) {
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
        if (daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000))
            busAddress = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    if (!busAddress.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toUtf8());
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/traywise-test-bus");

    const int result = execStartedLikeTheProgram<TestSessionBusAside>(argc, argv);
    daemon.kill();
    daemon.waitForFinished(5000);
    return result;
}

#include "tst_session_bus_aside.moc"

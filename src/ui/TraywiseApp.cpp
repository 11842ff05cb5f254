// Program start-up: the application title, the five windows in their order, and the rule that
// closing the main window ends the program.
#include "TraywiseApp.h"

#include "CompanionWindows.h"

#include "About.h"
#include "HelpWin.h"
#include "LayoutFont.h"
#include "MainWindow.h"
#include "ResultsDialog.h"
#include "Splash.h"
#include "ScalableIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCommandLineParser>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// For the start-up benchmark (bench/startup): with TRAYWISE_FIRST_PAINT set, the program prints
// the monotonic clock once the main window, its graph included, has been painted and ends there,
// so a script can time process start to first picture without guessing from outside when the
// paint happened.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The first event posted from here runs once the window's painting has been flushed;
            // the program's own work after its first paint is posted at a lower priority.
            QMetaObject::invokeMethod(this, [] {
                // The clock, and the processor time the process has used so far (all its threads).
                timespec now{}, used{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
                std::printf("first-paint %lld.%09ld %lld.%09ld\n", static_cast<long long>(now.tv_sec),
                            now.tv_nsec, static_cast<long long>(used.tv_sec), used.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

}  // namespace

TraywiseApp::TraywiseApp(QObject* parent) : QObject(parent)
{
    // The title serves as the caption of message boxes. It is not set as the display name, which Qt
    // would append to the caption of every window the window manager shows.
    QApplication::setApplicationName(QStringLiteral("Cordale Traywise"));
    // Lets the desktop match the windows to the installed menu entry.
    QApplication::setDesktopFileName(QStringLiteral("com.cordale.Traywise"));
    // Every window, Qt's own dialogs and the graphs drawn on paper in the layout face; the size
    // stays the desktop's where a window does not set one.
    QFont face = QApplication::font();
    face.setFamilies(layoutFamilies());
    QApplication::setFont(face);

    m_main = new TMainWin;
    m_splash = new TSplashScreen;
    m_main->setSplash(m_splash);
    m_main->installEventFilter(this);
    // The other windows only hide when closed; the main window takes the whole program with it,
    // once it has agreed to close (unsaved changes may keep it open).
    connect(m_main, &TMainWin::closed, qApp, &QCoreApplication::quit);
}

QStringList TraywiseApp::creationOrder() const
{
    QStringList order{QStringLiteral("TMainWin"), QStringLiteral("TSplashScreen")};
    if (m_main->companionsCreated())
        order << QStringLiteral("TResultsDlg") << QStringLiteral("TAboutBox") << QStringLiteral("THelpWindow");
    return order;
}

TResultsDlg* TraywiseApp::ResultsDlg()
{
    return m_main->trayResults();
}

TAboutBox* TraywiseApp::AboutBox()
{
    m_main->createCompanions();
    return m_main->companions()->about();
}

THelpWindow* TraywiseApp::HelpWindow()
{
    m_main->createCompanions();
    return m_main->companions()->help();
}

TraywiseApp::~TraywiseApp()
{
    // The main window takes Tray Results, About and Help with it.
    m_main->removeEventFilter(this);
    delete m_main;
    delete m_splash;
}

void TraywiseApp::start(const QStringList& fileNames)
{
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    // A window started minimised is not painted: it still gets its icon for the task bar.
    QTimer::singleShot(1000, this, &TraywiseApp::firstPaintSeen);
    // Once the event loop runs: first the work a program that is gone left behind, then the files.
    QTimer::singleShot(0, m_main, [main = m_main, fileNames] {
        main->offerRecovery();
        main->openFromCommandLine(fileNames);
    });
}

void TraywiseApp::firstPaintSeen()
{
    if (m_painted)
        return;
    m_painted = true;
    // Once this paint has reached the screen, and after whatever else is waiting by then (input,
    // the rest of the first paint): the work that follows is not urgent.
    QCoreApplication::postEvent(this, new QEvent(afterFirstPaintEvent()), Qt::LowEventPriority);
}

QEvent::Type TraywiseApp::afterFirstPaintEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool TraywiseApp::event(QEvent* event)
{
    if (event->type() == afterFirstPaintEvent()) {
        afterFirstPaint();
        return true;
    }
    return QObject::event(event);
}

void TraywiseApp::afterFirstPaint()
{
    // The window manager gets the program's icon at every size it shows; drawing them from the
    // scalable picture took longer than laying out the main window, so it waits for its first paint.
    QApplication::setWindowIcon(scalableIcon(QStringLiteral(":/icons/traywise.svg")));
    // The welcome picture takes a processor for a while; the window comes first.
    m_splash->preparePicture();
    // Tray Results (with its 144 fields), About, Help and the Comparison page are not seen before
    // the user asks for them; made here they leave the first paint sooner, unless a command wanted
    // them earlier.
    m_main->createCompanions();
}

bool TraywiseApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_main && event->type() == QEvent::Paint)
        firstPaintSeen();
    return QObject::eventFilter(watched, event);
}

namespace {

void describeCommandLine(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TRAYWISE_VERSION));
    parser.setApplicationDescription(
        QStringLiteral("Evaluates a catch-container test of an overhead irrigation system."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("A test file to open, two test files to compare side by side, "
                                                "or a folder whose tests to show bed by bed."),
                                 QStringLiteral("[FILE.cuf [FILE.cuf] | FOLDER]"));
}

// --help and --version answer without a display: the window system is not started for them.
bool asksOnlyForText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-help" || arg == "--help-all" || arg == "-?"
            || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

// A helper thread that is waited for before it goes.
struct FinishThenDelete {
    void operator()(QThread* thread) const
    {
        thread->wait();
        delete thread;
    }
};
using FinishedThread = std::unique_ptr<QThread, FinishThenDelete>;

}  // namespace

int TraywiseApp::run(int argc, char* argv[])
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication textOnly(argc, argv);
        QCommandLineParser parser;
        describeCommandLine(parser);
        // Qt's own options are still among the arguments here: read them as unknown words.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.parse(QCoreApplication::arguments());
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();   // both end the program
        parser.showHelp(0);
    }
    // Qt's own options (-platform, -style, ...) are taken out of the arguments by QApplication.
    QApplication application(argc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    // Not process(): on an unknown option it ends the process with exit(), with the connection to
    // the window system and its reader thread still up. Returning closes them in order.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.errorText()));
        return 1;
    }

    // The font list is read while the windows are built; their first text needs it. Started only
    // now that the arguments are read, and finished before the application goes, on every way out
    // of this function.
    const FinishedThread fontReader(QThread::create([] { QFontDatabase::families(); }));
    fontReader->start();

    TraywiseApp program;
    // The window's first paint covers all of it, the page shown with its graph included, whichever
    // page and graph the files named here bring up.
    if (qEnvironmentVariableIsSet("TRAYWISE_FIRST_PAINT"))
        program.MainWin()->installEventFilter(new FirstPaintProbe(&program));
    program.start(parser.positionalArguments());
    return QApplication::exec();
}

// Program start-up: the application title, the five windows in their order, and the rule that
// closing the main window ends the program.
#include "TraywiseApp.h"

#include "About.h"
#include "HelpWin.h"
#include "MainWindow.h"
#include "ResultsDialog.h"
#include "Splash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>

TraywiseApp::TraywiseApp(QObject* parent) : QObject(parent)
{
    // The title serves as the caption of message boxes. It is not set as the display name, which Qt
    // would append to the caption of every window the window manager shows.
    QApplication::setApplicationName(QStringLiteral("Cordale Traywise"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/traywise.svg")));

    auto created = [this](QWidget* window) {
        m_creationOrder << QString::fromLatin1(window->metaObject()->className());
    };
    m_main = new TMainWin;
    created(m_main);
    m_splash = new TSplashScreen;
    created(m_splash);
    m_results = new TResultsDlg;
    created(m_results);
    m_about = new TAboutBox;
    created(m_about);
    m_help = new THelpWindow;
    created(m_help);

    m_main->setCompanions(m_results, m_about, m_help);
    m_main->setSplash(m_splash);
    m_main->installEventFilter(this);
}

TraywiseApp::~TraywiseApp()
{
    // The main window first: while it goes, its handlers may still reach the other windows.
    m_main->removeEventFilter(this);
    delete m_main;
    delete m_help;
    delete m_about;
    delete m_results;
    delete m_splash;
}

void TraywiseApp::start()
{
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
}

bool TraywiseApp::eventFilter(QObject* watched, QEvent* event)
{
    // The other windows only hide when closed; the main window takes the whole program with it.
    if (watched == m_main && event->type() == QEvent::Close) {
        const bool handled = QObject::eventFilter(watched, event);
        if (event->isAccepted())
            QCoreApplication::quit();
        return handled;
    }
    return QObject::eventFilter(watched, event);
}

int TraywiseApp::run(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TraywiseApp program;
    program.start();
    return QApplication::exec();
}

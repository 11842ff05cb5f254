// The program's windows: created hidden at start, in a fixed order, and kept until the end.
#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>

class TAboutBox;
class THelpWindow;
class TMainWin;
class TResultsDlg;
class TSplashScreen;

class TraywiseApp : public QObject {
    Q_OBJECT
public:
    // Needs a QApplication. Sets the application title and creates the main window and the
    // splash, hidden; the other three follow after the first paint, or as soon as they are
    // needed (a command of the main window, or one of the accessors below).
    explicit TraywiseApp(QObject* parent = nullptr);
    ~TraywiseApp() override;

    // Shows the main window; its first activation shows the splash, its first paint brings the
    // program's icon and starts the welcome picture. Test
    // files named on the command line are opened once the event loop runs, so the window comes up
    // without waiting for them.
    void start(const QStringList& fileNames = {});

    TMainWin* MainWin() const { return m_main; }
    TSplashScreen* SplashScreen() const { return m_splash; }
    TResultsDlg* ResultsDlg();
    TAboutBox* AboutBox();
    THelpWindow* HelpWindow();

    // Class names of the windows in the order they were created.
    QStringList creationOrder() const;

    // The whole program: windows, event loop, exit code.
    static int run(int argc, char* argv[]);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the main window can do without before the user first sees it: runs once, after the
    // main window's first paint, or a second after start for a window never painted (minimised).
    void firstPaintSeen();
    void afterFirstPaint();
    static QEvent::Type afterFirstPaintEvent();

    TMainWin* m_main = nullptr;
    TSplashScreen* m_splash = nullptr;
    bool m_painted = false;
};

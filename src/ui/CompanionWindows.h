// The main window's companion windows: Tray Results, About and Help. Each is a top-level window
// of its own, made once, when a command first needs one or after the main window's first paint,
// and shown over the main window when asked for.
#pragma once

#include <QObject>

#include <memory>

class QWidget;
class TAboutBox;
class TestDocument;
class THelpWindow;
class TResultsDlg;

class CompanionWindows final : public QObject {
    Q_OBJECT
public:
    // `window` is the one they are shown over; Tray Results follows `document`. Neither is owned.
    CompanionWindows(QWidget* window, const TestDocument* document);
    ~CompanionWindows() override;

    // All three, in this order, once, however often they are asked for.
    void create();
    bool created() const { return m_results != nullptr; }
    TResultsDlg* results() const { return m_results.get(); }
    TResultsDlg* trayResults();
    TAboutBox* about();
    THelpWindow* help();

    void showTrayResults();
    void showHelp();
    void showAbout();

private:
    QWidget* m_window;
    const TestDocument* m_document;
    std::unique_ptr<TResultsDlg> m_results;
    std::unique_ptr<TAboutBox> m_about;
    std::unique_ptr<THelpWindow> m_help;
};

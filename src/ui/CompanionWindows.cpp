// Tray Results, About and Help: made together, once, and shown over the main window.
#include "CompanionWindows.h"

#include "About.h"
#include "HelpWin.h"
#include "ResultsDialog.h"
#include "WindowPlacement.h"

CompanionWindows::CompanionWindows(QWidget* window, const TestDocument* document)
    : QObject(window), m_window(window), m_document(document)
{
}

// Defaulted here because the header only declares the three window classes, and unique_ptr needs
// the complete types to delete them.
CompanionWindows::~CompanionWindows() = default;

void CompanionWindows::create()
{
    // The three are made together, so the first stands for all of them.
    if (m_results)
        return;
    m_results = std::make_unique<TResultsDlg>();
    m_results->follow(m_document);
    m_about = std::make_unique<TAboutBox>();
    m_help = std::make_unique<THelpWindow>();
}

TResultsDlg* CompanionWindows::trayResults()
{
    create();
    return m_results.get();
}

TAboutBox* CompanionWindows::about()
{
    create();
    return m_about.get();
}

THelpWindow* CompanionWindows::help()
{
    create();
    return m_help.get();
}

void CompanionWindows::showTrayResults()
{
    trayResults()->showCentredOn(m_window);
}

void CompanionWindows::showHelp()
{
    // help() makes the windows if need be, so m_help can be used directly afterwards.
    help()->show();
    m_help->raise();
    m_help->activateWindow();
}

void CompanionWindows::showAbout()
{
    // Only a hidden box is placed; one already open stays where the user moved it and is just
    // brought to the front.
    if (!about()->isVisible()) {
        centreOnScreen(m_about.get(), m_about->screen());
        entrustPlacement(m_about.get(), m_window);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

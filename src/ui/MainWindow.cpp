// TMainWin's frame: tool bar, menu, pages, status strip, start-up state, activation and resizing.
#include "MainWindow.h"

#include "About.h"
#include "ComparisonPage.h"
#include "HelpWin.h"
#include "LayoutFont.h"
#include "NormalPage.h"
#include "ResultsDialog.h"
#include "ScalableIcon.h"
#include "Splash.h"
#include "VolumeBlock.h"
#include "StaleResults.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QWindow>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int DesignOuterWidth = 1000;
constexpr int DesignOuterHeight = 760;

}  // namespace

TMainWin::TMainWin(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWin"));
    setWindowTitle(QStringLiteral(" Cordale Traywise 1.1"));
    setFont(layoutFont(11));

    buildMenu();
    buildToolBar();

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("ClientArea"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    PageControl1 = new QTabWidget(frame);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    FrontTabSheet = new QWidget;
    FrontTabSheet->setObjectName(QStringLiteral("FrontTabSheet"));
    BackTabSheet = new QWidget;
    BackTabSheet->setObjectName(QStringLiteral("BackTabSheet"));
    PageControl1->addTab(FrontTabSheet, QStringLiteral("Normal"));
    PageControl1->addTab(BackTabSheet, QStringLiteral("Comparison"));
    HistoryTabSheet = new QWidget;
    HistoryTabSheet->setObjectName(QStringLiteral("HistoryTabSheet"));
    PageControl1->addTab(HistoryTabSheet, QStringLiteral("History"));
    column->addWidget(PageControl1, 1);

    StatusBar1 = new QLabel(frame);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(18);
    StatusBar1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->setIndent(4);
    StatusBar1->setText(QStringLiteral("Ready"));
    column->addWidget(StatusBar1);
    setCentralWidget(frame);

    normalPage = new NormalPage(FrontTabSheet);
    normalPage->setObjectName(QStringLiteral("normalPage"));
    auto* front = new QVBoxLayout(FrontTabSheet);
    front->setContentsMargins(0, 0, 0, 0);
    front->addWidget(normalPage);
    // Volumes copied to and pasted from a spreadsheet: the Edit menu, between File and Help.
    volumeBlock = normalPage->volumeBlock();
    Edit1 = volumeBlock->createEditMenu(menuBar(), Help1->menuAction());
    connect(volumeBlock, &VolumeBlock::statusChanged, this, &TMainWin::showStatus);
    // The results, both graphs and the status strip show when the results no longer follow the
    // volumes; Calculate All clears the mark.
    staleResults = new StaleResults(StatusBar1, this);
    staleResults->setObjectName(QStringLiteral("staleResults"));
    normalPage->attachStaleResults(*staleResults);

    // The Comparison page's controls come with comparison() (see MainWindow.h).
    auto* back = new QVBoxLayout(BackTabSheet);
    back->setContentsMargins(0, 0, 0, 0);
    // So do the History page's, with history().
    auto* historyLayout = new QVBoxLayout(HistoryTabSheet);
    historyLayout->setContentsMargins(0, 0, 0, 0);

    PageControl1->setCurrentWidget(FrontTabSheet);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMainWin::PageControl1Change);
    connect(normalPage, &NormalPage::calculateRequested, this, &TMainWin::ApplyBtnClick);
    connect(normalPage, &NormalPage::trayResultsRequested, this, &TMainWin::ResultsBtnClick);
    connect(normalPage, &NormalPage::traysCountChanged, this, &TMainWin::NumTraysAlongSEChange);
    // Unsaved changes: the caption's mark, the questions before they would be lost, and a
    // recovery copy kept on disk shortly after each change.
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(1000);
    connect(m_recoveryTimer, &QTimer::timeout, this, &TMainWin::keepRecovery);
    connect(normalPage, &NormalPage::edited, this, &TMainWin::testEdited);

    // Outer size 1000 x 760, centred; the frame's own size is corrected once it is known.
    // Below the minimum the controls that follow the edges would shrink to nothing.
    setMinimumSize(960, 700);
    resize(DesignOuterWidth, DesignOuterHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(DesignOuterWidth / 2, DesignOuterHeight / 2));

    Loaded();
    markSaved();
}

TMainWin::~TMainWin()
{
    // Taking the window down moves the focus out of its fields, and a count field corrects its
    // text then; no handler may run on a window that is half gone.
    const QList<QObject*> senders = findChildren<QObject*>();
    for (QObject* sender : senders)
        QObject::disconnect(sender, nullptr, this, nullptr);
    delete m_help;
    delete m_about;
    delete m_results;
}

ComparisonPage* TMainWin::comparison()
{
    if (comparisonPage)
        return comparisonPage;
    comparisonPage = new ComparisonPage(BackTabSheet);
    comparisonPage->setObjectName(QStringLiteral("comparisonPage"));
    BackTabSheet->layout()->addWidget(comparisonPage);
    connect(comparisonPage, &ComparisonPage::loadLeftRequested, this, &TMainWin::LoadLeftFileBtnClick);
    connect(comparisonPage, &ComparisonPage::loadRightRequested, this, &TMainWin::LoadRightFileBtnClick);
    FormResize();
    return comparisonPage;
}

void TMainWin::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    File1 = bar->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    Help1 = bar->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));

    auto entry = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        menu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    New1 = entry(File1, "New1", QStringLiteral("New"), &TMainWin::New1Click);
    Open1 = entry(File1, "Open1", QStringLiteral("Open"), &TMainWin::OpenSBClick);
    OpenFolder1 = entry(File1, "OpenFolder1", QStringLiteral("Open Folder as History..."), &TMainWin::OpenFolder1Click);
    Save1 = entry(File1, "Save1", QStringLiteral("Save.."), &TMainWin::SaveSBClick);
    File1->addSeparator();
    SaveAs1 = entry(File1, "SaveAs1", QStringLiteral("Print Report.."), &TMainWin::PrintSBClick);
    PrintScreenDump1 = entry(File1, "PrintScreenDump1", QStringLiteral("Print Screen.."),
                             &TMainWin::PrintScreenDump1Click);
    File1->addSeparator();
    Exit1 = entry(File1, "Exit1", QStringLiteral("Exit"), &TMainWin::Exit1Click);
    Helpdialog1 = entry(Help1, "Helpdialog1", QStringLiteral("Help.."), &TMainWin::Helpdialog1Click);
    About1 = entry(Help1, "About1", QStringLiteral("About.."), &TMainWin::About1Click);
}

void TMainWin::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(29);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->toggleViewAction()->setEnabled(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // A button runs its command's QAction, the menu's own where the two are enabled alike; New
    // and Print Report have one of their own, as on the Comparison page only the button is off.
    auto button = [this](const char* name, const char* icon, const QString& hint, QAction* action) {
        action->setIcon(scalableIcon(QStringLiteral(":/icons/") + QLatin1String(icon)));
        action->setIconVisibleInMenu(false);
        action->setToolTip(hint);
        auto* sb = new QToolButton(ToolBar1);
        sb->setObjectName(QLatin1String(name));
        sb->setDefaultAction(action);
        sb->setAutoRaise(true);
        sb->setFixedSize(23, 22);
        sb->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(sb);
        return sb;
    };
    auto ownAction = [this](const char* name, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    NewSB = button("NewSB", "new.svg", QStringLiteral("New data file"), ownAction("NewSBAction", &TMainWin::New1Click));
    OpenSB = button("OpenSB", "open.svg", QStringLiteral("Open data file"), Open1);
    SaveSB = button("SaveSB", "save.svg", QStringLiteral("Save data to file"), Save1);
    PrintSB = button("PrintSB", "print.svg", QStringLiteral("Print data as report"),
                     ownAction("PrintSBAction", &TMainWin::PrintSBClick));
    PrintDumpSB = button("PrintDumpSB", "printscreen.svg", QStringLiteral("Print Screen"), PrintScreenDump1);
    HelpSB = button("HelpSB", "help.svg", QStringLiteral("Help"), Helpdialog1);
}

void TMainWin::createCompanions()
{
    // All three come together, once, however often they are asked for.
    if (m_results)
        return;
    m_results = new TResultsDlg;
    staleResults->setTrayResults(m_results);
    m_about = new TAboutBox;
    m_help = new THelpWindow;
    comparison();
    // Tray Results shows the active block this window had before it existed.
    m_results->showActiveBlock(normalPage->traysAcross(), normalPage->traysAlong());
}

TResultsDlg* TMainWin::trayResults()
{
    createCompanions();
    return m_results;
}

TAboutBox* TMainWin::aboutBox()
{
    createCompanions();
    return m_about;
}

THelpWindow* TMainWin::helpWindow()
{
    createCompanions();
    return m_help;
}

TResultsDlg* TMainWin::resultsDialog() const
{
    return m_results;
}

void TMainWin::setSplash(TSplashScreen* splash)
{
    m_splash = splash;
}

void TMainWin::Loaded()
{
    m_fileOpened = false;
    m_firstActivation = true;
}

bool TMainWin::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::WinIdChange && windowHandle())
        windowHandle()->installEventFilter(this);
    return QMainWindow::event(event);
}

void TMainWin::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
}

bool TMainWin::fitOuterSize()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        return false;
    if (size() == QSize(DesignOuterWidth, DesignOuterHeight) && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(DesignOuterWidth - frame.width(), DesignOuterHeight - frame.height());
    return true;
}

bool TMainWin::eventFilter(QObject* watched, QEvent* event)
{
    // The window manager's frame is usually known before the window is first exposed: sized then,
    // the window is laid out and painted once, at its final size, and does not jump.
    if (watched == windowHandle() && event->type() == QEvent::Expose && !m_outerSizeFixed && isVisible())
        m_outerSizeFixed = fitOuterSize();
    return QMainWindow::eventFilter(watched, event);
}

void TMainWin::FormActivate()
{
    if (!m_outerSizeFixed && isVisible()) {
        fitOuterSize();
        m_outerSizeFixed = true;
    }
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    if (m_splash) {
        if (const QScreen* screen = m_splash->screen())
            m_splash->move(screen->geometry().center() - m_splash->rect().center());
        // A welcome picture: it must not take the keyboard from the window the user types into.
        m_splash->setAttribute(Qt::WA_ShowWithoutActivating);
        m_splash->showWhenReady();
    }
}

void TMainWin::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainWin::FormResize()
{
    // The outer width, frame included, when the window system reports one.
    const int outerWidth = isVisible() ? frameGeometry().width() : width();
    if (comparisonPage)
        comparisonPage->FormResize(outerWidth);
}

void TMainWin::showStatus(const QString& text)
{
    StatusBar1->setText(text);
}

void TMainWin::ResultsBtnClick()
{
    if (TResultsDlg* results = trayResults())
        results->showCentredOn(this);
}

void TMainWin::HelpSBClick()
{
    helpWindow();
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void TMainWin::Helpdialog1Click()
{
    HelpSBClick();
}

void TMainWin::About1Click()
{
    aboutBox();
    if (!m_about->isVisible()) {
        if (const QScreen* screen = m_about->screen())
            m_about->move(screen->availableGeometry().center() - m_about->rect().center());
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void TMainWin::Exit1Click()
{
    close();
}

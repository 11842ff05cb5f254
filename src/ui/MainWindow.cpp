// TMainWin's frame: tool bar, menu, pages, status strip, start-up state, activation and resizing.
#include "MainWindow.h"

#include "About.h"
#include "ComparisonPage.h"
#include "FileCommands.h"
#include "HelpWin.h"
#include "LayoutFont.h"
#include "NormalPage.h"
#include "OutputCommands.h"
#include "ProgramSettings.h"
#include "ResultsDialog.h"
#include "ScalableIcon.h"
#include "Splash.h"
#include "VolumeBlock.h"
#include "StaleResults.h"
#include "TestDocument.h"
#include "WindowPlacement.h"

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
// Inside the design width whatever the window manager's frame.
constexpr int MinimumClientWidth = 992;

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

    m_document = new TestDocument(this);
    m_document->setObjectName(QStringLiteral("document"));
    normalPage = new NormalPage(FrontTabSheet);
    normalPage->setObjectName(QStringLiteral("normalPage"));
    normalPage->setDocument(m_document);
    auto* front = new QVBoxLayout(FrontTabSheet);
    front->setContentsMargins(0, 0, 0, 0);
    front->addWidget(normalPage);
    // Volumes copied to and pasted from a spreadsheet: the Edit menu, between File and Help.
    volumeBlock = normalPage->volumeBlock();
    Edit1 = volumeBlock->createEditMenu(menuBar(), Help1->menuAction());
    connect(volumeBlock, &VolumeBlock::statusChanged, this, &TMainWin::showStatus);
    connect(normalPage, &NormalPage::statusMessage, this, &TMainWin::showStatus);
    // The status strip says when the results no longer follow the inputs; only its own notice
    // goes when they do again, a message written since (a file read) stays.
    connect(normalPage->staleMark(), &StaleResults::markChanged, this, [this](bool stale) {
        if (stale)
            showStatus(m_staleNotice = normalPage->staleMark()->statusText());
        else if (StatusBar1->text() == m_staleNotice)
            StatusBar1->clear();
    });

    m_output = new OutputCommands(
        {this, m_document, normalPage, [this] { return PageControl1->currentWidget() == FrontTabSheet; },
         [this](const QString& text) { showStatus(text); }},
        this);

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
    // New, Open, Save and the questions before unsaved changes would be lost.
    m_files = new FileCommands({this, m_document, [this](const QString& text) { showStatus(text); }}, this);
    connect(m_files, &FileCommands::calculated, this, &TMainWin::calculated);
    connect(m_document, &TestDocument::modifiedChanged, this, &TMainWin::updateCaption);
    // The run times' target depth is the program's, not the test's: kept between runs.
    normalPage->setTargetDepth(settings::targetDepth());
    connect(normalPage, &NormalPage::targetDepthChanged, this, &TMainWin::targetDepthChanged);

    // Outer size 1000 x 760, centred (a Wayland compositor places it itself). The minimum fits a
    // 1280 x 720 screen with a panel: the Comparison page's groups need the width (the right pair
    // starts at 0.492 of it), and the Normal page scrolls below its height.
    keepOuterSize(this, QSize(DesignOuterWidth, DesignOuterHeight), QSize(MinimumClientWidth, 600));

    Loaded();
    updateCaption();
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
    connect(comparisonPage, &ComparisonPage::statusMessage, this, &TMainWin::showStatus);
    comparisonPage->setTargetDepth(normalPage->targetDepth());
    FormResize();
    return comparisonPage;
}

void TMainWin::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    File1 = bar->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Help1 = bar->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));

    auto entry = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        menu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    New1 = entry(File1, "New1", QStringLiteral("&New"), &TMainWin::New1Click);
    Open1 = entry(File1, "Open1", QStringLiteral("&Open"), &TMainWin::OpenSBClick);
    OpenFolder1 = entry(File1, "OpenFolder1", QStringLiteral("Open Fol&der as History..."), &TMainWin::OpenFolder1Click);
    Save1 = entry(File1, "Save1", QStringLiteral("&Save.."), &TMainWin::SaveSBClick);
    File1->addSeparator();
    SaveAs1 = entry(File1, "SaveAs1", QStringLiteral("&Print Report.."), &TMainWin::PrintSBClick);
    PrintScreenDump1 =
        entry(File1, "PrintScreenDump1", QStringLiteral("Print S&creen.."), &TMainWin::PrintScreenDump1Click);
    PrintFieldSheet1 = entry(File1, "PrintFieldSheet1", QStringLiteral("Print Fi&eld Sheet.."),
                             &TMainWin::PrintFieldSheet1Click);
    File1->addSeparator();
    ExportTrays1 = entry(File1, "ExportTrays1", QStringLiteral("Expor&t Trays.."), &TMainWin::ExportTrays1Click);
    File1->addSeparator();
    Exit1 = entry(File1, "Exit1", QStringLiteral("E&xit"), &TMainWin::Exit1Click);
    Helpdialog1 = entry(Help1, "Helpdialog1", QStringLiteral("&Help.."), &TMainWin::Helpdialog1Click);
    About1 = entry(Help1, "About1", QStringLiteral("&About.."), &TMainWin::About1Click);
    // The keys every desktop program answers to, shown beside the entries. The number fields
    // refuse Ctrl keys as characters, so these reach the window from them too.
    New1->setShortcut(QKeySequence::New);
    Open1->setShortcut(QKeySequence::Open);
    Save1->setShortcut(QKeySequence::Save);
    SaveAs1->setShortcut(QKeySequence::Print);
    Helpdialog1->setShortcut(QKeySequence::HelpContents);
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
    followInTrayResults();
    m_about = new TAboutBox;
    m_help = new THelpWindow;
    comparison();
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
    m_firstActivation = true;
}

bool TMainWin::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TMainWin::FormActivate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    if (m_splash) {
        centreOnScreen(m_splash, m_splash->screen(), false);
        entrustPlacement(m_splash, this);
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

void TMainWin::targetDepthChanged(int depthMm)
{
    settings::setTargetDepth(depthMm);
    if (comparisonPage)
        comparisonPage->setTargetDepth(depthMm);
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
        centreOnScreen(m_about, m_about->screen());
        entrustPlacement(m_about, this);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void TMainWin::PrintSBClick()
{
    m_output->printReport();
}

void TMainWin::PrintDumpSBClick()
{
    m_output->printScreen();
}

void TMainWin::PrintScreenDump1Click()
{
    m_output->printScreen();
}

void TMainWin::PrintFieldSheet1Click()
{
    m_output->printFieldSheet();
}

void TMainWin::ExportTrays1Click()
{
    m_output->exportTrays();
}

void TMainWin::Exit1Click()
{
    close();
}

// The ways a test leaves the program other than its own file: the printed report, the screen
// print, the field sheet and Export Trays. Each reads what it puts out from the document and the
// Normal page; the window runs them from its actions.
#include "OutputCommands.h"

#include "DistributionChart.h"

#include "Charts.h"
#include "MainWindow.h"
#include "ComparisonPage.h"
#include "Dialogs.h"
#include "GraphDrawing.h"
#include "NormalPage.h"
#include "ProgramSettings.h"
#include "NumberText.h"
#include "Evaluation.h"
#include "FieldSheet.h"
#include "Report.h"
#include "TestDocument.h"
#include "TestFile.h"
#include "TrayTable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <vector>

namespace {

// The printer of the window: one for both commands, so that the orientation one command set and
// the choices made in the dialog stay for the next.
class WindowPrinter : public QObject {
public:
    explicit WindowPrinter(QObject* parent) : QObject(parent), printer(QPrinter::HighResolution)
    {
        setObjectName(QStringLiteral("PrintDialog1"));
    }
    QPrinter printer;
};

WindowPrinter& windowPrinter(TMainWin& window)
{
    auto* holder = window.findChild<WindowPrinter*>(QStringLiteral("PrintDialog1"), Qt::FindDirectChildrenOnly);
    if (!holder) {
        holder = new WindowPrinter(&window);
        // Without a printer the dialog offers "Print to File (PDF)", ready to go.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            holder->printer.setOutputFormat(QPrinter::PdfFormat);
            // A printer's usual quarter inch, so that the window prints at its screen size.
            holder->printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        }
    }
    return *holder;
}

// A PDF file is suggested beside the opened test (else in Documents), named after it, so that
// the report of one test never silently replaces that of another.
void suggestFileName(WindowPrinter& holder, const TMainWin& window, const QString& kind)
{
    if (holder.printer.outputFormat() != QPrinter::PdfFormat)
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString base = QStringLiteral("Traywise");
    if (window.FileOpened() && !window.OpenedFileName().isEmpty()) {
        const QFileInfo opened(window.OpenedFileName());
        folder = opened.absolutePath();
        base = opened.completeBaseName();
    }
    holder.printer.setOutputFileName(QDir(folder).filePath(base + QLatin1Char(' ') + kind + QStringLiteral(".pdf")));
}

void reportFailure(TMainWin& window, const QString& what, const core::Error& error)
{
    Dialogs::current().showError(&window, QApplication::applicationDisplayName(),
                                 what + QStringLiteral(": ") + QString::fromStdString(error.message)
                                     + QLatin1Char('.'));
}

void redrawAndRaise(TMainWin& window)
{
    window.setEnabled(true);
    window.hide();
    window.show();
    window.raise();
}

// Under a window manager a change of window state is a request, answered some time later with the
// new size; the flag Qt keeps changes at once. Waits, handling no user input, until `answered`
// holds, or a moment passes without an answer.
template <class Answered>
void awaitWindowManager(Answered answered)
{
    QElapsedTimer waited;
    waited.start();
    QTimer tick;   // wakes the wait below when no event comes
    tick.start(10);
    while (!answered() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

// What the screen print changes on the window, put back however the print ends.
class ScreenPrintState {
public:
    ScreenPrintState(TMainWin& window, bool hideNormalButtons)
        : m_window(window),
          m_statusBar(window.findChild<QLabel*>(QStringLiteral("StatusBar1"))),
          m_toolBar(window.findChild<QToolBar*>(QStringLiteral("ToolBar1")))
    {
        m_state = window.windowState();
        m_enlarged = window.isVisible() && (m_state & (Qt::WindowMaximized | Qt::WindowFullScreen));
        m_enlargedSize = window.size();
        const QSize normalSize = window.normalGeometry().size();
        window.setWindowState(m_state & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        // The window is captured at its normal size, so that size must have arrived.
        if (m_enlarged && normalSize.isValid() && normalSize != m_enlargedSize)
            awaitWindowManager([&window, this] { return window.size() != m_enlargedSize; });

        m_windowPalette = window.palette();
        m_statusPalette = m_statusBar->palette();
        m_windowPaletteSet = window.testAttribute(Qt::WA_SetPalette);
        m_statusPaletteSet = m_statusBar->testAttribute(Qt::WA_SetPalette);
        m_statusFill = m_statusBar->autoFillBackground();
        const QColor paper = window.palette().color(QPalette::Base);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, paper);
        window.setPalette(palette);
        QPalette statusPalette = m_statusBar->palette();
        statusPalette.setColor(QPalette::Window, paper);
        m_statusBar->setPalette(statusPalette);
        m_statusBar->setAutoFillBackground(true);

        // The tool bar's space stays, empty, so that nothing moves up into it.
        m_toolBarPolicy = m_toolBar->sizePolicy();
        QSizePolicy keep = m_toolBarPolicy;
        keep.setRetainSizeWhenHidden(true);
        m_toolBar->setSizePolicy(keep);

        const auto named = [&window](const char* name) -> QWidget* {
            return window.findChild<QWidget*>(QString::fromLatin1(name));
        };
        std::vector<QWidget*> screenOnly{named("ElTrackBar"), named("RotTrackBar"), named("ElTrackBar2"),
                                         named("RotTrackBar2"), named("LoadLeftFileBtn"),
                                         named("LoadRightFileBtn"), m_toolBar, named("ResetSB"),
                                         named("ResetTwinGraphsSB")};
        if (hideNormalButtons)
            screenOnly.insert(screenOnly.end(), {named("ApplyBtn"), named("ResultsBtn"), named("ClearAllBtn")});
        for (QWidget* widget : screenOnly) {
            if (widget && !widget->isHidden()) {
                widget->hide();
                m_hidden.emplace_back(widget);
            }
        }
    }

    ~ScreenPrintState()
    {
        for (const QPointer<QWidget>& widget : m_hidden)
            if (widget)
                widget->show();
        m_toolBar->setSizePolicy(m_toolBarPolicy);
        m_statusBar->setAutoFillBackground(m_statusFill);
        // A palette that was only inherited goes back to being inherited, so it follows the system.
        m_statusBar->setPalette(m_statusPaletteSet ? m_statusPalette : QPalette());
        m_window.setPalette(m_windowPaletteSet ? m_windowPalette : QPalette());
        if (m_enlarged) {
            // Shown again first and enlarged once the window manager has it back: a window hidden
            // and shown while its maximising is pending comes back at its normal size, as the
            // window manager withdraws the state of a hidden window whenever it gets to it.
            redrawAndRaise(m_window);
            awaitWindowManager([this] { return m_window.windowHandle() && m_window.windowHandle()->isExposed(); });
            m_window.setWindowState(m_state);
            awaitWindowManager([this] { return m_window.size() == m_enlargedSize; });
        } else {
            m_window.setWindowState(m_state);
            redrawAndRaise(m_window);
        }
    }

    ScreenPrintState(const ScreenPrintState&) = delete;
    ScreenPrintState& operator=(const ScreenPrintState&) = delete;

private:
    TMainWin& m_window;
    QLabel* m_statusBar;
    QToolBar* m_toolBar;
    Qt::WindowStates m_state;
    bool m_enlarged = false;   // maximised or full screen, and shown
    QSize m_enlargedSize;
    QPalette m_windowPalette, m_statusPalette;
    bool m_windowPaletteSet = false, m_statusPaletteSet = false;
    bool m_statusFill = false;
    QSizePolicy m_toolBarPolicy;
    std::vector<QPointer<QWidget>> m_hidden;
};

// The window's client area as drawn: everything below the menu bar.
QImage clientAreaImage(TMainWin& window)
{
    int top = 0;
    if (QWidget* menu = window.menuWidget(); menu && menu->isVisible())
        top = menu->geometry().bottom() + 1;
    const QPixmap pixmap = window.grab(QRect(0, top, window.width(), window.height() - top));
    QImage image = pixmap.toImage();
    image.setDevicePixelRatio(1.0);
    return image;
}

// Prints the window as it looks, below the heading if there is one; the error says why the printer
// failed.
core::Expected<void> printScreenOnce(TMainWin& window, bool hideNormalButtons, const QString& heading)
{
    ScreenPrintState state(window, hideNormalButtons);
    // Let the window take its normal size and drop the hidden controls before it is seen.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    WindowPrinter& holder = windowPrinter(window);
    holder.printer.setPageOrientation(QPageLayout::Landscape);
    suggestFileName(holder, window, QStringLiteral("screen"));
    if (!Dialogs::current().choosePrinter(&window, holder.printer, PrintDialogRequest{}))
        return {};
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QImage image = clientAreaImage(window);
    const QScreen* screen = window.screen();
    const double dpr = window.devicePixelRatioF();
    const double dpiX = (screen ? screen->logicalDotsPerInchX() : 96.0) * dpr;
    const double dpiY = (screen ? screen->logicalDotsPerInchY() : 96.0) * dpr;
    return printWindowImage(holder.printer, image, dpiX, dpiY, heading);
}

void printScreen(TMainWin& window, bool hideNormalButtons, const QString& heading = QString())
{
    // The window is itself again before a failure is shown.
    if (const core::Expected<void> printed = printScreenOnce(window, hideNormalButtons, heading); !printed)
        reportFailure(window, QStringLiteral("The window could not be printed"), printed.error());
}

}  // namespace

OutputCommands::OutputCommands(const Context& context, QObject* parent) : QObject(parent), m_context(context)
{
}

OutputCommands::PrintedResults OutputCommands::resultsToPrint()
{
    TMainWin* window = m_context.window;
    if (m_context.document->resultsCurrent())
        return PrintedResults::Current;
    const int answer = Dialogs::current().choose(
        window, QApplication::applicationName(),
        QStringLiteral(
            "The results are out of date: the inputs have changed since the last Calculate All.\n\n"
            "Calculate them before printing, or print the results as they are shown?"),
        {QStringLiteral("Calculate and Print"), QStringLiteral("Print as Shown"), QStringLiteral("Cancel")},
        2);
    if (answer == 1)
        return PrintedResults::AsShown;
    if (answer != 0)
        return PrintedResults::Cancelled;
    if (!window->ApplyBtnClick())
        return PrintedResults::Cancelled;  // its error is shown already
    // A tray count still being typed holds the calculation back: nothing is printed then.
    if (!m_context.document->resultsCurrent()) {
        m_context.showStatus(QStringLiteral("Not printed: the results could not be brought up to date"));
        return PrintedResults::Cancelled;
    }
    return PrintedResults::Current;
}

void OutputCommands::printReport()
{
    TMainWin* window = m_context.window;
    // A page with no test of its own prints as it looks.
    if (!m_context.onNormalPage()) {
        ::printScreen(*window, false);
        return;
    }
    const PrintedResults results = resultsToPrint();
    if (results == PrintedResults::Cancelled)
        return;

    window->setEnabled(false);
    window->hide();
    WindowPrinter& holder = windowPrinter(*window);
    suggestFileName(holder, *window, QStringLiteral("report"));
    PrintDialogRequest pages;
    pages.toPage = pages.maxPage = ReportPageCount;
    const NormalPage* page = m_context.normalPage;
    if (Dialogs::current().choosePrinter(window, holder.printer, pages)) {
        holder.printer.setPageOrientation(QPageLayout::Portrait);
        const ContourChart* contour = page->contourChart();
        const SurfaceChart* surface = page->surfaceChart();
        GraphPainter drawGraph;
        if (m_context.document->test().graphType == 2) {
            const core::Distribution distribution = page->shownDistribution();
            const core::DistributionScale scale = core::distributionScale(core::rateSpan(distribution));
            const int countTop = DistributionPicture::countTopFor({&distribution}, scale);
            drawGraph = [distribution, scale, countTop](QPainter& painter, const QRect& rect) {
                drawDistributionGraph(painter, rect, distribution, scale, countTop);
            };
        } else if (m_context.document->test().graphType == 0)
            drawGraph = [contour](QPainter& painter, const QRect& rect) {
                drawContourGraph(painter, rect, contour->series());
            };
        else
            drawGraph = [surface](QPainter& painter, const QRect& rect) {
                drawSurfaceGraph(painter, rect, surface->series(), surface->view());
            };
        ReportContent content = page->reportContent();
        content.outOfDate = results == PrintedResults::AsShown;
        const core::Expected<void> printed = ::printReport(holder.printer, page->notesFont(), content, drawGraph);
        if (!printed)
            reportFailure(*window, QStringLiteral("The report could not be printed"), printed.error());
    }
    redrawAndRaise(*window);
}

void OutputCommands::printScreen()
{
    // The Comparison page's sides are evaluated as they are loaded; only the Normal page's results
    // can be out of date.
    const bool normal = m_context.onNormalPage();
    const PrintedResults results = normal ? resultsToPrint() : PrintedResults::Current;
    if (results == PrintedResults::Cancelled)
        return;
    ::printScreen(*m_context.window, normal, results == PrintedResults::AsShown ? outOfDateNotice() : QString());
}

void OutputCommands::printFieldSheet()
{
    TMainWin* window = m_context.window;
    WindowPrinter& holder = windowPrinter(*window);
    // Portrait to begin with, as the sheet is laid out; the dialog may still turn it.
    holder.printer.setPageOrientation(QPageLayout::Portrait);
    suggestFileName(holder, *window, QStringLiteral("field sheet"));
    if (!Dialogs::current().choosePrinter(window, holder.printer, PrintDialogRequest {}))
        return;
    const core::CatchTest& test = m_context.document->test();
    FieldSheetContent content;
    content.traysAcross = test.traysAcross;
    content.traysAlong = test.traysAlong;
    content.spacingAcross = test.spacingAcross;
    content.spacingAlong = test.spacingAlong;
    content.diameter = test.diameter;
    content.alongRows = settings::enterMovesAlongRows();
    content.units = settings::units();
    if (const core::Expected<void> printed =
            ::printFieldSheet(holder.printer, m_context.normalPage->notesFont(), content);
        !printed)
        reportFailure(*window, QStringLiteral("The field sheet could not be printed"), printed.error());
}

FileDialogRequest OutputCommands::exportDialogRequest() const
{
    // Beside the open test and named after it, as the printed report is; else the last export.
    QString offered = m_lastExportName;
    if (m_context.document->hasFile()) {
        const QFileInfo opened(m_context.document->fileName());
        offered =
            QDir(opened.absolutePath()).filePath(opened.completeBaseName() + QStringLiteral(" trays.csv"));
    } else if (offered.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
        offered = QDir(folder).filePath(QStringLiteral("Traywise trays.csv"));
    }
    return {QStringLiteral("Export Trays"), QStringLiteral("Comma-separated values"), QStringLiteral("*.csv"),
            QStringLiteral("csv"), offered};
}

void OutputCommands::exportTrays()
{
    TMainWin* window = m_context.window;
    TestDocument* document = m_context.document;
    // A spreadsheet file carries no out-of-date mark: the trays go out as the inputs stand now.
    if (!document->resultsCurrent() && !window->ApplyBtnClick())
        return;  // the calculation's error is shown already
    if (!document->resultsCurrent()) {
        m_context.showStatus(QStringLiteral("Not exported: the tray counts are still being typed"));
        return;
    }
    const QString fileName = Dialogs::current().saveFileName(window, exportDialogRequest());
    if (fileName.isEmpty())
        return;
    if (!mayReplaceFile(window, fileName))
        return;
    m_lastExportName = fileName;
    const core::Evaluation& evaluation = document->evaluation();
    const std::string csv = core::trayCsv(evaluation, settings::units());
    const core::Expected<void> written =
        writeFileWhole(fileName, QByteArray(csv.data(), qsizetype(csv.size())));
    if (!written) {
        const QString message = fileErrorText(fileName, written.error());
        m_context.showStatus(message);
        showGeneralError(window, message);
        return;
    }
    m_context.showStatus(QStringLiteral("Exported %1 trays to %2")
                             .arg(evaluation.trays.size() + evaluation.missingTrays.size())
                             .arg(shownFileName(fileName)));
}

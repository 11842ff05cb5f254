// Print Report and Print Screen from the main window.
#include "MainWindow.h"

#include "Charts.h"
#include "ComparisonPage.h"
#include "Dialogs.h"
#include "GraphDrawing.h"
#include "NumberText.h"
#include "Evaluation.h"
#include "Report.h"
#include "SpinEdit.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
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

void reportFailure(TMainWin& window, const QString& what, const QString& reason)
{
    Dialogs::current().showError(&window, QApplication::applicationDisplayName(),
                                 what + QStringLiteral(": ") + reason + QLatin1Char('.'));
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
    ScreenPrintState(TMainWin& window, bool hideNormalButtons) : m_window(window)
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
        m_statusPalette = window.StatusBar1->palette();
        m_windowPaletteSet = window.testAttribute(Qt::WA_SetPalette);
        m_statusPaletteSet = window.StatusBar1->testAttribute(Qt::WA_SetPalette);
        m_statusFill = window.StatusBar1->autoFillBackground();
        const QColor paper = window.palette().color(QPalette::Base);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, paper);
        window.setPalette(palette);
        QPalette statusPalette = window.StatusBar1->palette();
        statusPalette.setColor(QPalette::Window, paper);
        window.StatusBar1->setPalette(statusPalette);
        window.StatusBar1->setAutoFillBackground(true);

        // The tool bar's space stays, empty, so that nothing moves up into it.
        m_toolBarPolicy = window.ToolBar1->sizePolicy();
        QSizePolicy keep = m_toolBarPolicy;
        keep.setRetainSizeWhenHidden(true);
        window.ToolBar1->setSizePolicy(keep);

        ComparisonPage* page = window.comparisonPage;
        const auto named = [page](const char* name) -> QWidget* {
            return page ? page->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        };
        std::vector<QWidget*> screenOnly{window.ElTrackBar, window.RotTrackBar, named("ElTrackBar2"),
                                         named("RotTrackBar2"), named("LoadLeftFileBtn"),
                                         named("LoadRightFileBtn"), window.ToolBar1, window.ResetSB,
                                         named("ResetTwinGraphsSB")};
        if (hideNormalButtons)
            screenOnly.insert(screenOnly.end(), {window.ApplyBtn, window.ResultsBtn, window.ClearAllBtn});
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
        m_window.ToolBar1->setSizePolicy(m_toolBarPolicy);
        m_window.StatusBar1->setAutoFillBackground(m_statusFill);
        // A palette that was only inherited goes back to being inherited, so it follows the system.
        m_window.StatusBar1->setPalette(m_statusPaletteSet ? m_statusPalette : QPalette());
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

// Prints the window as it looks; false with a reason when the printer failed.
bool printScreenOnce(TMainWin& window, bool hideNormalButtons, QString* error)
{
    ScreenPrintState state(window, hideNormalButtons);
    // Let the window take its normal size and drop the hidden controls before it is seen.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    WindowPrinter& holder = windowPrinter(window);
    holder.printer.setPageOrientation(QPageLayout::Landscape);
    suggestFileName(holder, window, QStringLiteral("screen"));
    if (!Dialogs::current().choosePrinter(&window, holder.printer, PrintDialogRequest{}))
        return true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QImage image = clientAreaImage(window);
    const QScreen* screen = window.screen();
    const double dpr = window.devicePixelRatioF();
    const double dpiX = (screen ? screen->logicalDotsPerInchX() : 96.0) * dpr;
    const double dpiY = (screen ? screen->logicalDotsPerInchY() : 96.0) * dpr;
    return printWindowImage(holder.printer, image, dpiX, dpiY, error);
}

void printScreen(TMainWin& window, bool hideNormalButtons)
{
    QString error;
    // The window is itself again before a failure is shown.
    if (!printScreenOnce(window, hideNormalButtons, &error))
        reportFailure(window, QStringLiteral("The window could not be printed"), error);
}

// The snapshot of the Normal page with the indicator texts as the results panel shows them.
ReportContent reportContent(const TMainWin& window)
{
    const core::CatchTest test = window.currentTest();
    ReportContent content;
    content.nursery = QString::fromStdString(test.nursery);
    content.block = QString::fromStdString(test.block);
    content.date = QDate(test.date.year, test.date.month, test.date.day);
    content.mar = window.MARLab->text();
    content.cu = window.CULab->text();
    content.scMin = window.SCLab->text();
    content.sc5 = window.SC5Lab->text();
    content.duLq = window.DULab->text();
    content.diameter = test.diameter;
    content.runTime = test.runTime;
    content.traysAcross = test.traysAcross;
    content.spacingAcross = test.spacingAcross;
    content.traysAlong = test.traysAlong;
    content.spacingAlong = test.spacingAlong;
    for (const std::string& line : test.notes)
        content.noteLines << QString::fromStdString(line);
    return content;
}

}  // namespace

void TMainWin::PrintSBClick()
{
    if (PageControl1->currentWidget() == BackTabSheet) {
        printScreen(*this, false);
        return;
    }

    setEnabled(false);
    hide();
    WindowPrinter& holder = windowPrinter(*this);
    suggestFileName(holder, *this, QStringLiteral("report"));
    if (Dialogs::current().choosePrinter(this, holder.printer, PrintDialogRequest{})) {
        holder.printer.setPageOrientation(QPageLayout::Portrait);
        const ContourChart* contour = Chart1;
        const SurfaceChart* surface = Chart2;
        GraphPainter drawGraph;
        if (graphTypeIndex() == 0)
            drawGraph = [contour](QPainter& painter, const QRect& rect) {
                drawContourGraph(painter, rect, contour->series());
            };
        else
            drawGraph = [surface](QPainter& painter, const QRect& rect) {
                drawSurfaceGraph(painter, rect, surface->series(), surface->view());
            };
        QString error;
        if (!printReport(holder.printer, CommentsMemo->font(), reportContent(*this), drawGraph, &error))
            reportFailure(*this, QStringLiteral("The report could not be printed"), error);
    }
    redrawAndRaise(*this);
}

void TMainWin::PrintDumpSBClick()
{
    PrintScreenDump1Click();
}

void TMainWin::PrintScreenDump1Click()
{
    printScreen(*this, PageControl1->currentWidget() == FrontTabSheet);
}

// Placing the program's windows, or leaving it to a compositor that places them itself.
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

bool windowPositionsHonoured()
{
    // Qt 6.4 tells this through no public interface; the Wayland platform's names all start alike
    // ("wayland", "wayland-egl", "wayland-brcm").
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void centreOnScreen(QWidget* window, const QScreen* screen, bool available)
{
    if (!window || !screen || !windowPositionsHonoured())
        return;
    const QRect area = available ? screen->availableGeometry() : screen->geometry();
    window->move(area.center() - window->rect().center());
}

void entrustPlacement(QWidget* window, const QWidget* over)
{
    if (!window || !over || windowPositionsHonoured())
        return;
    QWindow* parent = over->window()->windowHandle();
    if (!parent)
        return;  // not shown yet: nothing to place over
    window->winId();  // a top-level window's platform window, made now rather than at show()
    window->windowHandle()->setTransientParent(parent);
}

namespace {

// Watches the window and its native window until the frame is known, sizes it once, and goes.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, const QSize& design) : QObject(window), m_window(window), m_design(design)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::WinIdChange && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        // Exposed: usually the frame is known and nothing is painted yet. Activated: the latest
        // moment, for a window manager that tells the frame late.
        const bool exposed = watched == m_window->windowHandle() && event->type() == QEvent::Expose;
        const bool activated = watched == m_window && event->type() == QEvent::WindowActivate;
        if ((exposed || activated) && m_window->isVisible() && (fit() || activated))
            deleteLater();
        return false;
    }

private:
    // Whether the frame was known.
    bool fit()
    {
        const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
        if (frame.isEmpty())
            return false;
        if (m_window->size() == m_design
            && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            const QRect available = m_window->screen() ? m_window->screen()->availableGeometry() : QRect();
            const QSize outer = available.isEmpty() ? m_design : m_design.boundedTo(available.size());
            m_window->resize((outer - frame).expandedTo(m_window->minimumSize()));
            if (outer != m_design)
                m_window->move(available.left() + (available.width() - outer.width()) / 2, available.top());
        }
        return true;
    }

    QWidget* m_window;
    QSize m_design;
};

}  // namespace

void keepOuterSize(QWidget* window, const QSize& designOuter, const QSize& minimumClient)
{
    window->setMinimumSize(minimumClient);
    window->resize(designOuter);
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && windowPositionsHonoured())
        window->move(screen->availableGeometry().center() - QPoint(designOuter.width() / 2, designOuter.height() / 2));
    new OuterSizeKeeper(window, designOuter);
}

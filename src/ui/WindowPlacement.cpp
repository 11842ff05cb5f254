// Placing the program's windows, or leaving it to a compositor that places them itself.
#include "WindowPlacement.h"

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

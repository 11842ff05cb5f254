// What the window system leaves to the program, for tests whose subject depends on it.
#pragma once

#include <QGuiApplication>

// On Wayland the compositor decides which window is active and has the keyboard; a headless one,
// which has no keyboard, activates none. Tests of activation and keyboard focus run offscreen and
// on X11; tests/wayland checks what the compositor decided instead.
inline bool compositorDecidesActivation()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

#define SKIP_WHERE_THE_COMPOSITOR_DECIDES_ACTIVATION()                                                       \
    do {                                                                                                     \
        if (compositorDecidesActivation())                                                                   \
            QSKIP("the compositor decides activation and keyboard focus here (tested offscreen, on X11)");   \
    } while (false)

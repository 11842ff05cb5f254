// Where the program's own windows go: placed by the program where the window system lets it, by
// the compositor on Wayland, which takes no positions from a program.
#pragma once

class QScreen;
class QSize;
class QWidget;

// Whether a position the program gives a top-level window is where the window appears. On
// Wayland the compositor places every window itself: a position asked for there is ignored, and
// the one Qt then reports is made up.
bool windowPositionsHonoured();

// Centres the window on the screen's area (`available`: without panels and docks) where the
// window system takes positions; elsewhere the compositor places it.
void centreOnScreen(QWidget* window, const QScreen* screen, bool available = true);

// Where the window system takes no positions: makes `over` the window's transient parent, which
// a compositor goes by to place the window over that one and keep it in front of it. Elsewhere
// nothing: there the program places its windows itself.
void entrustPlacement(QWidget* window, const QWidget* over);

// Gives the window its design size as the user sees it, frame included, and a minimum size of its
// client area; centres it where the window system takes positions. The window manager's frame is
// known only once the window is mapped: the size is corrected then, before the first paint where
// the frame is known by then, so the window does not jump. A window on a screen too small for the
// design size takes what there is, down to its minimum, and stays on the screen.
void keepOuterSize(QWidget* window, const QSize& designOuter, const QSize& minimumClient);

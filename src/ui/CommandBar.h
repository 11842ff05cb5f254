// The main window's tool bar as the program lays it out: fixed in place, small icons, a button per
// command that runs the command's QAction.
#pragma once

class QAction;
class QMainWindow;
class QString;
class QToolBar;
class QToolButton;

// The tool bar, fixed at the top of the window, with no menu of its own.
QToolBar* addCommandBar(QMainWindow* window, const char* name);
// A button that runs `action` and shows its picture (":/icons/<icon>") and `hint`.
QToolButton* addCommandButton(QToolBar* bar, const char* name, const char* icon, const QString& hint, QAction* action);

// The tool bar and its buttons.
#include "CommandBar.h"

#include "ScalableIcon.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

QToolBar* addCommandBar(QMainWindow* window, const char* name)
{
    auto* bar = new QToolBar(window);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(29);
    bar->setIconSize(QSize(16, 16));
    // This action would hide the bar if a menu offered it; disabled, it cannot.
    bar->toggleViewAction()->setEnabled(false);
    // Unlike NoContextMenu, this does not hand the right click on to the window.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

QToolButton* addCommandButton(QToolBar* bar, const char* name, const char* icon, const QString& hint, QAction* action)
{
    action->setIcon(scalableIcon(QStringLiteral(":/icons/") + QLatin1String(icon)));
    // The picture belongs to the action, so a menu holding the same action would show it too.
    action->setIconVisibleInMenu(false);
    action->setToolTip(hint);
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFixedSize(23, 22);
    // A click leaves the keyboard focus in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

#include "HelpWin.h"

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Cordale Traywise Help"));
    resize(779, 553);
}

void THelpWindow::Invisiblise() {}

void THelpWindow::ListBox1Click() {}

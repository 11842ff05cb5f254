// The main window's side of the Comparison page: loading a side and restoring the Normal page.
#include "MainWindow.h"

void TMainWin::PageControl1Change() {}

void TMainWin::LoadLeftFileBtnClick() {}

void TMainWin::LoadRightFileBtnClick() {}

void TMainWin::loadSide(bool) {}

void TMainWin::RefreshLeftPanel() {}

void TMainWin::RefreshRightPanel() {}

void TMainWin::AlignMaximums() {}

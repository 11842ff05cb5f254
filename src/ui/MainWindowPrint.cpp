// Print Report and Print Screen from the main window.
#include "MainWindow.h"

void TMainWin::PrintSBClick() {}

void TMainWin::PrintDumpSBClick()
{
    PrintScreenDump1Click();
}

void TMainWin::PrintScreenDump1Click() {}

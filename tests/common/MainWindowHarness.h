// Builds the program's windows for a window test, with scripted dialogs, and small helpers to
// fill the Normal page the way a user or a file would.
#pragma once

#include "MainWindow.h"
#include "RecoveryFile.h"
#include "TestDataFolder.h"
#include "Controls.h"
#include "Splash.h"
#include "ResultsDialog.h"
#include "ScriptedDialogs.h"
#include "SpinEdit.h"
#include "TextEdit.h"
#include "TraywiseApp.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <memory>

struct TestDataFolder {
    TestDataFolder() { useOwnDataFolder(); }
};

struct MainWindowHarness {
    TestDataFolder data;
    ScriptedDialogs dialogs;   // installed before any window exists
    TraywiseApp app;
    TMainWin* w = app.MainWin();
    TResultsDlg* results = app.ResultsDlg();

    // Shows the main window and makes it the active one. Offscreen, the splash that its first
    // activation shows takes the activation, so the splash is hidden again first.
    bool showActive()
    {
        w->show();
        QWidget* splash = app.SplashScreen();
        if (!QTest::qWaitFor([splash] { return splash->isVisible(); }, 2000))
            return false;
        splash->hide();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    void setCounts(int across, int along)
    {
        control<SpinEdit>(w, "NumTraysAcrossSE")->setValue(across);
        control<SpinEdit>(w, "NumTraysAlongSE")->setValue(along);
    }
    void setSampling(int diameter, int runTime)
    {
        control<SpinEdit>(w, "DiameterSE")->setValue(diameter);
        control<SpinEdit>(w, "RunTimeSE")->setValue(runTime);
    }
    // Volume of field k (1..144).
    void setVolume(int k, double ml) { trayField(w, k - 1)->setValue(ml); }
    // Every field of the top-left block of along x across trays gets volume(row, column).
    template <class F>
    void fillBlock(int across, int along, F volume)
    {
        for (int row = 0; row < along; ++row)
            for (int column = 0; column < across; ++column)
                setVolume(core::fieldNumber(row, column), volume(row, column));
    }
    QStringList indicators() const
    {
        return {control<QLabel>(w, "MARLab")->text(), control<QLabel>(w, "CULab")->text(), control<QLabel>(w, "SCLab")->text(), control<QLabel>(w, "SC5Lab")->text()};
    }
    // Puts a text into the results labels that Calculate All would overwrite.
    void markResults() const
    {
        for (QLabel* label : {control<QLabel>(w, "MARLab"), control<QLabel>(w, "CULab"), control<QLabel>(w, "SCLab"), control<QLabel>(w, "SC5Lab")})
            label->setText(QStringLiteral("unchanged"));
    }
    bool recalculated() const { return control<QLabel>(w, "MARLab")->text() != QLatin1String("unchanged"); }
};

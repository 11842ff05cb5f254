// TMainWin: the main window. It hosts the Normal page (the current test's controls) and the
// Comparison page, the menu and tool bar with one QAction per command, and the status strip.
// Calculate All: the Normal page asks (calculateRequested), ApplyBtnClick evaluates the page's
// snapshot in core, and the page shows the result; Tray Results gets every tray's rate.
#pragma once

#include "CatchTest.h"
#include "Dialogs.h"
#include "Expected.h"
#include "TestFileSink.h"
#include "Uniformity.h"
#include "VolumeGrid.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

class ComparisonPage;
class NormalPage;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class StaleResults;
class TAboutBox;
class THelpWindow;
class TResultsDlg;
class TSplashScreen;
class VolumeBlock;

class TMainWin final : public QMainWindow, private TestFileSink {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);
    ~TMainWin() override;

    // The other windows, created after this one; they live as long as the program. They come
    // after the first paint, or as soon as a command here needs one (see companionsWanted).
    void setCompanions(TResultsDlg* results, TAboutBox* about, THelpWindow* help);
    // Shown on the first activation of this window.
    void setSplash(TSplashScreen* splash);
    TResultsDlg* resultsDialog() const;
    // The Comparison page. It is not seen before the user turns to it, so it is built after the
    // first paint, or on its first use if that comes sooner.
    ComparisonPage* comparison();

signals:
    // A command needs Tray Results, About or Help before they have been given (setCompanions).
    void companionsWanted();

public:
    // Shared work of the handlers.
    void StoreRateDataToArray();
    void EnableAll();
    void DisableAlong();
    void DisableAcross();
    // Reads a test file into the Normal page, then Calculate All; fails when that calculation failed.
    core::Expected<void> LoadFile(const QString& fileName);
    void RefreshLeftPanel();
    void RefreshRightPanel();
    void AlignMaximums();

    QString OpenedFileName() const { return m_openedFileName; }
    // The open dialog as Open and the comparison's Load File buttons show it (the name last chosen).
    FileDialogRequest openDialogRequest() const;
    void rememberOpenName(const QString& fileName) { m_lastOpenName = fileName; }
    FileDialogRequest saveDialogRequest() const;
    bool FileOpened() const { return m_fileOpened; }
    const core::VolumeGrid& volumeGrid() const { return m_volumeGrid; }

    // Selected "Graph type" item: 0 contour, 1 3-D, -1 none.
    int graphTypeIndex() const;
    void setGraphTypeIndex(int index);

    // The notes as the memo shows them: one entry per displayed (wrapped) line.
    QStringList displayedNoteLines() const;

    // Snapshot of the Normal page's record for the calculation and the writer.
    core::CatchTest currentTest() const;

    // Test files named when the program was started: one is opened as Open would open it, two
    // are loaded into the Comparison page's left and right sides.
    void openFromCommandLine(const QStringList& fileNames);

public slots:
    // Calculate All; fails when it stopped on an error (already shown in the general error box).
    core::Expected<void> ApplyBtnClick();
    void ResultsBtnClick();
    void NumTraysAlongSEChange();

    void New1Click();
    void OpenSBClick();
    void SaveSBClick();
    void PrintSBClick();
    void PrintDumpSBClick();
    void PrintScreenDump1Click();
    void HelpSBClick();
    void Helpdialog1Click();
    void About1Click();
    void Exit1Click();

    void PageControl1Change();
    void LoadLeftFileBtnClick();
    void LoadRightFileBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Loaded();
    void FormActivate();
    // Makes the outer size the design size once the window manager's frame is known; true when
    // it was known.
    bool fitOuterSize();
    void FormResize();
    void buildMenu();
    void buildToolBar();
    void loadSide(bool left);
    void loadSideFile(bool left, const QString& fileName);
    void openFile(const QString& fileName);
    void setFileCommandsEnabled(bool enabled);
    // The companion windows, asked for first where they have not been given yet; null for a main
    // window on its own.
    TResultsDlg* trayResults();
    void wantCompanions();

    // TestFileSink: each value goes into its control at once, so its change reaction runs.
    core::Expected<void> setNursery(const QString& text) override;
    core::Expected<void> setBlock(const QString& text) override;
    core::Expected<void> setDate(const QDateTime& dateTime) override;
    core::Expected<void> setDiameter(int mm) override;
    core::Expected<void> setSpacingAcross(int cm) override;
    core::Expected<void> setSpacingAlong(int cm) override;
    core::Expected<void> setTraysAcross(int count) override;
    core::Expected<void> setTraysAlong(int count) override;
    core::Expected<void> setRunTime(int minutes) override;
    core::Expected<void> setVolume(int field, double ml) override;
    core::Expected<void> setGraphType(int index) override;
    core::Expected<void> clearNotes() override;
    core::Expected<void> appendNote(const QString& line) override;

    // Runs a change that may recalculate; the calculation's error when it failed.
    template <class Change>
    core::Expected<void> applyWatched(Change change);
    void showStatus(const QString& text);

    // Controls, named as their objectName.
    QToolBar* ToolBar1 = nullptr;
    QToolButton *NewSB = nullptr, *OpenSB = nullptr, *SaveSB = nullptr, *PrintSB = nullptr,
                *PrintDumpSB = nullptr, *HelpSB = nullptr;
    QMenu *File1 = nullptr, *Edit1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr,
            *PrintScreenDump1 = nullptr, *Exit1 = nullptr, *Helpdialog1 = nullptr, *About1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *FrontTabSheet = nullptr, *BackTabSheet = nullptr;
    QLabel* StatusBar1 = nullptr;

    NormalPage* normalPage = nullptr;
    ComparisonPage* comparisonPage = nullptr;   // null until comparison() builds it
    VolumeBlock* volumeBlock = nullptr;   // Copy Volumes, Paste Volumes, Undo Paste
    // Greys the results while they do not follow the inputs (see StaleResults.h).
    StaleResults* staleResults = nullptr;

    // Guarded: the windows may go first when the program ends.
    QPointer<TResultsDlg> m_results;
    QPointer<TAboutBox> m_about;
    QPointer<THelpWindow> m_help;

    core::VolumeGrid m_volumeGrid{};
    QString m_openedFileName;
    bool m_fileOpened = false;
    bool m_firstActivation = true;
    QString m_lastOpenName;
    QString m_lastSaveName;

    QPointer<TSplashScreen> m_splash;
    // The failure of the last Calculate All that failed; a change reaction reaches Calculate All
    // through a signal, which drops its result, so the reader's sink looks here.
    std::optional<core::Error> m_calcFailure;
    bool m_reading = false;        // a test file is being read into the controls
    bool m_outerSizeFixed = false;
};

// TMainWin: the main window. It hosts the Normal page (the current test's controls), the
// Comparison page and the History page, the menu and tool bar with one QAction per command, and the status strip.
// Calculate All: the Normal page asks (calculateRequested), ApplyBtnClick evaluates the page's
// snapshot in core, and the page shows the result; Tray Results gets every tray's rate.
#pragma once

#include "CatchTest.h"
#include "Dialogs.h"
#include "Expected.h"
#include "RecoveryFile.h"
#include "Uniformity.h"
#include "VolumeGrid.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

class ComparisonPage;
class HistoryPage;
class NormalPage;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTimer;
struct DateReadings;
class StaleResults;
class TAboutBox;
class THelpWindow;
class TResultsDlg;
class TSplashScreen;
class VolumeBlock;

class TMainWin final : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);
    ~TMainWin() override;

    // Tray Results, About and Help, made in this order once, with the Comparison page: after the
    // first paint, or as soon as a command here needs one. They live as long as this window.
    void createCompanions();
    bool companionsCreated() const { return m_results != nullptr; }
    TResultsDlg* trayResults();
    TAboutBox* aboutBox();
    THelpWindow* helpWindow();
    // Shown on the first activation of this window.
    void setSplash(TSplashScreen* splash);
    TResultsDlg* resultsDialog() const;
    // The Comparison page. It is not seen before the user turns to it, so it is built after the
    // first paint, or on its first use if that comes sooner.
    ComparisonPage* comparison();
    // The History page, built when first needed (turning to it, a folder to read).
    HistoryPage* history();

signals:
    // A Calculate All ran to its end and the results follow the inputs.
    void calculated();

public:
    // Shared work of the handlers.
    void StoreRateDataToArray();
    void EnableAll();
    void DisableAlong();
    void DisableAcross();
    // Reads a test file into a record, the Normal page takes it, then one Calculate All; fails when
    // that calculation failed.
    core::Expected<void> LoadFile(const QString& fileName);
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
    // are loaded into the Comparison page's left and right sides; a folder is read as a history.
    void openFromCommandLine(const QStringList& fileNames);

    // Whether the test on the Normal page has changes that are not saved.
    bool isModified() const;
    // Asks "Save changes to ...?" when there are unsaved changes; false when the user cancelled
    // (or the save failed), so the command that asked must not go on.
    bool maybeSaveChanges();
    // At start: offers the unsaved work a program that is gone left behind (Restore / Discard).
    void offerRecovery();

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
    void PrintFieldSheet1Click();
    void ExportTrays1Click();
    void HelpSBClick();
    void Helpdialog1Click();
    void About1Click();
    void Exit1Click();

    void PageControl1Change();
    void LoadLeftFileBtnClick();
    void LoadRightFileBtnClick();
    void OpenFolder1Click();

signals:
    // The window was closed (the program ends with it).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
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
    // Both sides of the Comparison page, the status strip telling how each went.
    void loadBothSides(const QString& leftFile, const QString& rightFile);
    // The History page shown with the folder's tests.
    void showHistory(const QString& folder);
    void historyShown();
    void openHistoryTest(const QString& fileName);
    void compareHistoryTests(const QString& leftFile, const QString& rightFile);
    void openFile(const QString& fileName);
    // The save dialog, the question before replacing another file, then the write; true when saved.
    bool saveTest();
    // The test as it now stands counts as saved (or, with `modified`, as not saved).
    void markSaved(bool modified = false);
    // Queued after an edit: the caption's mark and the recovery file follow the test.
    void testEdited();
    void updateModified();
    void keepRecovery();
    // Before the Normal page's results are printed: whether they follow the inputs, and when they
    // do not, the user's choice to calculate first (Calculate All runs here) or to print them as
    // shown; Cancelled also when that calculation failed.
    enum class PrintedResults { Current, AsShown, Cancelled };
    PrintedResults resultsToPrint();
    // The run times' target depth: kept with the program's settings, followed by the Comparison page.
    void targetDepthChanged(int depthMm);
    FileDialogRequest exportDialogRequest() const;
    void updateCaption();
    // Asks which of the two readings of a date line is meant; none when the user cancelled.
    std::optional<core::DateTime> chooseDate(const QString& fileName, const DateReadings& readings);
    void setFileCommandsEnabled(bool enabled);
    // The active block shown on the Normal page and in Tray Results alike.
    void applyGridRule();
    void showStatus(const QString& text);

    // Controls, named as their objectName.
    QToolBar* ToolBar1 = nullptr;
    QToolButton *NewSB = nullptr, *OpenSB = nullptr, *SaveSB = nullptr, *PrintSB = nullptr,
                *PrintDumpSB = nullptr, *HelpSB = nullptr;
    QMenu *File1 = nullptr, *Edit1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *OpenFolder1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr,
            *PrintScreenDump1 = nullptr, *Exit1 = nullptr, *Helpdialog1 = nullptr, *About1 = nullptr;
    QAction *PrintFieldSheet1 = nullptr, *ExportTrays1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *FrontTabSheet = nullptr, *BackTabSheet = nullptr, *HistoryTabSheet = nullptr;
    QLabel* StatusBar1 = nullptr;

    NormalPage* normalPage = nullptr;
    ComparisonPage* comparisonPage = nullptr;   // null until comparison() builds it
    HistoryPage* historyPage = nullptr;   // null until history() builds it
    VolumeBlock* volumeBlock = nullptr;   // Undo, Redo, Copy Volumes, Paste Volumes
    // Greys the results while they do not follow the inputs (see StaleResults.h).
    StaleResults* staleResults = nullptr;

    // Top-level windows of their own, owned here; null until createCompanions().
    TResultsDlg* m_results = nullptr;
    TAboutBox* m_about = nullptr;
    THelpWindow* m_help = nullptr;

    core::VolumeGrid m_volumeGrid{};
    QString m_openedFileName;
    bool m_fileOpened = false;
    bool m_firstActivation = true;
    QString m_lastOpenName;
    QString m_lastSaveName;
    QString m_lastExportName;

    QPointer<TSplashScreen> m_splash;
    bool m_outerSizeFixed = false;

    // What was last saved or opened, to tell unsaved changes; m_forceModified for a test that
    // matches no file (restored work, a file read only in part).
    core::CatchTest m_savedSnapshot;
    bool m_forceModified = false;
    bool m_modifiedCheckQueued = false;
    RecoveryFile m_recovery;
    QTimer* m_recoveryTimer = nullptr;
};

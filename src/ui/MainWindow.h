// TMainWin: the main window. It owns the test being edited (a TestDocument) and hosts its views:
// the Normal page and Tray Results; beside them the Comparison and History pages, the menu and
// tool bar with one QAction per command, and the status strip.
// Calculate All: the Normal page asks (calculateRequested), ApplyBtnClick has the document work
// out its results, and every view of the document follows its resultsChanged signal.
#pragma once

#include "CatchTest.h"
#include "Dialogs.h"
#include "Expected.h"
#include "FileCommands.h"
#include "TestDocument.h"

#include <QMainWindow>
#include <QPointer>

class CompanionWindows;
class ComparisonPage;
class HistoryPage;
class NormalPage;
class OutputCommands;
class PreferencesDialog;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
struct FolderTest;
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
    bool companionsCreated() const;
    TResultsDlg* trayResults();
    CompanionWindows* companions() const { return m_companions; }
    // Shown on the first activation of this window.
    void setSplash(TSplashScreen* splash);
    TResultsDlg* resultsDialog() const;
    // The Comparison page. It is not seen before the user turns to it, so it is built after the
    // first paint, or on its first use if that comes sooner.
    ComparisonPage* comparison();
    // The History page, built when first needed (turning to it, a folder to read).
    HistoryPage* history();

    // Reads a test file into the document in one step; fails when the file was not opened or the
    // test cannot be calculated (shown to the user already).
    core::Expected<void> LoadFile(const QString& fileName);

    // The test being edited.
    TestDocument* document() const { return m_document; }
    // The file the test came from or was saved to, and whether there is one.
    QString OpenedFileName() const { return m_document->fileName(); }
    bool FileOpened() const { return m_document->hasFile(); }
    // The open dialog as Open and the comparison's Load File buttons show it (the name last chosen).
    FileDialogRequest openDialogRequest() const { return m_files->openDialogRequest(); }
    void rememberOpenName(const QString& fileName) { m_files->rememberOpenName(fileName); }
    FileDialogRequest saveDialogRequest() const { return m_files->saveDialogRequest(); }

    // Selected "Graph type" item: 0 contour, 1 3-D, -1 none.
    int graphTypeIndex() const;
    void setGraphTypeIndex(int index);

    // The notes as the memo shows them: one entry per displayed (wrapped) line.
    QStringList displayedNoteLines() const;

    // The test as a file holds it.
    core::CatchTest currentTest() const { return m_document->testForFile(); }

    // Test files named when the program was started: one is opened as Open would open it, two
    // are loaded into the Comparison page's left and right sides; a folder is read as a history.
    void openFromCommandLine(const QStringList& fileNames);

    // Whether the test on the Normal page has changes that are not saved.
    bool isModified() const { return m_document->isModified(); }
    // Asks "Save changes to ...?" when there are unsaved changes; false when the user cancelled
    // (or the save failed), so the command that asked must not go on.
    bool maybeSaveChanges() { return m_files->maybeSaveChanges(); }
    // At start: offers the unsaved work a program that is gone left behind (Restore / Discard).
    void offerRecovery() { m_files->offerRecovery(); }

public slots:
    // Calculate All; fails when it stopped on an error (already shown in the general error box).
    core::Expected<void> ApplyBtnClick();
    void ResultsBtnClick();

    void New1Click();
    void OpenSBClick();
    void SaveSBClick();
    void SaveTestAs1Click();
    void PrintSBClick();
    void PrintDumpSBClick();
    void PrintScreenDump1Click();
    void PrintFieldSheet1Click();
    void ExportTrays1Click();
    void HelpSBClick();
    void Helpdialog1Click();
    void About1Click();
    void Preferences1Click();
    void Exit1Click();

    void PageControl1Change();
    void LoadLeftFileBtnClick();
    void LoadRightFileBtnClick();
    void OpenFolder1Click();

signals:
    // A Calculate All ran to its end and the results follow the inputs.
    void calculated();
    // The window was closed (the program ends with it).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormActivate();
    void buildMenu();
    void buildToolBar();
    void loadSideFile(bool left, const QString& fileName);
    // The History page shown with the folder's tests.
    void showHistory(const QString& folder);
    void historyShown();
    void openHistoryTest(const FolderTest& test);
    void compareHistoryTests(const FolderTest& left, const FolderTest& right);
    // Open of a named file; true when it was opened.
    bool openFile(const QString& fileName);
    // The caption names the test's file, marked while it has unsaved changes.
    void updateCaption();
    // The run times' target depth: kept with the program's settings, followed by the Comparison page.
    void targetDepthChanged(int depthMm);
    void setFileCommandsEnabled(bool enabled);
    void showStatus(const QString& text);
    // After Preferences' OK: the views that show a preference follow it.
    void preferencesApplied();

    // Controls, named as their objectName.
    QToolBar* ToolBar1 = nullptr;
    QToolButton *NewSB = nullptr, *OpenSB = nullptr, *SaveSB = nullptr, *PrintSB = nullptr,
                *PrintDumpSB = nullptr, *HelpSB = nullptr;
    QMenu *File1 = nullptr, *Edit1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *OpenFolder1 = nullptr, *Save1 = nullptr, *SaveTestAs1 = nullptr,
            *SaveAs1 = nullptr,   // Print Report.., by its old name
            *PrintScreenDump1 = nullptr, *Exit1 = nullptr, *Helpdialog1 = nullptr, *About1 = nullptr;
    QAction *PrintFieldSheet1 = nullptr, *ExportTrays1 = nullptr, *Calculate1 = nullptr, *Preferences1 = nullptr;
    PreferencesDialog* m_preferences = nullptr;   // made when first opened
    QTabWidget* PageControl1 = nullptr;
    QWidget *FrontTabSheet = nullptr, *BackTabSheet = nullptr, *HistoryTabSheet = nullptr;
    QLabel* StatusBar1 = nullptr;

    NormalPage* normalPage = nullptr;
    ComparisonPage* comparisonPage = nullptr;   // null until comparison() builds it
    HistoryPage* historyPage = nullptr;   // null until history() builds it
    VolumeBlock* volumeBlock = nullptr;   // Undo, Redo, Copy Volumes, Paste Volumes
    QWidget* m_shownPage = nullptr;   // the page shown before the one turned to
    QString m_staleNotice;   // what the out-of-date mark last said in the status strip

    CompanionWindows* m_companions = nullptr;   // Tray Results, About, Help

    TestDocument* m_document = nullptr;
    bool m_firstActivation = true;
    OutputCommands* m_output = nullptr;   // the report, screen print, field sheet and export

    QPointer<TSplashScreen> m_splash;

    FileCommands* m_files = nullptr;      // New, Open, Save, recovery
};

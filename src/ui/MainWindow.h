// TMainWin: the main window. Its controls hold the current test; every handler reads them afresh.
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
class ContourChart;
class QAction;
class QButtonGroup;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolBar;
class QToolButton;
class SpinEdit;
class StaleResults;
class SurfaceChart;
class TAboutBox;
class TExtendEdit;
class THelpWindow;
class TResultsDlg;
class TSplashScreen;

class TMainWin : public QMainWindow, private TestFileSink {
    Q_OBJECT
public:
    explicit TMainWin(QWidget* parent = nullptr);
    ~TMainWin() override;

    // The other windows, created after this one; they live as long as the program.
    void setCompanions(TResultsDlg* results, TAboutBox* about, THelpWindow* help);
    // Shown on the first activation of this window.
    void setSplash(TSplashScreen* splash);
    TResultsDlg* resultsDialog() const;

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
    void ClearAllBtnClick();
    void NumTraysAlongSEChange();
    void DiameterSEChange();
    void RunTimeSEChange();
    void SpacingAcrossSEChange();
    void SpacingAlongSEChange();
    void GraphTypeRGClick();
    void RotTrackBarChange();
    void ElTrackBarChange();
    void ResetSBClick();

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
    void FormResize();
    void buildMenu();
    void buildToolBar();
    void buildNormalPage(QWidget* page);
    void layoutNormalPage();
    void loadSide(bool left);
    std::array<double, core::TrayFieldCount> trayVolumes() const;
    void loadSideFile(bool left, const QString& fileName);
    void openFile(const QString& fileName);
    void setFileCommandsEnabled(bool enabled);

    // TestFileSink: each value goes into its control at once, so its change reaction runs.
    bool setNursery(const QString& text) override;
    bool setBlock(const QString& text) override;
    bool setDate(const QDateTime& dateTime) override;
    bool setDiameter(int mm) override;
    bool setSpacingAcross(int cm) override;
    bool setSpacingAlong(int cm) override;
    bool setTraysAcross(int count) override;
    bool setTraysAlong(int count) override;
    bool setRunTime(int minutes) override;
    bool setVolume(int field, double ml) override;
    bool setGraphType(int index) override;
    bool clearNotes() override;
    bool appendNote(const QString& line) override;
    QString refusalReason() const override { return m_refusalReason; }

    // Runs a change that may recalculate; false (with the reason kept) when that calculation failed.
    template <class Change>
    bool applyWatched(Change change);
    void showStatus(const QString& text);

public:
    // Controls, named as their objectName.
    QToolBar* ToolBar1 = nullptr;
    QToolButton *NewSB = nullptr, *OpenSB = nullptr, *SaveSB = nullptr, *PrintSB = nullptr,
                *PrintDumpSB = nullptr, *HelpSB = nullptr;
    QMenu *File1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr,
            *PrintScreenDump1 = nullptr, *Exit1 = nullptr, *Helpdialog1 = nullptr, *About1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *FrontTabSheet = nullptr, *BackTabSheet = nullptr;
    QLabel* StatusBar1 = nullptr;

    QGroupBox* GroupBox4 = nullptr;   // Details
    QLineEdit *NurseryEdit = nullptr, *BlockEdit = nullptr;
    QDateTimeEdit* DateDTP = nullptr;
    QPlainTextEdit* CommentsMemo = nullptr;
    QGroupBox *GroupBox2 = nullptr, *GroupBox5 = nullptr, *GroupBox6 = nullptr;
    SpinEdit *DiameterSE = nullptr, *RunTimeSE = nullptr, *NumTraysAcrossSE = nullptr,
             *SpacingAcrossSE = nullptr, *NumTraysAlongSE = nullptr, *SpacingAlongSE = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // Drip Tray Volumes (ml)
    QPushButton* ClearAllBtn = nullptr;
    std::array<TExtendEdit*, core::TrayFieldCount> ExtendEdit{};   // ExtendEdit[k - 1] is ExtendEdit k
    std::array<QLabel*, 24> GridLabel{};                            // GridLabel[i - 1] is Label i

    QPushButton *ApplyBtn = nullptr, *ResultsBtn = nullptr;
    QGroupBox* GraphTypeRG = nullptr;
    QButtonGroup* graphTypeButtons = nullptr;
    QGroupBox* GroupBox3 = nullptr;   // Results
    QLabel *MARLab = nullptr, *CULab = nullptr, *SCLab = nullptr, *SC5Lab = nullptr, *DULab = nullptr;

    ContourChart* Chart1 = nullptr;
    SurfaceChart* Chart2 = nullptr;
    QSlider *RotTrackBar = nullptr, *ElTrackBar = nullptr;
    QToolButton* ResetSB = nullptr;

    ComparisonPage* comparisonPage = nullptr;
    // Greys the results while they do not follow the inputs (see StaleResults.h).
    StaleResults* staleResults = nullptr;

private:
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
    QString m_refusalReason;
    int m_notesAppended = 0;
    bool m_noteLineOpen = false;   // the notes box ends in the empty paragraph the next note fills
    bool m_outerSizeFixed = false;

    // Widgets of the Normal page placed at design size, and the edges each follows.
    struct Anchored {
        QWidget* widget;
        QRect design;
        QSize designParent;
        unsigned edges;
    };
    std::vector<Anchored> m_anchored;
};

// The Normal page: the current test's controls (details, sampling, the tray grid), Calculate All
// and Tray Results, the results panel and the two graphs with their bars. The controls are the
// test; the page hands it out as a snapshot and tells the window by signals what it must run.
#pragma once

#include "CatchTest.h"
#include "Evaluation.h"
#include "RunTime.h"
#include "TrayFieldGrid.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class ContourChart;
class QButtonGroup;
class QDateTime;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct ReportContent;   // Report.h: printing stays inside the windows' library
class QScrollArea;
class QSlider;
class QToolButton;
class RunTimeFigures;
class SpinEdit;
class StaleResults;
class SurfaceChart;
class VolumeBlock;

class NormalPage final : public QWidget {
    Q_OBJECT
public:
    // The five indicator texts as the results panel shows them.
    struct ShownIndicators {
        QString mar, cu, scMin, sc5, duLq;
    };

    explicit NormalPage(QWidget* parent = nullptr);
    ~NormalPage() override;

    // Snapshot of the page's record for the calculation and the writer.
    core::CatchTest currentTest() const;
    // The same, with the notes as the memo holds them (paragraphs, however the box wraps them):
    // what decides whether the test has changed since it was saved.
    core::CatchTest contentSnapshot() const;
    std::array<double, core::TrayFieldCount> trayVolumes() const;
    // The notes as the memo shows them: one entry per displayed (wrapped) line.
    QStringList displayedNoteLines() const;
    // The notes as the memo holds them, one entry per paragraph.
    QStringList noteParagraphs() const;
    QFont notesFont() const;
    ShownIndicators shownIndicators() const;
    int traysAcross() const;
    int traysAlong() const;

    // Selected "Graph type" item: 0 contour, 1 3-D, -1 none.
    int graphTypeIndex() const;
    void setGraphTypeIndex(int index);

    // The result of a Calculate All that went through: both graphs, the results panel and the
    // run times.
    void showResults(const core::Evaluation& evaluation);
    // The last result shown (an empty test's before the first), for the report and the export.
    const core::Evaluation& shownEvaluation() const { return m_shown; }
    // The run times as shown: the last result's at the target depth now set.
    core::RunTimes shownRunTimes() const;
    // What the printed report shows of the page: its details, the results as shown, the run
    // times and the trays of the last calculation.
    ReportContent reportContent() const;

    // The target depth of the run times, a program setting rather than part of the test: set
    // quietly from the kept settings, announced by targetDepthChanged when the user changes it.
    int targetDepth() const;
    void setTargetDepth(int depthMm);
    // The graphs as drawn, for the printed report.
    const ContourChart* contourChart() const { return Chart1; }
    const SurfaceChart* surfaceChart() const { return Chart2; }
    // Copy, paste, Undo and Redo of the grid's volumes; the window puts its Edit menu into the
    // menu bar.
    VolumeBlock* volumeBlock() const { return m_volumeBlock; }
    // The result texts, both graphs and the volumes join the out-of-date mark; a diameter or
    // duration still being typed marks it too, saying what is missing.
    void attachStaleResults(StaleResults& stale);

    // The page's side of the grid rule; the window applies it to Tray Results as well.
    void EnableAll();
    void DisableAlong();
    void DisableAcross();
    // Hidden while the 288 fields change, so it is drawn once at the end.
    void setTrayGridVisible(bool visible);

    // What a calculation lacks while the diameter or the duration is empty or 0 ("a Tray
    // Diameter"); empty when both are there.
    QString missingSampling() const;

    // New: the volumes, the block, the date (today) and the notes emptied.
    void clearForNewTest();

    // Puts a whole test into the controls in one step, none of their change reactions running:
    // the caller applies the grid rule (the window's, which covers Tray Results too) and follows
    // with one Calculate All.
    void takeTest(const core::CatchTest& test);

public slots:
    void ClearAllBtnClick();
    void DiameterSEChange();
    void RunTimeSEChange();
    void SpacingAcrossSEChange();
    void SpacingAlongSEChange();
    void GraphTypeRGClick();
    void RotTrackBarChange();
    void ElTrackBarChange();
    void ResetSBClick();

signals:
    void calculateRequested();      // Calculate All: ApplyBtn, or an input the results follow
    void trayResultsRequested();    // ResultsBtn clicked
    void traysCountChanged();       // NumTraysAcrossSE or NumTraysAlongSE changed
    void samplingMissing(const QString& missing);  // an input changed; the calculation waits for it
    void edited();                  // any value of the test changed (not when a whole test is taken)
    void targetDepthChanged(int depthMm);  // the user set another whole depth of 1 to 99 mm
    void statusMessage(const QString& text);  // a line for the status strip: why a key was refused

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNormalPage();
    // After an input the results follow: Calculate All, unless it waits for a missing value.
    void recalculate();
    void setNotes(const std::vector<std::string>& lines);
    // The graphs and bars follow the chosen graph type.
    void showGraphType();
    void layoutNormalPage();
    void TargetDepthSEChange();
    void TargetDepthSEExit();

    // Controls, named as their objectName.
    QScrollArea* LeftScroll = nullptr;  // the data entry column, scrolled when the page is low
    QWidget* LeftColumn = nullptr;  // Details, Sampling, Across, Along and the tray grid
    QGroupBox* GroupBox4 = nullptr;   // Details
    QLineEdit *NurseryEdit = nullptr, *BlockEdit = nullptr;
    QDateTimeEdit* DateDTP = nullptr;
    QPlainTextEdit* CommentsMemo = nullptr;
    QGroupBox *GroupBox2 = nullptr, *GroupBox5 = nullptr, *GroupBox6 = nullptr;
    SpinEdit *DiameterSE = nullptr, *RunTimeSE = nullptr, *NumTraysAcrossSE = nullptr,
             *SpacingAcrossSE = nullptr, *NumTraysAlongSE = nullptr, *SpacingAlongSE = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // Drip Tray Volumes (ml)
    QPushButton* ClearAllBtn = nullptr;
    traygrid::Fields ExtendEdit{};   // ExtendEdit[k - 1] is ExtendEdit k
    traygrid::Labels GridLabel{};    // GridLabel[i - 1] is Label i

    QPushButton *ApplyBtn = nullptr, *ResultsBtn = nullptr;
    QGroupBox* GraphTypeRG = nullptr;
    QButtonGroup* graphTypeButtons = nullptr;
    QGroupBox* GroupBox3 = nullptr;   // Results
    QLabel *MARLab = nullptr, *CULab = nullptr, *SCLab = nullptr, *SC5Lab = nullptr, *DULab = nullptr;
    QGroupBox* RunTimeGroup = nullptr;  // Run Time: the target depth and the three figures
    SpinEdit* TargetDepthSE = nullptr;
    RunTimeFigures* m_runTimes = nullptr;
    core::Evaluation m_shown;

    ContourChart* Chart1 = nullptr;
    SurfaceChart* Chart2 = nullptr;
    VolumeBlock* m_volumeBlock = nullptr;
    QSlider *RotTrackBar = nullptr, *ElTrackBar = nullptr;
    QToolButton* ResetSB = nullptr;


    // Widgets of the page placed at design size, and the edges each follows.
    struct Anchored {
        QWidget* widget;
        QRect design;
        QSize designParent;
        unsigned edges;
    };
    std::vector<Anchored> m_anchored;
};

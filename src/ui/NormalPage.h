// The Normal page: a view of the test document. Its controls (details, sampling, the tray grid)
// show the document's values and send each edit to it; the results panel, the run times and the
// two graphs show the document's results. Calculate All and Tray Results are asked of the window
// by signals.
#pragma once

#include "CatchTest.h"
#include "Distribution.h"
#include "Evaluation.h"
#include "RunTime.h"
#include "Series.h"
#include "TrayFieldGrid.h"

#include <QFont>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class ContourChart;
class DistributionChart;
class GridKeys;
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
class TestDocument;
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

    // The document the page shows and edits; not owned. Set once, before the page is used.
    void setDocument(TestDocument* document);

    // The notes as the memo shows them: one entry per displayed (wrapped) line.
    QStringList displayedNoteLines() const;
    QFont notesFont() const;
    ShownIndicators shownIndicators() const;
    int traysAcross() const;
    int traysAlong() const;

    // Selected "Graph type" item: 0 contour, 1 3-D, 2 distribution, -1 none.
    int graphTypeIndex() const;

    // The last results, as the document holds them.
    const core::Evaluation& shownEvaluation() const;
    // The run times as shown: the last result's at the target depth now set.
    core::RunTimes shownRunTimes() const;
    // What the printed report shows of the page: its details, the results as shown, the run
    // times and the trays of the last calculation.
    ReportContent reportContent() const;

    // The target depth of the run times, a program setting rather than part of the test: set
    // quietly from the kept settings, announced by targetDepthChanged when the user changes it.
    int targetDepth() const;
    void setTargetDepth(int depthMm);
    // The colours both graphs are drawn in, on the screen and in the report.
    void setGraphColours(GraphColours colours);
    GraphColours graphColours() const;
    // Lengths and rates in the units now chosen (settings::units()): the unit captions, the
    // length fields and the results. The test's values do not change.
    void showUnits();

    // The graphs as drawn, for the printed report.
    const ContourChart* contourChart() const { return Chart1; }
    const SurfaceChart* surfaceChart() const { return Chart2; }
    // Makes the Distribution graph (hidden unless chosen), if it is not there yet: Qt Charts
    // takes a while the first time, better spent before the user chooses it.
    void prepareDistributionChart();
    // The distribution as shown: the last result's trays, with the target depth now set.
    core::Distribution shownDistribution() const;
    // Copy, paste, Undo and Redo of the grid's volumes; the window puts its Edit menu into the
    // menu bar.
    VolumeBlock* volumeBlock() const { return m_volumeBlock; }
    // Enter, the arrows and the order Enter takes through the grid.
    GridKeys* gridKeys() const { return m_gridKeys; }
    // The out-of-date mark of the page's results (made with setDocument).
    StaleResults* staleMark() const { return m_stale; }

    // The grid rule: only the trays of the active block shown.
    void EnableAll();
    void DisableAlong();
    void DisableAcross();

public slots:
    void ClearAllBtnClick();
    void GraphTypeRGClick();
    void RotTrackBarChange();
    void ElTrackBarChange();
    void ResetSBClick();

signals:
    void calculateRequested();      // ApplyBtn clicked
    void trayResultsRequested();    // ResultsBtn clicked
    void targetDepthChanged(int depthMm);  // the user set another whole depth of 1 to 99 mm
    void statusMessage(const QString& text);  // a line for the status strip: why a key was refused

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNormalPage();
    // The user's edits go to the document.
    void connectEdits();
    // The document's values in the controls, each written only where it differs, quietly.
    void showTest();
    // The document's results on the panel, the run times and both graphs.
    void showResults();
    // Accessible names of the page's controls, set once; of the results and graphs, after each
    // calculation.
    void nameControls();
    void describeResults();
    void applyGridRule();
    // The result texts and both graphs show when the results are out of date.
    StaleResults* makeStaleMark();
    void setNotes(const std::vector<std::string>& lines);
    QStringList noteParagraphs() const;
    // The memo's text as the document keeps notes: one entry per paragraph.
    std::vector<std::string> memoNotes() const;
    // The graphs and bars follow the chosen graph type.
    void showGraphType();
    // The distribution graph, when it has been made, follows the results and the target depth.
    void showDistribution();
    void setGraphTypeIndex(int index);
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
    QLabel* MissingTraysLab = nullptr;   // how many trays the results leave out as missing
    QGroupBox* RunTimeGroup = nullptr;  // Run Time: the target depth and the three figures
    SpinEdit* TargetDepthSE = nullptr;
    RunTimeFigures* m_runTimes = nullptr;
    TestDocument* m_document = nullptr;
    StaleResults* m_stale = nullptr;
    QPoint m_gridCounts{-1, -1};   // the counts the grid rule last saw
    int m_graphShown = 1;          // the graph type the charts last followed

    ContourChart* Chart1 = nullptr;
    SurfaceChart* Chart2 = nullptr;
    DistributionChart* Chart7 = nullptr;   // over Chart1 while "Distribution" is chosen; made then
    VolumeBlock* m_volumeBlock = nullptr;
    GridKeys* m_gridKeys = nullptr;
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

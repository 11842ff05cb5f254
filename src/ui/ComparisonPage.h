// The Comparison page: two stored tests side by side on common scales.
#pragma once

#include "CatchTest.h"
#include "Evaluation.h"
#include "Expected.h"
#include "RunTime.h"
#include "TestFileSink.h"
#include "Uniformity.h"
#include "ChangeMap.h"
#include "VolumeGrid.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class ChangeChart;
struct FolderTest;
class ContourChart;
class DistributionChart;
class QButtonGroup;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QToolButton;
class RunTimeFigures;
class SurfaceChart;

class ComparisonPage : public QWidget {
    Q_OBJECT
public:
    enum class Side { Left, Right };

    // What a side copies from the Normal page after a load.
    struct SideData {
        QString nursery;
        QString block;
        QDateTime date;
        QStringList notes;
        QString mar, cu, scMin, sc5, duLq;    // indicator texts as shown
        QString scMinMissing, sc5Missing;  // why a scheduling coefficient has no value
        std::vector<core::TrayPoint> trays;   // the active block in walk order, missing trays
                                              // given their neighbours' rate
        std::vector<bool> missing;            // per tray of `trays`
        // MAR and the driest quarter, for the run times; none for a side that shows no test.
        std::optional<core::UniformityResult> uniformity;
        // How the trays lie, for the change map: it compares only alike layouts.
        int traysAcross = 0, traysAlong = 0;
        int spacingAcross = 0, spacingAlong = 0;   // cm
    };

    // Rate used as the smallest rate before a side's first tray is seen (mm/hr).
    static constexpr double SmallestRateStart = 100000.0;

    explicit ComparisonPage(QWidget* parent = nullptr);

    // Reads a test file into the side and shows it, or shows why not; the side's record is its
    // own and is never edited. A failed calculation is shown in the general error box.
    void loadFile(Side side, const QString& fileName);
    // Both sides at once; the status message tells how each went.
    void loadFiles(const QString& leftFile, const QString& rightFile);
    void showTests(const FolderTest& left, const FolderTest& right);
    // Shows a test read already (from a folder's history); asks which date is meant where the
    // date line read two ways.
    void showTest(Side side, const QString& fileName, core::CatchTest test,
                  const core::Expected<core::Evaluation>& evaluation,
                  const std::optional<DateReadings>& ambiguousDate);
    // Copies the data into the side, feeds its graphs and its extremes, then AlignMaximums.
    void refreshSide(Side side, const SideData& data);
    // Empties the side, its graphs and its part in the common scales, and shows why in its notes
    // (a file that could not be read whole): never the other test's values.
    void clearSide(Side side, const QString& reason);
    void AlignMaximums();
    // Both sides' distributions on one rate axis and one count axis; part of AlignMaximums.
    void alignDistributions();
    // The run times of both sides follow the target depth set on the Normal page.
    void setTargetDepth(int depthMm);
    // The colours of the four graphs and the change map.
    void setGraphColours(GraphColours colours);
    // MAR, its unit and the run times' depth in the units now chosen (settings::units()).
    void showUnits();
    // The widths of the four graphs and the left edge of the right pair follow the window width.
    void FormResize(int windowOuterWidth);
    // FormResize whenever the window is resized; not owned.
    void followWindowWidth(QWidget* window);

    // The side's largest and smallest rate since its last refresh; both 0 before the first.
    double largestRate(Side side) const;
    double smallestRate(Side side) const;

public slots:
    void TwinGraphsRGClick();
    void RotTrackBar2Change();
    void ElTrackBar2Change();
    void ResetTwinGraphsSBClick();

signals:
    void statusMessage(const QString& text);   // how a load went
    void loadLeftRequested();    // LoadLeftFileBtn clicked
    void loadRightRequested();   // LoadRightFileBtn clicked

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Controls, named as their objectName. The R ones mirror the L ones.
    QGroupBox *GroupBox7 = nullptr, *GroupBox10 = nullptr;   // Details
    QLineEdit *LNurseryEdit = nullptr, *LBlockEdit = nullptr, *RNurseryEdit = nullptr,
              *RBlockEdit = nullptr;
    QDateTimeEdit *LDateDTP = nullptr, *RDateDTP = nullptr;
    QPlainTextEdit *LCommentsMemo = nullptr, *RCommentsMemo = nullptr;
    QToolButton *LoadLeftFileBtn = nullptr, *LoadRightFileBtn = nullptr;

    QGroupBox *GroupBox8 = nullptr, *GroupBox9 = nullptr;    // Results
    QLabel *LMARLab = nullptr, *LCULab = nullptr, *LSCLab = nullptr, *LSC5Lab = nullptr, *LDULab = nullptr;
    QLabel *RMARLab = nullptr, *RCULab = nullptr, *RSCLab = nullptr, *RSC5Lab = nullptr, *RDULab = nullptr;
    QGroupBox *LRunTimeGroup = nullptr, *RRunTimeGroup = nullptr;  // Run Time for the target depth
    RunTimeFigures *LRunTimes = nullptr, *RRunTimes = nullptr;

    ContourChart *Chart3 = nullptr, *Chart5 = nullptr;
    SurfaceChart *Chart4 = nullptr, *Chart6 = nullptr;       // children of Chart3 and Chart5
    QLabel *Label39 = nullptr, *Label40 = nullptr;
    DistributionChart *Chart8 = nullptr, *Chart9 = nullptr;   // over Chart3 and Chart5

    // Right minus left rate per tray, over both graphs' place while "Change" is chosen.
    ChangeChart* ChangeGraph = nullptr;

    QGroupBox* TwinGraphsRG = nullptr;
    // ids 0 "Contour Graph", 1 "3-D Graph", 2 "Change", 3 "Distribution"
    QButtonGroup* twinGraphsButtons = nullptr;
    QSlider *RotTrackBar2 = nullptr, *ElTrackBar2 = nullptr;
    QToolButton* ResetTwinGraphsSB = nullptr;

private:
    struct SideControls {
        QLineEdit* nursery;
        QLineEdit* block;
        QDateTimeEdit* date;
        QPlainTextEdit* notes;
        QLabel *mar, *cu, *sc, *sc5, *du;
        RunTimeFigures* runTimes;
        ContourChart* contour;
        SurfaceChart* surface;
    };
    struct Extremes {
        double largest = 0.0;
        double smallest = 0.0;
        std::optional<double> mar;   // mm/hr, of the test shown
    };

    QGroupBox* buildDetails(const QString& name, QLineEdit*& nursery, QLineEdit*& block,
                            QDateTimeEdit*& date, QPlainTextEdit*& notes, QToolButton*& loadButton,
                            const QString& loadName);
    QGroupBox* buildResults(const QString& name, QLabel*& mar, QLabel*& cu, QLabel*& sc, QLabel*& sc5,
                            QLabel*& du, const QString& prefix);
    QGroupBox* buildRunTimes(const QString& prefix, RunTimeFigures*& figures);
    SideControls controls(Side side) const;
    Extremes& extremes(Side side) { return side == Side::Left ? m_left : m_right; }
    const Extremes& extremes(Side side) const { return side == Side::Left ? m_left : m_right; }
    void placeControls();
    void placeHeading(ContourChart* chart, QLabel* heading);

    void updateChangeMap();
    // "Left side: ", as the status strip names a side.
    static QString sideName(Side side);

    Extremes m_left, m_right;
    ChangeSide m_leftTest, m_rightTest;   // what the change map is made of
    // MAR and the driest quarter of each side, for its distribution; none for an empty side.
    std::optional<core::UniformityResult> m_leftUniformity, m_rightUniformity;
    int m_targetDepth = core::DefaultTargetDepth;
    QWidget* m_followed = nullptr;   // the window whose width the graphs follow
    int m_windowWidth = 1000;   // outer width of the main window, for FormResize's rule
};

// The run times of a bed side by side: minutes for the average to
// receive the target depth, minutes for the driest quarter, and the extra water that costs; below
// them the share of the bed left under the depth by the average's minutes, DUlh and CV. "–"
// with the reason in the tooltip where a figure cannot be worked out. The Normal page and each
// Comparison side show one.
#pragma once

#include "RunTime.h"
#include "Uniformity.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;

class RunTimeFigures final : public QWidget {
    Q_OBJECT
public:
    // With the captions above, each figure is a column: its caption on top, its box and unit
    // below, so that a control set beside the figures (the target depth) can line up with them.
    static constexpr int CaptionHeight = 15;
    static constexpr int BoxTop = CaptionHeight + 2;
    static constexpr int BoxHeight = 21;
    static constexpr int ColumnGap = 14;
    static constexpr int RowGap = 4;

    // Each caption above its box (a strip with the target depth beside it), or before it on one line.
    enum class Captions { Above, Beside };

    // The value labels are named `prefix` + "RunAverageLab", "RunLowQuarterLab", "ExtraWaterLab",
    // and below them "BedUnderTargetLab", "DULhLab", "CVLab".
    RunTimeFigures(const QString& prefix, Captions captions, QWidget* parent = nullptr);

    // The figures of a calculation's MAR and driest quarter at the depth set.
    void showFor(const core::UniformityResult& result);
    // No test to show: the boxes empty.
    void clear();
    // The figures follow a new depth at once.
    void setDepth(int depthMm);
    int depth() const { return m_depth; }

    // The figures as shown; empty when no test is shown.
    std::optional<core::RunTimes> shownTimes() const;
    // The six value labels, row by row, left to right (they join the out-of-date mark).
    QList<QLabel*> valueLabels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void showTimes();
    void showSpread();   // DUlh and CV: they follow the calculation, not the depth

    QLabel *m_average = nullptr, *m_lowQuarter = nullptr, *m_extra = nullptr;
    QLabel *m_underTarget = nullptr, *m_duLh = nullptr, *m_cv = nullptr;
    QSize m_size;
    int m_depth = core::DefaultTargetDepth;
    std::optional<core::UniformityResult> m_result;
};

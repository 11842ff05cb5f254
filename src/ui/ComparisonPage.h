// The Comparison page: two stored tests side by side on common scales.
#pragma once

#include "VolumeGrid.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <vector>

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
        QString mar, cu, scMin, sc5;          // indicator texts as shown
        std::vector<core::TrayPoint> trays;   // the active block in walk order
    };

    explicit ComparisonPage(QWidget* parent = nullptr);

    // Copies the data into the side, feeds its graphs and its extremes, then AlignMaximums.
    void refreshSide(Side side, const SideData& data);
    void AlignMaximums();
    // The widths of the four graphs and the left edge of the right pair follow the window width.
    void FormResize(int windowOuterWidth);

signals:
    void loadLeftRequested();    // LoadLeftFileBtn clicked
    void loadRightRequested();   // LoadRightFileBtn clicked
};

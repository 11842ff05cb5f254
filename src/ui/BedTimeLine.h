// The History page's time line of one bed: CU and DUlq in per cent on one axis, MAR in mm/hr on a
// second, each test a point at its date.
#pragma once

#include "TestFolder.h"

#include <QChartView>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

class BedTimeLine final : public QChartView {
    Q_OBJECT
public:
    explicit BedTimeLine(QWidget* parent = nullptr);

    // The bed's tests on the line; nullptr shows an empty chart.
    void showBed(const Bed* bed);

    QLineSeries* cuSeries() const { return m_cu; }
    QLineSeries* duLqSeries() const { return m_duLq; }
    QLineSeries* marSeries() const { return m_mar; }
    QDateTimeAxis* timeAxis() const { return m_time; }
    QValueAxis* percentAxis() const { return m_percent; }
    QValueAxis* rateAxis() const { return m_rate; }

private:
    QLineSeries* m_cu = nullptr;
    QLineSeries* m_duLq = nullptr;
    QLineSeries* m_mar = nullptr;
    QDateTimeAxis* m_time = nullptr;
    QValueAxis* m_percent = nullptr;
    QValueAxis* m_rate = nullptr;
};

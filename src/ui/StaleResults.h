// The out-of-date mark of the results: once an input changes without Calculate All following,
// the result texts are greyed, the graphs and Tray Results say so, and so does the status strip,
// until the next Calculate All that completes.
#pragma once

#include "CatchTest.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <array>

class QLabel;
class QWidget;
class TExtendEdit;
class TResultsDlg;

class StaleResults : public QObject {
    Q_OBJECT
public:
    // The status strip's text while the results are out of date.
    static QString message();

    explicit StaleResults(QLabel* statusStrip, QObject* parent = nullptr);

    // What shows the mark: result texts are greyed, graphs get a washed-over notice.
    void addResultText(QLabel* label);
    void addGraph(QWidget* graph);
    void setTrayResults(TResultsDlg* dialog);
    // A volume whose value moves away from the one last calculated marks the results; a field
    // that only shows its value in another form (entering or leaving it) does not.
    void watchVolumes(const std::array<TExtendEdit*, core::TrayFieldCount>& fields);

    bool isStale() const { return m_stale; }

public slots:
    // An input changed and no calculation followed.
    void markStale();
    // The same, as the calculation waits for a value still being typed ("a Tray Diameter"): the
    // status strip says what to enter.
    void markWaitingFor(const QString& missing);
    // A calculation has just shown results of the inputs as they stand.
    void markCurrent();

private:
    void show(bool stale);

    QPointer<QLabel> m_status;
    QString m_statusText;  // what the mark last wrote into the status strip
    QList<QPointer<QLabel>> m_texts;
    QList<QPointer<QWidget>> m_overlays;
    QPointer<TResultsDlg> m_trayResults;
    std::array<TExtendEdit*, core::TrayFieldCount> m_volumes{};
    std::array<double, core::TrayFieldCount> m_calculatedVolumes{};
    bool m_stale = false;
};

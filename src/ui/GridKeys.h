// The tray grid moves like a spreadsheet: Enter goes to the next tray in the order the grower reads
// them off the field sheet, along the rows or down the columns (Shift+Enter back), the arrow keys
// go from field to field, always inside the active block. Left and Right leave a field only from
// the end of its text they point to, so a value can still be edited inside.
#pragma once

#include "TrayFieldGrid.h"

#include <QObject>

class QMenu;
class SpinEdit;

class GridKeys : public QObject {
    Q_OBJECT
public:
    // The fields and the two counts that select the active block; none is owned.
    GridKeys(const traygrid::Fields& fields, SpinEdit* traysAcross, SpinEdit* traysAlong, QObject* parent);

    // The order Enter takes, kept with the program's settings.
    bool alongRows() const { return m_alongRows; }
    void setAlongRows(bool alongRows);
    // The two orders as a choice in the menu.
    void addOrderCommands(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    traygrid::Fields m_fields;
    SpinEdit* m_traysAcross;
    SpinEdit* m_traysAlong;
    bool m_alongRows;
};

// The program's preferences in one small window (Edit > Preferences..): each choice one row of
// the form, read from the kept settings when the window opens and written when OK is pressed.
#pragma once

#include <QDialog>

class QComboBox;
class QFormLayout;

class PreferencesDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent);

    // Shows the kept settings in the rows; called each time the window opens.
    void load();

signals:
    // OK wrote the rows' choices to the settings: whatever shows a preference reads it anew.
    void applied();

private:
    void apply();

    QFormLayout* m_form = nullptr;
    QComboBox* m_graphColours = nullptr;
    QComboBox* m_units = nullptr;   // Metric, US customary
};

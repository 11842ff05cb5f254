// The Preferences window: a form of choices over the program's settings.
#include "PreferencesDialog.h"

#include "ProgramSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

// Fills two combo boxes with the choices and moves values between them and the settings functions.
// Each item carries its enum value as an int in the item data, so the rows are matched by value
// and not by text or position. The items have to be in place before load() runs, so it comes last
// here. OK writes the choices before the window closes; Cancel writes nothing.
PreferencesDialog::PreferencesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PreferencesDlg"));
    setWindowTitle(tr("Preferences"));
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_form->setObjectName(QStringLiteral("PreferencesForm"));
    layout->addLayout(m_form);

    m_graphColours = new QComboBox(this);
    m_graphColours->setObjectName(QStringLiteral("GraphColoursCB"));
    m_graphColours->addItem(tr("Standard"), QVariant::fromValue(static_cast<int>(GraphColours::Standard)));
    m_graphColours->addItem(tr("Colour-blind safe"),
                            QVariant::fromValue(static_cast<int>(GraphColours::ColourBlindSafe)));
    m_graphColours->setAccessibleDescription(
        tr("Colour-blind safe draws the graphs from dark blue to yellow, lighter as the rate rises"));
    m_form->addRow(tr("&Graph colours:"), m_graphColours);

    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("UnitsCB"));
    m_units->addItem(tr("Metric"), int(core::Units::Metric));
    m_units->addItem(tr("US customary"), int(core::Units::UsCustomary));
    m_form->addRow(tr("&Units:"), m_units);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("PreferencesButtons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    load();
}

void PreferencesDialog::load()
{
    // findData() gives -1 for a value with no item, which would leave the row blank. Each value
    // these getters return has its item in the constructor; a new enum value needs one too.
    m_graphColours->setCurrentIndex(m_graphColours->findData(static_cast<int>(settings::graphColours())));
    m_units->setCurrentIndex(m_units->findData(int(settings::units())));
}

void PreferencesDialog::apply()
{
    settings::setGraphColours(static_cast<GraphColours>(m_graphColours->currentData().toInt()));
    settings::setUnits(core::Units(m_units->currentData().toInt()));
    // Sent after both writes, so a slot that reads the settings finds the new values.
    emit applied();
}

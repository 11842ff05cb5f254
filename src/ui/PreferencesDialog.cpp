// The Preferences window: a form of choices over the program's settings.
#include "PreferencesDialog.h"

#include "ProgramSettings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PreferencesDlg"));
    setWindowTitle(tr("Preferences"));
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_form->setObjectName(QStringLiteral("PreferencesForm"));
    layout->addLayout(m_form);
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
}

void PreferencesDialog::apply()
{
    emit applied();
}

// The real Qt dialogs behind the Dialogs interface.
#include "Dialogs.h"

#include "TestFileSink.h"

#include <QDate>
#include <QLocale>
#include <QDir>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// Asks the program's modal questions with Qt widgets and turns each answer into a plain value: a
// path, a flag, an index or nothing. Each call blocks until its box is closed. The free functions
// further down word the questions and failures and go through Dialogs::current(), so a replacement
// set by install() answers them as well. Text for a failure passes from fileErrorText or
// showCalculationError to showGeneralError, which closes the last sentence.
class QtDialogs final : public Dialogs {
public:
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent, request.title);
        configure(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);   // no check that the typed file exists
        // selectedFiles() is read only after exec() has accepted, and the empty check comes before
        // constFirst(), which must not be called on an empty list. Cancelling gives an empty
        // string.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    }

    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent, request.title);
        configure(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own overwrite question is off because mayReplaceFile asks it instead, and that one
        // lets a test go back to its own file unasked. A caller that skips mayReplaceFile gets no
        // question at all.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        // Completes a name typed without a suffix: with "cuf", "bed1" comes back as "bed1.cuf".
        dialog.setDefaultSuffix(request.defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    }

    QString existingFolder(QWidget* parent, const QString& title, const QString& startFolder) override
    {
        return QFileDialog::getExistingDirectory(parent, title, startFolder);
    }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override
    {
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    }

    std::optional<bool> askYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override
    {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            parent, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // No is an optional holding false, Cancel is an empty optional. Callers must check that
        // there is a value before they read it.
        if (answer == QMessageBox::Yes || answer == QMessageBox::No)
            return answer == QMessageBox::Yes;
        return std::nullopt;
    }

    int choose(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons,
               int escapeIndex) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
        QList<QPushButton*> made;
        for (int i = 0; i < buttons.size(); ++i) {
            // The role affects where the platform places a button, so the order on screen may
            // differ from the order in the list. The answer is therefore looked up in `made`,
            // which keeps the caller's order.
            const QMessageBox::ButtonRole role = i == escapeIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            made << box.addButton(buttons.at(i), role);
        }
        if (!made.isEmpty())
            box.setDefaultButton(made.constFirst());
        // An index outside the list, such as the -1 that offerRecovery passes, names no escape
        // button.
        if (escapeIndex >= 0 && escapeIndex < made.size())
            box.setEscapeButton(made.at(escapeIndex));
        box.exec();
        // indexOf gives -1 when no button of the list was clicked, and the caller then gets its
        // own escapeIndex back. With Save, Discard, Cancel and escapeIndex 2, Discard returns 1
        // and Escape returns 2.
        const int chosen = int(made.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
        return chosen < 0 ? escapeIndex : chosen;
    }

    void showError(QWidget* parent, const QString& caption, const QString& text) override
    {
        QMessageBox::critical(parent, caption, text);
    }

    void showWarning(QWidget* parent, const QString& caption, const QString& text) override
    {
        QMessageBox::warning(parent, caption, text);
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer, const PrintDialogRequest& request) override
    {
        // The dialog works on the caller's printer itself, so the user's choices are found there
        // after it returns true.
        QPrintDialog dialog(&printer, parent);
        QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
        options.setFlag(QAbstractPrintDialog::PrintPageRange, request.allowPageRange);
        options.setFlag(QAbstractPrintDialog::PrintSelection, request.allowSelection);
        dialog.setOptions(options);
        dialog.setMinMax(request.minPage, request.maxPage);
        dialog.setFromTo(request.fromPage, request.toPage);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    static void configure(QFileDialog& dialog, const FileDialogRequest& request)
    {
        configureFileDialog(dialog, request);
    }
};

// Not owned: whoever installs an object must keep it alive until install(nullptr) or another
// install replaces it.
Dialogs* installed = nullptr;

}  // namespace

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    // Qt filters by the last pair of brackets. FileCommands passes "Traywise test (*.cuf)" and
    // "*.cuf", which makes "Traywise test (*.cuf) (*.cuf)"; hiding the details drops only the last
    // pair.
    dialog.setNameFilter(request.filterText + QLatin1String(" (") + request.filterPattern + QLatin1Char(')'));
    // The entry shows its text alone; the pattern in brackets is only for the dialog to filter by.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setSizeGripEnabled(true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A folder (ending in a separator) is where the dialog opens, with no name offered.
    if (request.lastName.endsWith(u'/'))
        dialog.setDirectory(request.lastName);
    else if (!request.lastName.isEmpty())
        dialog.selectFile(request.lastName);
}

Dialogs& Dialogs::current()
{
    // Built on the first call and kept until the program ends. Call current() for each dialog
    // rather than keeping the reference, as install() can change the answer.
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed = dialogs;
}

void showGeneralError(QWidget* parent, const QString& errorText)
{
    // The full stop is added here, so errorText must come without one.
    Dialogs::current().showError(parent, QApplication::applicationDisplayName(), errorText + QLatin1Char('.'));
}

void showCalculationError(QWidget* parent, const core::Error& error, const QString& missing)
{
    QString text = QString::fromStdString(error.message);
    // The reason carried by this error is replaced by advice on what the user can change.
    if (error.code == core::ErrorCode::TooFewTrays)
        text = QCoreApplication::translate(
            "Dialogs", "Fewer than half the trays are left once the missing trays are taken out: "
                       "figures from so few would describe trays that are not there.\n\n"
                       "Mark fewer trays missing, or enter their volumes");
    // The ".\n\n" ends the first sentence, and showGeneralError ends the second. A `missing` of "a
    // Tray Diameter" adds "Enter a Tray Diameter above 0".
    if (!missing.isEmpty())
        text += QStringLiteral(".\n\n") + QCoreApplication::translate("Dialogs", "Enter %1 above 0").arg(missing);
    showGeneralError(parent, text);
}

QString shownFileName(const QString& fileName)
{
    // For display only; the program goes on using the path it was given.
    return QDir::toNativeSeparators(fileName);
}

bool mayReplaceFile(QWidget* parent, const QString& fileName, const QString& ownFile)
{
    const QFileInfo target(fileName);
    if (!target.exists())
        return true;
    // Both sides are made absolute, so a relative and a full spelling of one file match. Links are
    // not resolved: the same file reached through one counts as another and is asked about.
    if (!ownFile.isEmpty() && target.absoluteFilePath() == QFileInfo(ownFile).absoluteFilePath())
        return true;
    return Dialogs::current().askYesNo(
        parent, QApplication::applicationName(),
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(shownFileName(fileName)));
}

QString fileErrorText(const QString& fileName, const core::Error& error)
{
    const QString file = shownFileName(fileName);
    const QString reason = QString::fromStdString(error.message);
    switch (error.code) {
    case core::ErrorCode::ReadStopped:
        // The line number goes in first, then the two-string arg fills %2 and %3 in a single pass,
        // so a "%3" inside a file name is not taken for a placeholder.
        return QStringLiteral("Read stopped at line %1 of %2: %3").arg(error.line).arg(file, reason);
    case core::ErrorCode::CannotOpen:
        return QStringLiteral("Could not open %1: %2").arg(file, reason);
    case core::ErrorCode::CannotSave:
        // The writer's reason may name the file already.
        if (reason.contains(file) || reason.contains(fileName))
            return reason;
        return QStringLiteral("\"%1\" could not be saved: %2").arg(file, reason);
    default:
        return file + QStringLiteral(": ") + reason;
    }
}

std::optional<core::DateTime> chooseDateReading(QWidget* parent, const QString& fileName, const DateReadings& readings)
{
    const auto dateText = [](const core::DateTime& d) {
        // The long form usually spells out the month, so 3/4 appears as two plainly different
        // days, 3 April and 4 March.
        return QLocale().toString(QDate(d.year, d.month, d.day), QLocale::LongFormat);
    };
    const int answer = Dialogs::current().choose(
        parent, QApplication::applicationName(),
        QStringLiteral("The date \"%1\" in %2 can be read two ways. Which date is meant?")
            .arg(readings.line, shownFileName(fileName)),
        {dateText(readings.taken), dateText(readings.other), QStringLiteral("Cancel")}, 2);
    // The indexes follow the button order given above. Cancel is 2 and also the escape index, so
    // closing the box chooses no date.
    if (answer == 0)
        return readings.taken;
    if (answer == 1)
        return readings.other;
    return std::nullopt;
}

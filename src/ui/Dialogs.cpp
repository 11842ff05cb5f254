// The real Qt dialogs behind the Dialogs interface.
#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtDialogs final : public Dialogs {
public:
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent, request.title);
        configure(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);   // no check that the typed file exists
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    }

    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent, request.title);
        configure(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDefaultSuffix(request.defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override
    {
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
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

Dialogs* installed = nullptr;

}  // namespace

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setNameFilter(request.filterText + QLatin1String(" (") + request.filterPattern + QLatin1Char(')'));
    // The entry shows its text alone; the pattern in brackets is only for the dialog to filter by.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setSizeGripEnabled(true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.lastName.isEmpty())
        dialog.selectFile(request.lastName);
}

Dialogs& Dialogs::current()
{
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed = dialogs;
}

void showGeneralError(QWidget* parent, const QString& errorText)
{
    Dialogs::current().showError(parent, QApplication::applicationDisplayName(), errorText + QLatin1Char('.'));
}

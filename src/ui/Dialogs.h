// Every modal dialog of the program goes through here, so tests can answer them without a window.
#pragma once

#include "CatchTest.h"
#include "Expected.h"

#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;
class QPrinter;
class QWidget;
struct DateReadings;

struct FileDialogRequest {
    QString title;              // "Open Data File", "Save Data As"
    QString filterText;         // shown text of the one filter entry
    QString filterPattern;      // "*.cuf"
    QString defaultSuffix;      // "cuf" for the save dialog, empty for open
    QString lastName;           // the name chosen last time, offered again; a folder when it ends in '/'
};

struct PrintDialogRequest {
    bool allowPageRange = true;
    bool allowSelection = true;
    int fromPage = 1, toPage = 1, minPage = 1, maxPage = 1;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Empty result: the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // A folder to read; empty when cancelled. A stand-in that has no answer for it cancels.
    virtual QString existingFolder(QWidget* parent, const QString& title, const QString& startFolder)
    {
        (void)parent, (void)title, (void)startFolder;
        return {};
    }
    // Yes / No question; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Yes / No / Cancel: none for Cancel (or the box closed), else true for Yes.
    virtual std::optional<bool> askYesNoCancel(QWidget* parent, const QString& caption, const QString& text)
    {
        return askYesNo(parent, caption, text);
    }
    // A question with buttons of its own, the first the default; the index of the one chosen, or
    // escapeIndex when the box is closed with Escape or its close button.
    virtual int choose(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons,
                       int escapeIndex) = 0;
    virtual void showError(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void showWarning(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The print dialog on the given printer; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer, const PrintDialogRequest& request) = 0;

    // The dialogs in use: the real Qt dialogs unless a test installed a stand-in.
    static Dialogs& current();
    // Installs a stand-in (not owned); nullptr returns to the real dialogs.
    static void install(Dialogs* dialogs);
};

// Title, filter, size grip and offered name of a file dialog, as the real dialogs show them.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// A file's name as the user's system writes paths.
QString shownFileName(const QString& fileName);

// Before a write: asks whether an existing file of that name, other than `ownFile` (the one the
// data came from, empty for none), may be replaced; true when the write may go on.
bool mayReplaceFile(QWidget* parent, const QString& fileName, const QString& ownFile = QString());

// The words a failure that concerns a file reads as: the file (in the system's separators), the
// line where a reading stopped, and the reason. The one place such messages are framed.
QString fileErrorText(const QString& fileName, const core::Error& error);

// The general error box: the error's text and a full stop, an error icon, the application title.
void showGeneralError(QWidget* parent, const QString& errorText);
// The general error box for a calculation that failed, naming under its text the field to fix
// ("Enter a Tray Diameter above 0") when one is missing.
void showCalculationError(QWidget* parent, const core::Error& error, const QString& missing);

// Asks which of the two readings of a file's date line is meant; none when the user cancelled.
std::optional<core::DateTime> chooseDateReading(QWidget* parent, const QString& fileName, const DateReadings& readings);

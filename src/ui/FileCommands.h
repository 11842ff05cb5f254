// New, Open, Save and the questions around them: the document's test comes from and goes to its
// file here, whole, in one step each way. Unsaved work is also kept for recovery after a crash.
#pragma once

#include "Dialogs.h"
#include "Evaluation.h"
#include "Expected.h"
#include "RecoveryFile.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct DateReadings;
struct FolderTest;
class QTimer;
class QWidget;
class TestDocument;

class FileCommands final : public QObject {
    Q_OBJECT
public:
    // Where the commands ask and report; nothing of it is owned.
    struct Context {
        QWidget* window;                                  // the dialogs' parent
        TestDocument* document;
        std::function<void(const QString&)> showStatus;
    };

    FileCommands(const Context& context, QObject* parent);

    // New: a new test on the same bed (volumes, block, notes emptied; today's date).
    void newTest();
    // Reads a test file into the document in one step; fails when the file was not opened, or with
    // DivisionByZero when it was taken but cannot be calculated (shown to the user already).
    core::Expected<void> load(const QString& fileName);
    // A test of a folder's history, read already: taken as Open takes a file, without reading it
    // again; false when it was not taken (unsaved changes kept, the date not chosen).
    bool take(const FolderTest& test);
    // Save: the save dialog, the question before replacing another file, then the write; true when
    // saved. `asNew` (Save As): the dialog opens in the file's folder with no name offered.
    bool save(bool asNew = false);
    // Asks "Save changes to ...?" when there are unsaved changes; false when the user cancelled
    // (or the save failed), so the command that asked must not go on.
    bool maybeSaveChanges();
    // At start: offers the unsaved work a program that is gone left behind (Restore / Discard).
    void offerRecovery();
    // The program ends normally: nothing to recover.
    void endRecovery();

    // A whole test into the document, with its evaluation when it has been worked out already;
    // a test that cannot be calculated is taken all the same, and the error shown.
    core::Expected<void> takeTest(const core::CatchTest& test, const QString& fileName, bool modified,
                                  std::optional<core::Expected<core::Evaluation>> evaluation = std::nullopt);

    // The open dialog as Open and the comparison's Load File buttons show it (the name last chosen).
    FileDialogRequest openDialogRequest() const;
    void rememberOpenName(const QString& fileName) { m_lastOpenName = fileName; }
    FileDialogRequest saveDialogRequest() const;

signals:
    // A test came in and its results were worked out.
    void calculated();

private:
    // Where the date line reads two ways, the user says which date is meant; false when cancelled.
    bool chooseDate(const QString& fileName, core::CatchTest& test, const std::optional<DateReadings>& readings);
    // The recovery copy follows the document's unsaved state.
    void followModified();
    void keepRecovery();

    Context m_context;
    QString m_lastOpenName;
    QString m_lastSaveName;
    RecoveryFile m_recovery;
    QTimer* m_recoveryTimer = nullptr;
};

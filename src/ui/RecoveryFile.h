// Unsaved work kept on disk while the program runs, so that a crash, a power cut or a killed
// program does not lose what was typed since the last save. One file per running program, in the
// user's data folder; the next start offers what a program that is gone left behind.
#pragma once

#include "CatchTest.h"
#include "Evaluation.h"
#include "Expected.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

class RecoveryFile {
public:
    // What a program that is no longer running left behind.
    struct LeftBehind {
        QString id;             // which program kept it
        QString openedFile;     // the test file it had open; empty for a test never saved
        QDateTime kept;         // when it was written
        core::CatchTest test;   // the notes one per paragraph, every text at its full length
        core::Expected<core::Evaluation> evaluation;   // of `test`, so it need not be worked out again
    };

    RecoveryFile();
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Writes the test (its notes one per paragraph) safely beside the last copy, and replaces it.
    [[nodiscard]] core::Expected<void> keep(const core::CatchTest& test, const QString& openedFile);
    // The work is saved, discarded, or the program ends normally: nothing to recover.
    void remove();
    bool isKept() const { return m_kept; }

    // The most recently kept work of a program that is not running any more, if any, read whole
    // and evaluated. Only that copy is read; an older one is taken only when a newer one cannot be
    // read whole.
    static std::optional<LeftBehind> findLeftBehind();
    // Removes what that program left behind, once restored or discarded.
    static void discard(const LeftBehind& leftBehind);
    // The folder the files are kept in.
    static QString folder();

private:
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;   // held while this program runs, so no other start takes the files
    bool m_kept = false;
};

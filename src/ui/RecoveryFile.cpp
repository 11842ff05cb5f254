// The recovery files: "<id>.cuf" holds the test as a test file, "<id>.ini" where it came from and
// when it was kept, and "<id>.lock" is held while the program that writes them runs.
#include "RecoveryFile.h"

#include "OpenedTest.h"
#include "TestFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace {

QString pathOf(const QString& id, const char* suffix)
{
    return QDir(RecoveryFile::folder()).filePath(id + QLatin1String(suffix));
}

}  // namespace

QString RecoveryFile::folder()
{
    // A fixed name, whatever the application object is called.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/traywise/recovery");
}

RecoveryFile::RecoveryFile()
    : m_id(QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid())
               .arg(QUuid::createUuid().toString(QUuid::Id128).left(8)))
{
}

RecoveryFile::~RecoveryFile() = default;

core::Expected<void> RecoveryFile::keep(const core::CatchTest& test, const QString& openedFile)
{
    if (!m_lock) {
        QDir().mkpath(folder());
        m_lock = std::make_unique<QLockFile>(pathOf(m_id, ".lock"));
        m_lock->setStaleLockTime(0);   // only a program that is gone gives it up
        if (!m_lock->tryLock(0)) {
            m_lock.reset();
            return core::Error{core::ErrorCode::CannotSave, "the recovery folder cannot be written"};
        }
    }
    if (const core::Expected<void> written = writeTestFile(pathOf(m_id, ".cuf"), test); !written)
        return written;
    {
        QSettings about(pathOf(m_id, ".ini"), QSettings::IniFormat);
        about.setValue(QStringLiteral("openedFile"), openedFile);
        about.setValue(QStringLiteral("kept"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        about.sync();
        if (about.status() != QSettings::NoError)
            return core::Error{core::ErrorCode::CannotSave, "the recovery note cannot be written"};
    }
    m_kept = true;
    return {};
}

void RecoveryFile::remove()
{
    if (!m_kept)
        return;
    QFile::remove(pathOf(m_id, ".cuf"));
    QFile::remove(pathOf(m_id, ".ini"));
    m_kept = false;
}

std::optional<RecoveryFile::LeftBehind> RecoveryFile::findLeftBehind()
{
    struct Candidate {
        QString id;
        QString fileName;
        QString openedFile;
        QDateTime kept;
    };
    std::vector<Candidate> candidates;
    const QFileInfoList kept = QDir(folder()).entryInfoList({QStringLiteral("*.cuf")}, QDir::Files);
    for (const QFileInfo& file : kept) {
        const QString id = file.completeBaseName();
        // A program still running holds its lock; one that was killed left it stale.
        QLockFile lock(pathOf(id, ".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        const QSettings about(pathOf(id, ".ini"), QSettings::IniFormat);
        QDateTime when = QDateTime::fromString(about.value(QStringLiteral("kept")).toString(), Qt::ISODate);
        if (!when.isValid())
            when = file.lastModified();
        const QString openedFile = about.value(QStringLiteral("openedFile")).toString();
        candidates.push_back({id, file.filePath(), openedFile, when});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.kept > b.kept; });
    for (const Candidate& c : candidates) {
        // Our own copy: its texts are read at the length they were written, not cut as a test
        // file's lines are.
        OpenedTest opened = openTestFile(c.fileName, LineLength::Whole);
        if (!opened.read.whole())
            continue;
        return LeftBehind {c.id, c.openedFile, c.kept.toLocalTime(), std::move(opened.read.test),
                           std::move(*opened.evaluation)};
    }
    return std::nullopt;
}

void RecoveryFile::discard(const LeftBehind& leftBehind)
{
    for (const char* suffix : {".cuf", ".ini", ".lock"})
        QFile::remove(pathOf(leftBehind.id, suffix));
}

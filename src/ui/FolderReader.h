// Reads a folder of tests on a helper thread of its own, so that the window keeps answering while
// hundreds of files are read. Only the storage reader runs there; the results come back to the
// thread that owns this object, by signals.
#pragma once

#include "TestFolder.h"

#include <QObject>
#include <QThreadPool>

template <class T> class QFutureWatcher;

class FolderReader : public QObject {
    Q_OBJECT
public:
    explicit FolderReader(QObject* parent = nullptr);
    // Stops a reading under way and waits for its thread: none outlives this object.
    ~FolderReader() override;

    // Starts reading the folder; a reading under way is stopped first and reports nothing more.
    void start(const QString& folder);
    // Asks the reading to stop after the file it is on; finished() follows with a cancelled result.
    void cancel();
    bool isReading() const { return m_watcher != nullptr; }

signals:
    void progress(int filesRead, int fileCount);
    // Once per start(): what was read, or a result marked cancelled.
    void finished(const FolderHistory& history);

private:
    // Cancels the reading under way and waits for it to end, dropping what it would report.
    void stop();
    void readingEnded();

    QThreadPool m_pool;
    QFutureWatcher<FolderHistory>* m_watcher = nullptr;
    QString m_folder;
};

// The folder reading on its own thread pool, with progress and cancelling through QPromise.
#include "FolderReader.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

FolderReader::FolderReader(QObject* parent) : QObject(parent)
{
    // One reading at a time: the disk is the limit, and results come in file order.
    m_pool.setMaxThreadCount(1);
    // Its thread goes by this name, so that it can be told from Qt's own.
    m_pool.setObjectName(QStringLiteral("folder reader"));
}

FolderReader::~FolderReader()
{
    stop();
    m_pool.waitForDone();
}

void FolderReader::start(const QString& folder)
{
    stop();
    m_folder = folder;
    m_watcher = new QFutureWatcher<FolderHistory>(this);
    connect(m_watcher, &QFutureWatcherBase::progressValueChanged, this,
            [this](int value) { emit progress(value, m_watcher->progressMaximum()); });
    connect(m_watcher, &QFutureWatcherBase::finished, this, &FolderReader::readingEnded);
    m_watcher->setFuture(QtConcurrent::run(&m_pool, [folder](QPromise<FolderHistory>& promise) {
        FolderHistory history = readFolderHistory(folder, [&promise](int filesRead, int fileCount) {
            promise.setProgressRange(0, fileCount);
            promise.setProgressValue(filesRead);
            return !promise.isCanceled();
        });
        promise.addResult(std::move(history));
    }));
}

void FolderReader::cancel()
{
    if (m_watcher)
        m_watcher->cancel();
}

void FolderReader::stop()
{
    if (!m_watcher)
        return;
    // Nothing more from this reading reaches the window, even what is already on its way.
    m_watcher->disconnect(this);
    m_watcher->cancel();
    m_watcher->waitForFinished();
    // Later, as this may run while the watcher is telling of something.
    m_watcher->deleteLater();
    m_watcher = nullptr;
}

void FolderReader::readingEnded()
{
    FolderHistory history;
    if (!m_watcher->isCanceled() && m_watcher->future().resultCount() > 0) {
        history = m_watcher->result();
    } else {
        history.folder = m_folder;
        history.cancelled = true;
    }
    m_watcher->deleteLater();
    m_watcher = nullptr;
    emit finished(history);
}

#include "StartupPreparation.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QBackingStore>
#include <QFontDatabase>
#include <QImage>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Makes every page of the range present and writable in one request (Linux 5.14 and later;
// elsewhere, or on an older kernel, the pages come one fault at a time), then writes each page
// once: on the virtual machines measured a mapped page still costs its first write from the program
// some 5 microseconds. Each byte keeps its value. Only worth it where the main thread would
// otherwise wait.
void prepareForWriting(void* begin, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t page = 4096;
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    auto* pages = static_cast<volatile unsigned char*>(begin);
    for (std::size_t offset = 0; offset < bytes; offset += 4096)
        pages[offset] = pages[offset];
}

// Stands in for the session bus address while the connection is tried when no session bus can be
// reached: connecting to it fails at once, as the launcher would have failed.
constexpr char NoSessionBus[] = "unix:path=/nonexistent/traywise-no-session-bus";

#if defined(Q_OS_UNIX)
// The user bus socket, which libdbus takes when the address is not set.
bool userBusSocketPresent()
{
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isNull())
        return false;
    struct stat status {};
    if (lstat((runtimeDir + "/bus").constData(), &status) != 0)
        return false;
    return status.st_uid == getuid() && S_ISSOCK(status.st_mode);
}

// The X11 launcher libdbus starts otherwise: from its own directory, else found on the PATH.
bool busLauncherInstalled()
{
    for (const char* path : {"/usr/bin/dbus-launch", "/bin/dbus-launch", "/usr/local/bin/dbus-launch"}) {
        if (access(path, X_OK) == 0)
            return true;
    }
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}
#endif

}  // namespace

namespace startup {

bool sessionBusUnreachable()
{
#if defined(Q_OS_UNIX)
    return !qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") && !userBusSocketPresent()
           && !busLauncherInstalled();
#else
    return false;
#endif
}

HelperThread readFontsAside()
{
    HelperThread reader(QThread::create([] { QFontDatabase::families(); }));
    reader->start();
    return reader;
}

HelperThread connectSessionBusAside()
{
    // Without a bus and without the launcher, libdbus would fork the program only to fail to start
    // the launcher, and that fork costs the main thread some 5 ms of faults while QApplication is
    // made. An address that cannot be connected to ends the attempt the same way, without the fork;
    // finishSessionBus() takes it out of the environment again. Set here, before any other thread.
    if (sessionBusUnreachable())
        qputenv("DBUS_SESSION_BUS_ADDRESS", NoSessionBus);
    // Qt keeps the outcome and hands it to every later request for the session bus, the bridge's
    // among them. (Made from this thread, the connection delivers messages without waiting for the
    // event loop, as any connection made away from the main thread does.)
    HelperThread connector(QThread::create([] { QDBusConnection::sessionBus(); }));
    connector->start();
    return connector;
}

void finishSessionBus(HelperThread& connector)
{
    connector->wait();
    if (qgetenv("DBUS_SESSION_BUS_ADDRESS") == NoSessionBus)
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void connectAccessibility()
{
    QAccessible::isActive();
}

void reserveHeap(std::size_t bytes)
{
    // A block this large comes from its own mapping; freeing it raises the allocator's threshold
    // for such blocks to its size (glibc's dynamic threshold), so the same request is then taken
    // from the heap, which grows by it. Freed again it stays as the heap's free top, below the
    // size at which the heap is given back. The volatile keeps the compiler from dropping the pair.
    void* volatile probe = std::malloc(bytes);
    std::free(probe);
    void* block = std::malloc(bytes);
    if (!block)
        return;
    // Done here, while the block is ours, the writes fall where the main thread would otherwise
    // wait for the font list read on the helper thread (the windows' first text needs it), not on
    // the objects of the windows.
    prepareForWriting(block, bytes);
    std::free(block);
}

FillThreadLimit::FillThreadLimit() : m_previous(QThreadPool::globalInstance()->maxThreadCount())
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void FillThreadLimit::lift()
{
    if (m_previous == 0)
        return;
    QThreadPool::globalInstance()->setMaxThreadCount(m_previous);
    m_previous = 0;
}

void mapPixelBuffer(QWidget* window)
{
    QBackingStore* store = window->backingStore();
    if (!store)
        return;
    // The size the first paint asks for, so that paint keeps this buffer.
    store->resize(window->size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (!image)
        return;
    // The 750 pages then cost the first paint's background fill nothing, and this runs while the
    // window manager maps the window. (bits() could detach a shared image.)
    prepareForWriting(const_cast<uchar*>(image->constBits()), static_cast<std::size_t>(image->sizeInBytes()));
}

}  // namespace startup

// The start-up steps take their memory in one request each: the reserved heap holds the objects
// made after it without a page fault for each page, and the window's first paint keeps the pixel
// buffer mapped for it.
#include "StartupPreparation.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#endif

namespace {

#if defined(__linux__)
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Whether this kernel maps a range in one request (Linux 5.14 and later).
bool mapsInOneRequest()
{
    const std::size_t bytes = 4 * 4096;
    void* range = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (range == MAP_FAILED)
        return false;
    const bool ok = madvise(range, bytes, MADV_POPULATE_WRITE) == 0;
    munmap(range, bytes);
    return ok;
}
#endif

// A widget that notes the pixel buffer it was first painted into.
class FirstPaintBuffer : public QWidget {
public:
    const uchar* firstPaintedInto = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGreen);
        if (firstPaintedInto)
            return;
        if (const auto* image = dynamic_cast<const QImage*>(backingStore()->paintDevice()))
            firstPaintedInto = image->constBits();
    }
};

const uchar* pixelBuffer(QWidget& window)
{
    const auto* image = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return image ? image->constBits() : nullptr;
}

}  // namespace

class TestStartupPreparation : public QObject {
    Q_OBJECT

private slots:
    void reservedHeapTakesLaterObjects();
    void firstPaintKeepsTheMappedBuffer();
    void hiddenWindowLeftAlone();
};

void TestStartupPreparation::reservedHeapTakesLaterObjects()
{
#if !defined(__linux__) || !defined(__GLIBC__)
    QSKIP("The heap is reserved with the GNU C library on Linux only");
#elif defined(__SANITIZE_ADDRESS__)
    QSKIP("The address sanitizer brings its own allocator");
#else
    if (!mapsInOneRequest())
        QSKIP("This kernel maps page by page only");
    startup::reserveHeap(4 << 20);

    // 2 MB in the small blocks widgets are made of: without the reserved pages about 500 faults.
    std::vector<void*> blocks;
    blocks.reserve(20000);
    const long before = minorFaults();
    for (int i = 0; i < 20000; ++i) {
        auto* block = static_cast<char*>(std::malloc(100));
        block[0] = block[99] = 1;
        blocks.push_back(block);
    }
    const long faults = minorFaults() - before;
    for (void* block : blocks)
        std::free(block);
    QVERIFY2(faults < 50, qPrintable(QString::number(faults)));
#endif
}

void TestStartupPreparation::firstPaintKeepsTheMappedBuffer()
{
    FirstPaintBuffer window;
    window.resize(640, 480);
    window.show();
    startup::mapPixelBuffer(&window);
    const uchar* mapped = pixelBuffer(window);
    QVERIFY(mapped);
    QVERIFY(QTest::qWaitFor([&window] { return window.firstPaintedInto != nullptr; }, 3000));
    // A buffer made for another size would be replaced by the first paint, and mapped for nothing.
    QCOMPARE(static_cast<const void*>(window.firstPaintedInto), static_cast<const void*>(mapped));
}

void TestStartupPreparation::hiddenWindowLeftAlone()
{
    QWidget window;
    window.resize(300, 200);
    startup::mapPixelBuffer(&window);
    QVERIFY(!window.testAttribute(Qt::WA_WState_Created));
    QVERIFY(!window.backingStore());
}

QTEST_MAIN(TestStartupPreparation)
#include "tst_startup_preparation.moc"

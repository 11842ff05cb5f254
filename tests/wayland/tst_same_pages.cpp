// Print Report and Print Screen give the same pages on X11 and on Wayland. printPages runs once
// on each platform (tests/x11/run-on-xvfb, tests/wayland/run-on-weston) and leaves its PDF files
// in TRAYWISE_PAGES_DIR, named after the platform; samePages then compares them page for page.
#include "Controls.h"
#include "MainWindowHarness.h"
#include "PdfTools.h"
#include "SampleTests.h"

#include "ComparisonPage.h"
#include "TestFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

namespace {

// Each entry does three jobs: part of the PDF's name, the row name in samePages, and, through the
// "report" prefix, the choice of how samePages compares it. A new kind also needs its own printTo
// call, or the check at the end of printPages fails.
const QStringList Kinds {QStringLiteral("report-contour"), QStringLiteral("report-3d"),
                         QStringLiteral("screen-normal"), QStringLiteral("screen-comparison")};

QString pagesDir()
{
    return qEnvironmentVariable("TRAYWISE_PAGES_DIR");
}

// For example "xcb" and "report-3d" give xcb-report-3d.pdf, so the two runs can share one folder
// without overwriting each other's pages.
QString pageFile(const QString& platform, const QString& kind)
{
    return QDir(pagesDir()).filePath(platform + QLatin1Char('-') + kind + QStringLiteral(".pdf"));
}

// The seed alone decides the volumes, so both runs print identical data. They stay within 25 to
// 61: with seed 7, k = 6 gives 25 + 42 % 37 = 30.
core::CatchTest bed(const char* nursery, int across, int along, int seed)
{
    core::CatchTest test = samples::bed(across, along);
    test.nursery = nursery;
    test.block = "Block 7";
    test.date = {2026, 3, 4, 0, 0, 0};
    test.notes = {"Wind from the west at 5 km/h", "Nozzle 3 partly blocked"};
    test.volumes = samples::fieldVolumes([seed](int k) { return 25 + (k * seed) % 37; });
    test.graphType = 0;
    return test;
}

// Mean difference of two pages' pixels, 0 to 255 (255 when their sizes differ).
double meanDifference(const QImage& a, const QImage& b)
{
    // Two null images have equal sizes, so the null test is needed to keep two failed renderings
    // from counting as a match and to avoid dividing by zero below.
    if (a.size() != b.size() || a.isNull())
        return 255;
    // The casts below read each scan line as an array of QRgb, which holds only for a 32-bit
    // format such as this one.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int i = 0; i < x.width(); ++i)
            sum += std::abs(qRed(p[i]) - qRed(q[i])) + std::abs(qGreen(p[i]) - qGreen(q[i]))
                + std::abs(qBlue(p[i]) - qBlue(q[i]));
    }
    return sum / (3.0 * x.width() * x.height());
}

}  // namespace

// The two tests share no members, only the files in the pages folder. Qt Test runs slots in the
// order they are declared, so printPages must stay above samePages.
class TestSamePages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Numbers and dates formatted through the default locale must not depend on the
        // environment of either run.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm / pdfimages not installed");
        QVERIFY2(!pagesDir().isEmpty(), "TRAYWISE_PAGES_DIR names the folder of the pages");
        QVERIFY(QDir().mkpath(pagesDir()));
    }

    // The same test, window size and views on this platform, printed to PDF files.
    void printPages()
    {
        // The platform name becomes the file prefix; samePages looks for exactly "xcb" and
        // "wayland".
        const QString platform = QGuiApplication::platformName();
        // Pages left from an earlier run would otherwise satisfy the existence checks even if
        // nothing was printed now. The other platform's files are left alone.
        for (const QString& kind : Kinds)
            QFile::remove(pageFile(platform, kind));
        // The same paths on both platforms: the status strip names the files.
        const QString left = QDir(pagesDir()).filePath(QStringLiteral("west.cuf"));
        const QString right = QDir(pagesDir()).filePath(QStringLiteral("east.cuf"));
        for (const auto& [path, test] : {std::pair {left, bed("West Nursery", 12, 12, 7)},
                                         std::pair {right, bed("East Nursery", 9, 11, 13)}}) {
            // The file closes at the end of each pass, so its bytes are on disk before LoadFile
            // reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(testFileBytes(test));
        }

        MainWindowHarness h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        // The same client area on both, whatever frame the window system adds.
        const QSize clientSize(1000, 720);
        h.w->resize(clientSize);
        QTRY_COMPARE(h.w->size(), clientSize);
        QVERIFY(h.w->LoadFile(left));
        control<QSlider>(h.w, "RotTrackBar")->setValue(300);
        control<QSlider>(h.w, "ElTrackBar")->setValue(330);
        // The answer and the callback must be in place before the command runs. The callback holds
        // kind by reference, a temporary at the calls below, so it is valid only during that call;
        // each printTo replaces it.
        const auto printTo = [&](const QString& kind, void (TMainWin::*command)()) {
            h.dialogs.printAnswers = {true};
            h.dialogs.onPrinterChosen = [&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pageFile(platform, kind));
                printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
            };
            (h.w->*command)();
        };

        QTest::mouseClick(control<QRadioButton>(h.w, "ContourGraphItem"), Qt::LeftButton);
        printTo(QStringLiteral("report-contour"), &TMainWin::PrintSBClick);
        // Print Report hides the window while it works, so wait for it to return before clicking
        // in it again.
        QTRY_VERIFY(h.w->isVisible());
        QTest::mouseClick(control<QRadioButton>(h.w, "SurfaceGraphItem"), Qt::LeftButton);
        printTo(QStringLiteral("report-3d"), &TMainWin::PrintSBClick);
        QTRY_VERIFY(h.w->isVisible());
        // The next print is a picture of the window, so its size must be back to the agreed one
        // first.
        QTRY_COMPARE(h.w->size(), clientSize);
        printTo(QStringLiteral("screen-normal"), &TMainWin::PrintScreenDump1Click);

        h.dialogs.yesNoAnswers = {false};
        control<QTabWidget>(h.w, "PageControl1")->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
        // The answers are used in order, so the left file must be loaded first.
        h.dialogs.openAnswers = {left, right};
        QTest::mouseClick(h.w->comparison()->LoadLeftFileBtn, Qt::LeftButton);
        QTest::mouseClick(h.w->comparison()->LoadRightFileBtn, Qt::LeftButton);
        QCOMPARE(h.w->comparison()->RNurseryEdit->text(), QStringLiteral("East Nursery"));
        // The Comparison page's graphs follow the window's outer width, frame included: the same
        // outer width on both, so that the graphs are the same.
        const int frameWidth = h.w->frameGeometry().width() - h.w->width();
        // With a frame 10 pixels wide in all, the client area becomes 990 wide; with no frame it
        // stays 1000.
        h.w->resize(1000 - frameWidth, clientSize.height());
        QTRY_COMPARE(h.w->frameGeometry().width(), 1000);
        printTo(QStringLiteral("screen-comparison"), &TMainWin::PrintScreenDump1Click);

        QVERIFY(h.dialogs.errors.isEmpty());
        for (const QString& kind : Kinds)
            QVERIFY2(QFile::exists(pageFile(platform, kind)), qPrintable(kind));
    }

    // What the two platforms printed: the same text, the same window image and the same pages.
    void samePages_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : Kinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void samePages()
    {
        QFETCH(QString, kind);
        const QString x11 = pageFile(QStringLiteral("xcb"), kind);
        const QString wayland = pageFile(QStringLiteral("wayland"), kind);
        QVERIFY2(QFile::exists(x11) && QFile::exists(wayland), "printPages has not run on both platforms");
        QCOMPARE(pdf::pageLines(wayland), pdf::pageLines(x11));
        // Without this, two files that yield no text would pass as equal.
        QVERIFY(!pdf::pageLines(x11).isEmpty());
        const QList<pdf::Image> x11Images = pdf::images(x11);
        const QList<pdf::Image> waylandImages = pdf::images(wayland);
        QCOMPARE(waylandImages.size(), x11Images.size());
        if (kind.startsWith(QLatin1String("report"))) {
            const double difference =
                meanDifference(pdf::renderPage(x11, 1, 100), pdf::renderPage(wayland, 1, 100));
            // A pixel that turns from black to white adds 255 to the mean's total, so 0.05 allows
            // fewer than one such pixel in 5100.
            QVERIFY2(difference < 0.05, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
            return;
        }
        // The window's picture, at the same scale; the same picture but for the frames' widths.
        QCOMPARE(x11Images.size(), 1);
        QCOMPARE(waylandImages.first().ppiX, x11Images.first().ppiX);
        QCOMPARE(waylandImages.first().ppiY, x11Images.first().ppiY);
        const QSize x11Size = x11Images.first().pixels, waylandSize = waylandImages.first().pixels;
        QCOMPARE(waylandSize.height(), x11Size.height());
        // The client width is 1000 less the frame, so frames of 0 and 10 pixels give pictures 1000
        // and 990 wide, which pass. The heights must match exactly, as the client height is the
        // same on both.
        QVERIFY2(std::abs(waylandSize.width() - x11Size.width()) <= 12,
                 qPrintable(
                     QStringLiteral("%1 and %2 pixels wide").arg(x11Size.width()).arg(waylandSize.width())));
        // A failed extraction gives a null image here: the size check below catches it for X11,
        // and meanDifference returns 255 for Wayland.
        const QImage x11Picture = pdf::extractImages(x11).value(0);
        const QImage waylandPicture = pdf::extractImages(wayland).value(0);
        QCOMPARE(x11Picture.size(), x11Size);
        // Up to the page's right frame, which sits at the window's edge.
        const QRect common(0, 0, std::min(x11Size.width(), waylandSize.width()) - 8, x11Size.height());
        // Pictures 1000 and 990 pixels wide are compared over their first 982 columns.
        const double difference = meanDifference(x11Picture.copy(common), waylandPicture.copy(common));
        // Saved before the final check, so that the pictures are there to look at when it fails.
        if (!qEnvironmentVariableIsEmpty("TRAYWISE_SHOT_DIR")) {
            x11Picture.save(qEnvironmentVariable("TRAYWISE_SHOT_DIR")
                            + QStringLiteral("/x11-%1.png").arg(kind));
            waylandPicture.save(qEnvironmentVariable("TRAYWISE_SHOT_DIR")
                                + QStringLiteral("/wayland-%1.png").arg(kind));
        }
        QVERIFY2(difference < 0.05, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
    }
};

QTEST_MAIN(TestSamePages)
#include "tst_same_pages.moc"

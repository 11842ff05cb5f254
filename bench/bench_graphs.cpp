// Cost of one graph frame: 144 trays drawn as a surface and as contours, at the design size and large.
#include "GraphDrawing.h"
#include "GraphView.h"
#include "Series.h"
#include "SprinklerField.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class BenchGraphs : public QObject {
    Q_OBJECT
private slots:
    void surfaceFrame_data();
    void surfaceFrame();
    void contourFrame_data();
    void contourFrame();
};

void BenchGraphs::surfaceFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("460x460") << QSize(460, 460);
    QTest::newRow("1000x760") << QSize(1000, 760);
}

void BenchGraphs::surfaceFrame()
{
    QFETCH(QSize, size);
    SurfaceSeries series;
    feedSprinklers(series);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    View3D view;
    int step = 0;
    // A bar drag: every frame a new rotation.
    QBENCHMARK {
        view.rotation = 270 + (step++ % 91);
        QPainter painter(&image);
        drawSurfaceGraph(painter, QRectF(image.rect()), series, view);
    }
}

void BenchGraphs::contourFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("460x460") << QSize(460, 460) << 1.0;
    QTest::newRow("1000x760") << QSize(1000, 760) << 1.0;
    // A high density screen: the strokes cover four times the pixels.
    QTest::newRow("1000x760 at ratio 2") << QSize(1000, 760) << 2.0;
}

void BenchGraphs::contourFrame()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    ContourSeries series;
    feedSprinklers(series);
    SetLevels(series, 24.0, 2.0);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QBENCHMARK {
        QPainter painter(&image);
        drawContourGraph(painter, QRectF(QPointF(0, 0), QSizeF(size)), series);
    }
}

QTEST_MAIN(BenchGraphs)
#include "bench_graphs.moc"

/*
 * Draws icons from SVG files at the exact pixel size asked for. A QIcon calls the engine's paint()
 * or pixmap(); the latter looks in a cache by size and mode, and on a miss renders the picture and
 * lets the style derive the other modes. The parsed file and the cache sit in one object shared by
 * all clones of an engine.
 */
#include "ScalableIcon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace {

class ScalableIconEngine final : public QIconEngine {
public:
    explicit ScalableIconEngine(QString fileName) : m_picture(std::make_shared<Picture>(std::move(fileName))) {}

    QIconEngine* clone() const override { return new ScalableIconEngine(*this); }
    QString key() const override { return QStringLiteral("traywise-scalable"); }
    bool isNull() override { return !m_picture->renderer().isValid(); }

    // A picture of 32 x 16 asked for at 48 x 48 gives 48 x 24. Without a usable natural size, the
    // request comes back unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize natural = m_picture->renderer().defaultSize();
        return natural.isEmpty() ? size : natural.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // Width in the upper bits, height in the lower 16, so 24 x 16 and 16 x 24 stay apart. The
        // on/off state is left out because it does not alter the drawing.
        const QPair<int, int> key(size.width() << 16 | size.height(), mode);
        if (const auto found = m_picture->drawn.constFind(key); found != m_picture->drawn.cend())
            return *found;
        QPixmap drawn = draw(size);
        if (mode != QIcon::Normal && !drawn.isNull()) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        // A null pixmap is stored too, so a failed drawing is not tried again at this size.
        m_picture->drawn.insert(key, drawn);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize size = rect.size();
        // Counts in device pixels: a 16 x 16 rect at ratio 2 fetches a 32 x 32 pixmap, drawn back
        // into the 16 x 16 rect.
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

private:
    // Shared by the copies QIcon makes of an engine: the picture is read once.
    struct Picture {
        explicit Picture(QString name) : fileName(std::move(name)) {}
        QSvgRenderer& renderer()
        {
            if (!loaded) {
                // Set before the load, so a file that fails to load is not read again.
                loaded = true;
                svg.load(fileName);
            }
            return svg;
        }
        QString fileName;
        QSvgRenderer svg;
        bool loaded = false;
        QHash<QPair<int, int>, QPixmap> drawn;   // by size and mode
    };

    // At the largest size within the one asked for that keeps the picture's proportions.
    QPixmap draw(const QSize& bounds)
    {
        QSvgRenderer& renderer = m_picture->renderer();
        if (!renderer.isValid())
            return {};
        const QSize size = actualSize(bounds, QIcon::Normal, QIcon::Off);
        if (size.isEmpty())
            return {};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, which would show through wherever the picture
        // paints nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter must let go of the image before it is moved from.
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    std::shared_ptr<Picture> m_picture;
};

}  // namespace

QIcon scalableIcon(const QString& fileName)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new ScalableIconEngine(fileName));
}

// A paint device that keeps the texts drawn on it and where they stand, so that a test can ask
// which labels a drawing wrote and where, whatever fonts the machine has.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

// Collects each piece of text painted on a device, with its place in device coordinates, and draws
// nothing. QPainter asks the device for its engine and sends its drawing there; the engine follows
// the painter's transform and appends each text item to the device's list. The list is never
// cleared, so painting with several painters in turn adds to it in drawing order.
struct DrawnText {
    QString text;
    QPointF at;  // the start of its baseline on the device
};

class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : m_size(size), m_engine(std::make_unique<Engine>(this)) {}

    QPaintEngine* paintEngine() const override { return m_engine.get(); }
    const std::vector<DrawnText>& texts() const { return m_texts; }
    // Where the first text that reads exactly so was drawn.
    std::optional<QPointF> positionOf(const QString& text) const
    {
        for (const DrawnText& t : m_texts) {
            if (t.text == text)
                return t.at;
        }
        return std::nullopt;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Kept in step with the 96 dpi reported below: 960 pixels give 960 * 25.4 / 96 = 254
            // mm.
            return qRound(m_size.width() * 25.4 / 96);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / 96);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio as a fixed-point integer, so the scale factor itself stands
            // for a ratio of 1.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        // Claiming every feature makes QPainter hand over untransformed coordinates instead of
        // emulating transforms itself, so drawTextItem has to map them.
        explicit Engine(TextRecorder* device) : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // The state carries a valid transform only when its dirty flag is set; otherwise the
            // last one still applies.
            if (state.state() & QPaintEngine::DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            m_device->m_texts.push_back({item.text(), m_transform.map(p)});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        // Not owned: the device owns this engine. The constructor only stores the pointer, as
        // m_texts does not exist yet at that point.
        TextRecorder* m_device;
        QTransform m_transform;
    };

    QSize m_size;
    std::unique_ptr<Engine> m_engine;
    std::vector<DrawnText> m_texts;
};

// The out-of-date mark of the results and the notice it lays over each graph.
#include "StaleResults.h"

#include "TestDocument.h"


#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

// A pale wash over the graph with the notice at its top. It takes no mouse input, so the graph
// below still turns under the mouse.
class StaleOverlay : public QWidget {
public:
    explicit StaleOverlay(QWidget* graph) : QWidget(graph)
    {
        setObjectName(QStringLiteral("StaleOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(graph->rect());
        graph->installEventFilter(this);
        setAccessibleName(StaleResults::message());
        hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor wash = palette().color(QPalette::Window);
        wash.setAlpha(150);
        painter.fillRect(rect(), wash);
        const QString text = StaleResults::message();
        const QFontMetrics metrics(font());
        const QRect box(0, 0, metrics.horizontalAdvance(text) + 16, metrics.height() + 8);
        const QRect placed = box.translated((width() - box.width()) / 2, 8);
        painter.fillRect(placed, palette().color(QPalette::Base));
        // Text on Base, as in a field: a dark or high-contrast palette pairs those two.
        painter.setPen(QPen(palette().color(QPalette::Text), 2));
        painter.drawRect(placed.adjusted(1, 1, -1, -1));
        painter.drawText(placed, Qt::AlignCenter, text);
    }
};

}  // namespace

QString StaleResults::message()
{
    return tr("Results are out of date: press Calculate All");
}

StaleResults::StaleResults(QObject* parent) : QObject(parent)
{
}

void StaleResults::addResultText(QLabel* label)
{
    m_texts.append(label);
    label->setEnabled(!m_stale);
}

void StaleResults::addGraph(QWidget* graph)
{
    auto* overlay = new StaleOverlay(graph);
    overlay->setVisible(m_stale);
    m_overlays.append(overlay);
}

void StaleResults::setDocument(const TestDocument* document)
{
    m_document = document;
    connect(document, &TestDocument::changed, this, &StaleResults::follow);
    connect(document, &TestDocument::resultsChanged, this, &StaleResults::follow);
    follow();
}

void StaleResults::follow()
{
    const bool stale = !m_document->resultsCurrent();
    if (!stale) {
        if (!m_stale)
            return;
        show(false);
        emit markChanged(false);
        return;
    }
    // A diameter or duration still being typed: say what the results wait for.
    const QString missing = m_document->missingSampling();
    const QString text = missing.isEmpty() ? message() : tr("Results are out of date: enter %1 above 0").arg(missing);
    // A file read or a paste changes many values; the strip is written once for them.
    if (m_stale && text == m_statusText)
        return;
    show(true);
    m_statusText = text;
    emit markChanged(true);
}

void StaleResults::show(bool stale)
{
    m_stale = stale;
    // Greyed is not heard: a reader hears the mark with each result.
    const QString heard = stale ? message() : QString();
    for (const QPointer<QLabel>& text : std::as_const(m_texts))
        if (text) {
            text->setEnabled(!stale);
            text->setAccessibleDescription(heard);
        }
    for (const QPointer<QWidget>& overlay : std::as_const(m_overlays)) {
        if (overlay) {
            overlay->setVisible(stale);
            overlay->raise();
        }
    }
}

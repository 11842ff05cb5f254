// The out-of-date mark of the results and the notice it lays over each graph.
#include "StaleResults.h"

#include "ResultsDialog.h"
#include "TextEdit.h"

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
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        painter.drawRect(placed.adjusted(1, 1, -1, -1));
        painter.drawText(placed, Qt::AlignCenter, text);
    }
};

}  // namespace

QString StaleResults::message()
{
    return QStringLiteral("Results are out of date: press Calculate All");
}

StaleResults::StaleResults(QLabel* statusStrip, QObject* parent) : QObject(parent), m_status(statusStrip)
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

void StaleResults::setTrayResults(TResultsDlg* dialog)
{
    m_trayResults = dialog;
    if (dialog)
        dialog->setOutOfDate(m_stale);
}

void StaleResults::watchVolumes(const std::array<TExtendEdit*, core::TrayFieldCount>& fields)
{
    m_volumes = fields;
    for (int k = 0; k < core::TrayFieldCount; ++k) {
        TExtendEdit* field = fields[k];
        m_calculatedVolumes[k] = field->value();
        connect(field, &QLineEdit::textChanged, this, [this, field, k] {
            if (field->value() != m_calculatedVolumes[k])
                markStale();
        });
    }
}

void StaleResults::markStale()
{
    // A file read changes many fields; the mark is set once.
    if (m_stale)
        return;
    show(true);
    if (m_status) {
        m_statusText = message();
        m_status->setText(m_statusText);
    }
}

void StaleResults::markWaitingFor(const QString& missing)
{
    show(true);
    if (m_status) {
        m_statusText = QStringLiteral("Results are out of date: enter %1 above 0").arg(missing);
        m_status->setText(m_statusText);
    }
}

void StaleResults::markCurrent()
{
    for (int k = 0; k < core::TrayFieldCount; ++k)
        if (m_volumes[k])
            m_calculatedVolumes[k] = m_volumes[k]->value();
    if (!m_stale)
        return;
    show(false);
    // Only the strip's own notice goes; a message written since (a file read) stays.
    if (m_status && m_status->text() == m_statusText)
        m_status->clear();
}

void StaleResults::show(bool stale)
{
    m_stale = stale;
    for (const QPointer<QLabel>& text : std::as_const(m_texts))
        if (text)
            text->setEnabled(!stale);
    for (const QPointer<QWidget>& overlay : std::as_const(m_overlays)) {
        if (overlay) {
            overlay->setVisible(stale);
            overlay->raise();
        }
    }
    if (m_trayResults)
        m_trayResults->setOutOfDate(stale);
}

// SpinEdit: whole-number field with step buttons; the text stands as typed until the focus leaves.
#include "SpinEdit.h"

#include <cstdlib>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

SpinEdit::SpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setWrapping(false);
    setAccelerated(false);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
    // The edit turns away a text that validate() refuses (a paste, a drop, a sign typed after a
    // digit) and leaves the text as it was; the user hears it as a refused key.
    connect(lineEdit(), &QLineEdit::inputRejected, this, [this] {
        QApplication::beep();
        if (m_tooLarge)
            emit refused(m_largestReason);
        m_tooLarge = false;
    });
}

int SpinEdit::value() const
{
    bool ok = false;
    const int parsed = text().toInt(&ok);
    return ok ? parsed : m_min;
}

int SpinEdit::bounded(qint64 value) const
{
    const qint64 lo = hasLimits() ? m_min : std::numeric_limits<int>::min();
    const qint64 hi = hasLimits() ? m_max : std::numeric_limits<int>::max();
    return int(std::clamp(value, lo, hi));
}

void SpinEdit::setValue(int value)
{
    // Comparing texts, not values: an empty field reads as the lower limit, yet writing that limit
    // must still show it.
    const QString written = QString::number(bounded(value));
    if (written != lineEdit()->text())
        lineEdit()->setText(written);
}

QValidator::State SpinEdit::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    const QValidator::State state = judge(input);
    m_tooLarge = state == QValidator::Acceptable && m_largest > 0 && std::abs(qint64(input.toInt())) > m_largest;
    return m_tooLarge ? QValidator::Invalid : state;
}

void SpinEdit::setLargest(int largest, const QString& reason)
{
    m_largest = largest;
    m_largestReason = reason;
}

QValidator::State SpinEdit::judge(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("+") || text == QLatin1String("-"))
        return QValidator::Intermediate;  // read as the lower limit until a digit follows
    const qsizetype digitsFrom =
        text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QValidator::Invalid;
    }
    // Digits past the range of an int would read as the lower limit.
    bool ok = false;
    text.toInt(&ok);
    return ok ? QValidator::Acceptable : QValidator::Invalid;
}

void SpinEdit::setLimits(int minValue, int maxValue)
{
    m_min = qMin(minValue, maxValue);
    m_max = qMax(minValue, maxValue);
    update();
}

void SpinEdit::stepBy(int steps)
{
    const bool hadSelection = lineEdit()->hasSelectedText();
    // A count typed outside the limits steps from the nearer limit.
    setValue(bounded(qint64(bounded(value())) + steps));
    if (hadSelection)
        selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    if (!hasLimits())
        return StepUpEnabled | StepDownEnabled;
    const int v = value();
    const bool outside = v != bounded(v);
    StepEnabled enabled = StepNone;
    if (v < m_max || outside)
        enabled |= StepUpEnabled;
    if (v > m_min || outside)
        enabled |= StepDownEnabled;
    return enabled;
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    // A context menu takes the focus only for a moment, and another window only while it is
    // active; the user is still typing.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason
        && hasLimits()) {
        const int v = value();
        if (v != bounded(v))
            setValue(v);
    }
    QAbstractSpinBox::focusOutEvent(event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        QAbstractSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only single steps; paging is not part of this control.
        event->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        event->ignore();
        return;
    default:
        break;
    }

    // Ctrl combinations (copy, paste, undo) are control keys, whatever text they carry.
    const QString typed = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && !control && !acceptsCharacter(typed)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

bool SpinEdit::acceptsCharacter(const QString& typed)
{
    // No decimal separator of any kind: the value is a whole number, and "152.5" would show
    // while reading as the lower limit.
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    if (c < QLatin1Char(' ') || c == QChar(0x7f))
        return true;   // control keys: Backspace, Escape, the copy and paste combinations
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
}

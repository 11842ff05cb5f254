// SpinEdit: whole-number field with step buttons; the text stands as typed until the focus leaves.
#include "SpinEdit.h"

#include <cstdlib>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "NumberText.h"

#include <algorithm>
#include <limits>

SpinEdit::SpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setWrapping(false);
    setAccelerated(false);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
    // After the change is heard, so that the value is taken before its text is brought in line.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showsDecimals() || !lineEdit()->hasFocus())
            return;
        const QString separator = QLocale().decimalPoint();
        const qsizetype point = text.indexOf(separator);
        if (point >= 0 && text.size() - point - separator.size() >= m_shown.decimals)
            showHeldValue();
    });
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
    return heldFrom(text());
}

int SpinEdit::heldFrom(const QString& text) const
{
    bool ok = false;
    if (!showsDecimals()) {
        const int parsed = text.toInt(&ok);
        return ok ? parsed : m_min;
    }
    // validate() lets through only digits, a sign and one decimal separator.
    QString machine = text;
    machine.replace(QLocale().decimalPoint(), QLatin1String("."));
    if (machine.endsWith(QLatin1Char('.')))
        machine.chop(1);
    const double parsed = QLocale::c().toDouble(machine, &ok);
    return ok ? m_shown.toHeld(parsed) : m_min;
}

bool SpinEdit::holdsNumber() const
{
    return judge(text()) == QValidator::Acceptable;
}

QString SpinEdit::textFor(int value) const
{
    if (!m_shown.fromHeld)
        return QString::number(value);
    QString text = QString::fromStdString(core::pointDecimalText(m_shown.fromHeld(value), m_shown.decimals));
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void SpinEdit::setShown(Shown shown)
{
    const int held = value();
    const bool wasEmpty = text().isEmpty();
    m_shown = std::move(shown);
    if (wasEmpty)
        return;
    const QSignalBlocker quiet(this);
    lineEdit()->setText(textFor(bounded(held)));
}

void SpinEdit::showHeldValue()
{
    if (!holdsNumber())
        return;
    const QString shown = textFor(value());
    if (shown != lineEdit()->text())
        lineEdit()->setText(shown);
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
    const QString written = textFor(bounded(value));
    if (written != lineEdit()->text())
        lineEdit()->setText(written);
}

QValidator::State SpinEdit::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    const QValidator::State state = judge(input);
    // Judged as the value it would hold, so a field in inches keeps the millimetre limit.
    m_tooLarge = state == QValidator::Acceptable && m_largest > 0 && std::abs(qint64(heldFrom(input))) > m_largest;
    return m_tooLarge ? QValidator::Invalid : state;
}

void SpinEdit::setLargest(int largest, const QString& reason)
{
    m_largest = largest;
    m_largestReason = reason;
}

QValidator::State SpinEdit::judge(const QString& text) const
{
    if (text.isEmpty() || text == QLatin1String("+") || text == QLatin1String("-"))
        return QValidator::Intermediate;  // read as the lower limit until a digit follows
    const qsizetype digitsFrom =
        text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (showsDecimals()) {
        const QString separator = QLocale().decimalPoint();
        const QString number = text.mid(digitsFrom);
        const qsizetype point = number.indexOf(separator);
        const QString whole = point < 0 ? number : number.left(point);
        const QString fraction = point < 0 ? QString() : number.mid(point + separator.size());
        const auto digitsOnly = [](const QString& digits) {
            return std::all_of(digits.begin(), digits.end(),
                               [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        };
        if (!digitsOnly(whole) || !digitsOnly(fraction) || fraction.size() > m_shown.decimals || whole.size() > 9)
            return QValidator::Invalid;
        return whole.isEmpty() && fraction.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
    }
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
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason
        && showsDecimals())
        showHeldValue();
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

bool SpinEdit::acceptsCharacter(const QString& typed) const
{
    // A whole number shown as itself takes no decimal separator of any kind: "152.5" would show
    // while reading as another number. Shown in other units, the user's own separator only.
    if (showsDecimals() && typed == QLocale().decimalPoint())
        return true;
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    if (c < QLatin1Char(' ') || c == QChar(0x7f))
        return true;   // control keys: Backspace, Escape, the copy and paste combinations
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
}

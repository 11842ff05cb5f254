// TExtendEdit: a one-line number field whose value lives only in its text, with a per-style key
// filter, a display and an editing form, an optional enforced range and an alert colour.
#include "TextEdit.h"

#include "Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QPalette>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

// Decimals taken beyond the decimal places when typed decimals are rounded: a whole part of up to
// six digits and these stay within the 15 digits a double holds, so rounding the text and
// rounding the number read from it agree.
constexpr int MaxTypedDecimals = 9;

// Swaps the C library's '.' for the locale's separator.
QString localized(const std::string& plain)
{
    QString text = QString::fromLatin1(plain.data(), qsizetype(plain.size()));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.replace(dot, 1, decimalSeparator());
    return text;
}

// std::to_chars, not printf: the C library follows the user's LC_NUMERIC once QApplication has
// called setlocale, and a German "6,7e+01" would read back as 6.
std::string printed(std::chars_format format, int precision, double value)
{
    // The largest double has 309 digits before the point; a sign, point and exponent fit in 16 more.
    std::string buffer(size_t(330 + std::max(precision, 0)), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    buffer.resize(result.ec == std::errc() ? size_t(result.ptr - buffer.data()) : 0);
    return buffer;
}

// Drops the minus of a text that rounded to zero ("-0", "-0.00").
std::string withoutNegativeZero(std::string text)
{
    if (!text.empty() && text.front() == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// Plain notation with `places` decimals, a tie going away from zero. The C library rounds on the
// exact binary value with ties to even; a tie is only possible when the value has at most
// places + 1 binary fraction digits, so that case is printed exactly and rounded here.
std::string fixedPlain(double value, int places)
{
    if (!std::isfinite(value))
        return "0";
    const double scaled = std::ldexp(value, places + 1);
    if (std::isfinite(scaled) && scaled == std::trunc(scaled)) {
        std::string exact = printed(std::chars_format::fixed, places + 1, value);
        if (exact.back() == '5') {
            exact.pop_back();
            if (places == 0)
                exact.pop_back();   // the point
            int i = int(exact.size()) - 1;
            for (; i >= 0; --i) {
                char& c = exact[size_t(i)];
                if (c == '.')
                    continue;
                if (c < '0' || c > '9')
                    break;
                if (c == '9') {
                    c = '0';
                } else {
                    ++c;
                    break;
                }
            }
            if (i < 0 || exact[size_t(i)] == '-')
                exact.insert(size_t(i + 1), 1, '1');
            return withoutNegativeZero(exact);
        }
    }
    return withoutNegativeZero(printed(std::chars_format::fixed, places, value));
}

// 15 significant digits, no trailing zeros, always plain notation so that the text reads back as
// the same number (an exponent's letter and sign would be dropped or taken for a minus).
std::string generalPlain(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return "0";
    const std::string sci = printed(std::chars_format::scientific, 14, std::fabs(value));
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.')
            digits.push_back(sci[i]);
    if (e == std::string::npos)
        return "0";
    size_t exponentAt = e + 1;
    if (exponentAt < sci.size() && sci[exponentAt] == '+')
        ++exponentAt;   // from_chars takes a minus but no plus
    int exponent = 0;
    std::from_chars(sci.data() + exponentAt, sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    const int pointAt = exponent + 1;   // digits before the point
    if (pointAt <= 0) {
        text = "0." + std::string(size_t(-pointAt), '0') + digits;
    } else if (size_t(pointAt) >= digits.size()) {
        text = digits + std::string(size_t(pointAt) - digits.size(), '0');
    } else {
        text = digits.substr(0, size_t(pointAt)) + '.' + digits.substr(size_t(pointAt));
    }
    return value < 0 ? '-' + text : text;
}

QString wholeForm(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return localized(withoutNegativeZero(printed(std::chars_format::fixed, 0, std::trunc(value))));
}

QString fixedForm(double value, int places)
{
    return localized(fixedPlain(value, places));
}

QString currencyForm(double value, int places)
{
    // Rounded here first so that the currency text rounds a tie away from zero like the fixed form.
    const std::string rounded = fixedPlain(value, places);
    double exact = 0.0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), exact);
    return QLocale().toCurrencyString(exact + 0.0, QString(), places);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TAlertData::TAlertData(TExtendEdit* owner)
    : m_owner(owner)
    , m_color(QApplication::palette(owner).color(QPalette::Active, QPalette::Base))
{
}

void TAlertData::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_owner->Validate();
}

void TAlertData::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_owner->Validate();
}

TRangeData::TRangeData(TExtendEdit* owner)
    : m_owner(owner)
    , m_color(QApplication::palette(owner).color(QPalette::Active, QPalette::Base))
{
}

void TRangeData::setEnforce(bool enforce)
{
    if (enforce == m_enforce)
        return;
    m_enforce = enforce;
    m_owner->Validate();
}

void TRangeData::setMinValue(double value)
{
    m_min = value;
    if (m_min > m_max)
        m_min = m_max;
    m_owner->Validate();
}

void TRangeData::setMaxValue(double value)
{
    m_max = value;
    if (m_min > m_max)
        m_min = m_max;
    m_owner->Validate();
}

void TRangeData::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_owner->Validate();
}

// ---------------------------------------------------------------------------------------------

TExtendEdit::TExtendEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_alert(this)
    , m_range(this)
{
    // The base class's limit would also cut the program's own texts (a value of 12.5 in a field of
    // three characters would read back as 12), so it stays at its default (32767, no limit to
    // speak of) and only typing is limited. Setting it, even to the default, lays the text out again.
    Q_ASSERT(QLineEdit::maxLength() == 32767);
    attachValidation();
}

TExtendEdit::~TExtendEdit() = default;

void TExtendEdit::setActiveFocus(bool on)
{
    m_activeFocus = on;
}

void TExtendEdit::setDecimalPlaces(TDecWidth places)
{
    places = qBound(0, places, 9);
    if (places != m_decimalPlaces)
        m_decimalPlaces = places;
    RefreshText();
}

void TExtendEdit::setEditStyle(TEditType style)
{
    if (style != m_style)
        m_style = style;
    RefreshText();
}

void TExtendEdit::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
}

double TExtendEdit::value() const
{
    switch (m_style) {
    case esGeneral:
        return 0.0;
    case esPercentage:
        return TextToValue(text()) / 100.0;
    default:
        return TextToValue(text());
    }
}

void TExtendEdit::setValue(double value)
{
    if (m_style != esGeneral) {
        const double shown = m_style == esPercentage ? value * 100.0 : value;
        setText(localized(generalPlain(shown)));
    }
    RefreshText();
}

double TExtendEdit::TextToValue(const QString& text) const
{
    const bool negative = (text.contains(QLatin1Char('(')) && text.contains(QLatin1Char(')')))
                          || text.contains(QLatin1Char('-'));
    int budget = m_style == esGeneral ? -1 : m_style == esInteger ? 0 : 1;
    const QString separator = decimalSeparator();

    // Kept in C form ('.') for the conversion below; which character was the locale's separator
    // is decided here.
    std::string kept;
    if (negative)
        kept.push_back('-');
    for (qsizetype i = 0; i < text.size();) {
        if (!separator.isEmpty() && QStringView(text).sliced(i).startsWith(separator)) {
            --budget;
            if (budget >= 0)
                kept.push_back('.');
            i += separator.size();
            continue;
        }
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && budget >= 0)
            kept.push_back(char(c.unicode()));
        ++i;
    }
    if (kept.empty() || kept == "-")
        return 0.0;

    double result = 0.0;
    const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), result);
    if (error != std::errc() || end != kept.data() + kept.size())
        return 0.0;
    return result;
}

void TExtendEdit::Validate()
{
    EnforceRange();
    UpdateColor();
}

// ---------------------------------------------------------------------------------------------
// Hooks

namespace {

// A context menu takes the focus only for a moment, and a window that becomes active again gives
// it back to the field it had: in both cases the user has not entered or left the field, so the
// text, the caret and the selection stay as they were.
bool entersOrLeaves(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

bool TExtendEdit::event(QEvent* event)
{
    // The edit claims its editing keys (copy, paste, undo...) before the window's shortcuts see
    // them; the other Ctrl keys, refused here as characters, reach the window anyway. Undo and
    // Redo are left to the window when it keeps the history of the field's value.
    if (event->type() == QEvent::ShortcutOverride && m_windowUndo) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool redo = key->matches(QKeySequence::Redo)
            || key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        if (key->matches(QKeySequence::Undo) || redo) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TExtendEdit::setMarkedMissing(bool missing)
{
    if (m_markedMissing == missing)
        return;
    m_markedMissing = missing;
    update();
}

void TExtendEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!m_markedMissing)
        return;
    // Over the field's own text, inside its frame: the frame still shows the focus.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    QPainter painter(this);
    painter.fillRect(inside, QColor(212, 212, 212));
    painter.fillRect(inside, QBrush(QColor(160, 160, 160), Qt::BDiagPattern));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(inside, Qt::AlignCenter, QStringLiteral("\u2013"));
}

void TExtendEdit::focusInEvent(QFocusEvent* event)
{
    const bool entering = entersOrLeaves(event);
    if (entering) {
        ShowEditingText();
        m_selectAfterClick = event->reason() == Qt::MouseFocusReason && m_autoSelect;
    }
    QLineEdit::focusInEvent(event);
    if (entering && m_autoSelect)
        selectAll();   // the base class keeps the caret where it was for some focus reasons
}

void TExtendEdit::focusOutEvent(QFocusEvent* event)
{
    m_selectAfterClick = false;
    if (entersOrLeaves(event)) {
        Validate();
        ShowDisplayText();
    }
    QLineEdit::focusOutEvent(event);
}

void TExtendEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection; the base class would insert it unchecked.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        insertChecked(QGuiApplication::clipboard()->text(QClipboard::Selection));
        m_selectAfterClick = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    // The click that brought the focus has placed the caret; a click that also dragged out a
    // selection keeps the user's choice.
    if (m_selectAfterClick && !hasSelectedText())
        selectAll();
    m_selectAfterClick = false;
}

void TExtendEdit::keyPressEvent(QKeyEvent* event)
{
    // Shift+Insert pastes as the menu does. Ctrl+V is refused below like every Ctrl combination,
    // unless the window takes pastes of its own (the volume fields take a block copied from a
    // spreadsheet, where Ctrl+V is what the user presses).
    const bool controlKey = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (event->matches(QKeySequence::Paste) && (!controlKey || m_pasteHandler)) {
        if (!isReadOnly())
            pasteClipboard();
        event->accept();
        return;
    }
    // A read-only field (the rates of Tray Results) is there to be read and copied; its copy and
    // select-all keys change nothing.
    if (isReadOnly() && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Keys that type nothing (arrows, Home, End), the editing keys, and the keys the window acts
    // on go to the edit untouched. They are judged by their code: on X11, Delete, Backspace,
    // Escape and Return carry a control character as their text.
    bool editingKey = false;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        editingKey = true;
        break;
    default:
        break;
    }
    if (m_style == esGeneral || typed.isEmpty() || editingKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const Verdict verdict = judge(typed, event->modifiers());
    if (verdict == Verdict::Accepted) {
        if (isSeparator(typed) && typed != decimalSeparator() && !isReadOnly()) {
            // The other mark typed as the separator: the text holds the user's own.
            insert(decimalSeparator());
            m_selectAfterClick = false;
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    m_selectAfterClick = false;
    event->ignore();
    if (verdict == Verdict::TooLong && !isReadOnly())
        emit refused(m_lengthRefusal.isEmpty()
                         ? tr("The field takes at most %n characters", nullptr, m_maxLength)
                         : m_lengthRefusal);
}

void TExtendEdit::dropEvent(QDropEvent* event)
{
    // Text moved inside the field keeps its characters; text from elsewhere is checked as a paste.
    if (m_style == esGeneral || isReadOnly() || event->source() == this || !event->mimeData()
        || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (insertChecked(event->mimeData()->text())) {
        event->acceptProposedAction();
        setFocus(Qt::MouseFocusReason);
    } else {
        event->ignore();
    }
}

bool TExtendEdit::insertChecked(const QString& pasted)
{
    if (isReadOnly())
        return false;
    QString text = m_style == esGeneral ? pasted : withOwnSeparator(pasted);
    // Cut to the room left, as the edit's own length limit cuts an insertion.
    if (m_style != esGeneral) {
        QString kept = this->text();
        int caret = cursorPosition();
        if (hasSelectedText()) {
            kept.remove(selectionStart(), selectedText().size());
            caret = selectionStart();
        }
        while (!text.isEmpty() && !fitsLength(QString(kept).insert(caret, text)))
            text.chop(1);
    }
    if (text.isEmpty() && !hasSelectedText())
        return true;
    if (!allowsInsertion(text)) {
        QApplication::beep();
        return false;
    }
    insert(text);
    return true;
}

void TExtendEdit::pasteClipboard()
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (m_pasteHandler && m_pasteHandler(pasted))
        return;
    insertChecked(pasted);
}

bool TExtendEdit::acceptsWhole(const QString& text) const
{
    return allowsInsertionAt(QString(), 0, text);
}

QString TExtendEdit::shownText() const
{
    return shownText(text());
}

QString TExtendEdit::shownText(const QString& text) const
{
    return displayForm(TextToValue(text));
}

bool TExtendEdit::allowsInsertion(const QString& inserted) const
{
    // The text must be one the key filter lets through when typed a character at a time in place
    // of the selection.
    QString current = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        current.remove(selectionStart(), selectedText().size());
        caret = selectionStart();
    }
    return allowsInsertionAt(current, caret, inserted);
}

bool TExtendEdit::allowsInsertionAt(QString current, int caret, const QString& inserted) const
{
    if (m_style == esGeneral)
        return true;
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        const QString typed(inserted.at(i));
        if (!acceptsAt(current, caret, QString(), typed))
            return false;
        current.insert(caret, typed);
        ++caret;
    }
    return true;
}

QMenu* TExtendEdit::createFieldMenu()
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // The field refuses the Ctrl shortcuts the standard menu names, so none is offered.
        const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            action->setText(action->text().left(tab));
        if (action->text() == QLineEdit::tr("&Paste")) {
            action->setObjectName(QStringLiteral("edit-paste"));
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { pasteClipboard(); });
        }
    }
    if (m_menuExtender) {
        menu->addSeparator();
        m_menuExtender(menu);
    }
    return menu;
}

void TExtendEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createFieldMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

TExtendEdit::Verdict TExtendEdit::judge(const QString& typed, Qt::KeyboardModifiers modifiers) const
{
    // Ctrl+C, Ctrl+X, Ctrl+V and their kin arrive here as a letter or a control character.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return Verdict::Refused;
    return judgeAt(text(), cursorPosition(), hasSelectedText() ? selectedText() : QString(), typed,
                   selectionStart());
}

bool TExtendEdit::isSeparator(const QString& typed) const
{
    if (typed == decimalSeparator())
        return true;
    return m_roundsTypedDecimals && (typed == QLatin1String(".") || typed == QLatin1String(","));
}

// With typed decimals rounded, the limit is on the whole part, typed and rounded: "12.49" is a
// volume of two digits, and "999.5" would be shown as four.
bool TExtendEdit::fitsLength(const QString& candidate) const
{
    if (!m_roundsTypedDecimals)
        return candidate.size() <= m_maxLength;
    const auto wholePart = [this](const QString& text) {
        const qsizetype at = text.indexOf(decimalSeparator());
        return at < 0 ? text.size() : at;
    };
    return wholePart(candidate) <= m_maxLength && wholePart(shownText(candidate)) <= m_maxLength;
}

// Either mark in a pasted text stands for the user's separator when typed decimals are rounded,
// as it does when typed.
QString TExtendEdit::withOwnSeparator(const QString& text) const
{
    if (!m_roundsTypedDecimals)
        return text;
    QString own;
    for (const QChar c : text)
        own += isSeparator(QString(c)) ? decimalSeparator() : QString(c);
    return own;
}

// The key filter for `typed` at `caret` of `current`, `selected` (starting at `selectionAt`)
// being replaced.
TExtendEdit::Verdict TExtendEdit::judgeAt(const QString& current, int caret, const QString& selected,
                                          const QString& typed, int selectionAt) const
{
    const QString separator = decimalSeparator();
    const bool separatorTyped = isSeparator(typed);
    QString candidate = current;
    if (!selected.isEmpty()) {
        candidate.remove(selectionAt, selected.size());
        caret = selectionAt;
    }
    candidate.insert(caret, separatorTyped ? separator : typed);

    bool allowed = typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9');
    switch (m_style) {
    case esFloat:
        allowed = allowed || separatorTyped;
        break;
    case esCurrency: {
        const QString symbol = QLocale().currencySymbol();
        allowed = allowed || separatorTyped || (!symbol.isEmpty() && typed == symbol.left(1));
        break;
    }
    case esPercentage:
        allowed = allowed || separatorTyped || typed == QLatin1String("%");
        break;
    default:
        break;
    }
    if (!allowed)
        return Verdict::Refused;
    if (current.contains(separator)) {
        if (separatorTyped)
            return Verdict::Refused;
        const qsizetype at = candidate.indexOf(separator);
        const qsizetype decimals = at < 0 ? candidate.size() : candidate.size() - at - separator.size();
        const int places = m_roundsTypedDecimals ? qMax(m_decimalPlaces, MaxTypedDecimals) : m_decimalPlaces;
        if (decimals > places)
            return Verdict::Refused;
    }
    return fitsLength(candidate) ? Verdict::Accepted : Verdict::TooLong;
}

// ---------------------------------------------------------------------------------------------
// Internal operations

bool TExtendEdit::editing() const
{
    return hasFocus() && m_activeFocus;
}

void TExtendEdit::RefreshText()
{
    Validate();
    if (editing())
        ShowEditingText();
    else
        ShowDisplayText();
}

void TExtendEdit::ShowDisplayText()
{
    if (m_style == esGeneral)
        return;
    setText(displayForm(TextToValue(text())));
}

void TExtendEdit::ShowEditingText()
{
    if (!editing()) {
        ShowDisplayText();
    } else if (m_style != esGeneral) {
        const QString form = editingForm(text());
        if (form != text())
            setText(form);
    }
    if (m_autoSelect && hasFocus())
        selectAll();
}

// The forms work on the number the text holds, which for a percentage is the value x 100; going
// through the value and back would add a rounding step of its own.
QString TExtendEdit::displayForm(double number) const
{
    switch (m_style) {
    case esInteger:
        return wholeForm(number);
    case esFloat:
        return fixedForm(number, m_decimalPlaces);
    case esCurrency:
        return currencyForm(number, m_decimalPlaces);
    case esPercentage:
        return fixedForm(number, m_decimalPlaces) + QLatin1Char('%');
    case esGeneral:
        break;
    }
    return text();
}

QString TExtendEdit::editingForm(const QString& current) const
{
    const double number = TextToValue(current);
    switch (m_style) {
    case esInteger:
        return wholeForm(number);
    case esPercentage:
        return fixedForm(number, m_decimalPlaces);
    case esFloat:
    case esCurrency:
        return number > 0 ? fixedForm(number, m_decimalPlaces) : current;
    case esGeneral:
        break;
    }
    return current;
}

// The value the field holds once it has written `value` and shown it in its current form.
double TExtendEdit::shownValue(double value) const
{
    const double scale = m_style == esPercentage ? 100.0 : 1.0;
    const QString written = localized(generalPlain(value * scale));
    const QString shown = editing() ? editingForm(written) : displayForm(TextToValue(written));
    return TextToValue(shown) / scale;
}

// The bound itself, or when its form cannot show it (more decimals than the field has), the
// nearest value inside the range that it can show; writing the bound would be rounded past it
// and clamped again without end.
double TExtendEdit::showableBound(double bound, bool upper) const
{
    const double shown = shownValue(bound);
    if (upper ? shown <= bound : shown >= bound)
        return bound;
    const double step = (m_style == esInteger ? 1.0 : std::pow(10.0, -m_decimalPlaces))
                        / (m_style == esPercentage ? 100.0 : 1.0);
    const double inside = upper ? bound - step : bound + step;
    const double insideShown = shownValue(inside);
    if (insideShown >= m_range.minValue() && insideShown <= m_range.maxValue())
        return inside;
    return bound;   // no value of the range can be shown; the depth guard ends the repetition
}

void TExtendEdit::EnforceRange()
{
    const double v = value();
    const double lo = m_range.minValue();
    const double hi = m_range.maxValue();
    // Clamping writes the text, which validates again; inside that write nothing is clamped, so a
    // range whose bounds cannot be shown at all still ends.
    if (m_range.enforce() && m_style != esGeneral && m_enforceDepth == 0) {
        if (v < lo) {
            ++m_enforceDepth;
            setValue(showableBound(lo, false));
            --m_enforceDepth;
            warnOutOfRange();
        } else if (v > hi) {
            warnOutOfRange();
            ++m_enforceDepth;
            setValue(showableBound(hi, true));
            --m_enforceDepth;
        }
    }
    m_oorError = v < lo || v > hi;
}

void TExtendEdit::warnOutOfRange()
{
    Dialogs::current().showWarning(window(), QApplication::applicationDisplayName(),
                                   QStringLiteral("Value out of range"));
}

void TExtendEdit::UpdateColor()
{
    const double v = value();
    m_oorError = m_range.minValue() > v || m_range.maxValue() < v;
    const QColor color = m_oorError && m_alert.active() && m_style != esGeneral ? m_alert.color()
                                                                              : m_range.color();
    QPalette pal = palette();
    if (pal.color(QPalette::Active, QPalette::Base) == color
        && pal.color(QPalette::Inactive, QPalette::Base) == color)
        return;
    pal.setColor(QPalette::Active, QPalette::Base, color);
    pal.setColor(QPalette::Inactive, QPalette::Base, color);
    setPalette(pal);
}

// ---------------------------------------------------------------------------------------------
// Validation after the text change reaches every listener

void TExtendEdit::attachValidation()
{
    m_reattaching = true;
    m_validation = connect(this, &QLineEdit::textChanged, this, [this] { Validate(); });
    m_reattaching = false;
}

// Listeners of textChanged hear of a change before the field validates it (and perhaps clamps
// it), so the field's own connection is moved behind every one made later.
void TExtendEdit::connectNotify(const QMetaMethod& signal)
{
    QLineEdit::connectNotify(signal);
    if (m_reattaching || signal != QMetaMethod::fromSignal(&QLineEdit::textChanged))
        return;
    disconnect(m_validation);
    attachValidation();
}

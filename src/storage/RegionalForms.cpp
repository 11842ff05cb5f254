// Date and number forms of the test file, built from QLocale() at the time of use.
#include "RegionalForms.h"

#include "Windows1252.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <utility>
#include <vector>

namespace regional {
namespace {

enum class Kind { Literal, Day, DayName, Month, MonthName, Year, Hour12, Hour24, Minute, Second, Milli, AmPm, Zone };

struct Token {
    Kind kind = Kind::Literal;
    int count = 0;
    QString text;   // literal text, unquoted
};

using Tokens = std::vector<Token>;

void appendLiteral(Tokens& tokens, QStringView text)
{
    if (text.isEmpty())
        return;
    if (!tokens.empty() && tokens.back().kind == Kind::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({Kind::Literal, 0, text.toString()});
}

// Splits a QLocale date/time format into fields and literal text (quotes resolved).
Tokens tokenize(QStringView format)
{
    Tokens tokens;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c == u'\'') {
            if (i + 1 < n && format[i + 1] == u'\'') {
                appendLiteral(tokens, u"'");
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            QString literal;
            while (j < n) {
                if (format[j] == u'\'') {
                    if (j + 1 < n && format[j + 1] == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += format[j++];
            }
            appendLiteral(tokens, literal);
            i = j + 1;
            continue;
        }
        if (c == u'a' || c == u'A') {
            const bool pair = i + 1 < n && (format[i + 1] == u'p' || format[i + 1] == u'P');
            tokens.push_back({Kind::AmPm, pair ? 2 : 1, {}});
            i += pair ? 2 : 1;
            continue;
        }
        qsizetype j = i;
        while (j < n && format[j] == c)
            ++j;
        const int count = int(j - i);
        Kind kind = Kind::Literal;
        switch (c.unicode()) {
        case u'd': kind = count >= 3 ? Kind::DayName : Kind::Day; break;
        case u'M': kind = count >= 3 ? Kind::MonthName : Kind::Month; break;
        case u'y': kind = Kind::Year; break;
        case u'h': kind = Kind::Hour12; break;
        case u'H': kind = Kind::Hour24; break;
        case u'm': kind = Kind::Minute; break;
        case u's': kind = Kind::Second; break;
        case u'z': kind = Kind::Milli; break;
        case u't': kind = Kind::Zone; break;
        default: break;
        }
        if (kind == Kind::Literal)
            appendLiteral(tokens, format.sliced(i, count));
        else
            tokens.push_back({kind, count, {}});
        i = j;
    }
    return tokens;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Rebuilds a format string for QLocale::toString, every literal quoted.
QString formatString(const Tokens& tokens)
{
    QString out;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Kind::Literal: {
            QString quoted = t.text;
            quoted.replace(u"'"_qs, u"''"_qs);
            out += u'\'' + quoted + u'\'';
            break;
        }
        case Kind::Day: case Kind::DayName: out += QString(t.count, u'd'); break;
        case Kind::Month: case Kind::MonthName: out += QString(t.count, u'M'); break;
        case Kind::Year: out += QString(t.count, u'y'); break;
        case Kind::Hour12: out += QString(t.count, u'h'); break;
        case Kind::Hour24: out += QString(t.count, u'H'); break;
        case Kind::Minute: out += QString(t.count, u'm'); break;
        case Kind::Second: out += QString(t.count, u's'); break;
        case Kind::Milli: out += QString(t.count, u'z'); break;
        case Kind::AmPm: out += t.count == 2 ? u"AP"_qs : u"A"_qs; break;
        case Kind::Zone: out += u't'; break;
        }
    }
    return out;
}

Tokens dateTokens()
{
    Tokens tokens = tokenize(QLocale().dateFormat(QLocale::ShortFormat));
    for (Token& t : tokens) {
        if (t.kind == Kind::Year && t.count == 2)
            t.count = 4;
    }
    return tokens;
}

// A time format without its time zone and fractions of a second, and without the blanks
// that stood beside them.
Tokens timeTokens(QLocale::FormatType type)
{
    const Tokens all = tokenize(QLocale().timeFormat(type));
    Tokens kept;
    for (const Token& t : all) {
        if (t.kind == Kind::Zone)
            continue;
        if (t.kind == Kind::Milli) {
            // The separator before the fraction goes with it ("ss.zzz").
            if (!kept.empty() && kept.back().kind == Kind::Literal && kept.back().text.size() == 1
                && !isBlank(kept.back().text[0]))
                kept.pop_back();
            continue;
        }
        if (t.kind == Kind::Literal)
            appendLiteral(kept, t.text);
        else
            kept.push_back(t);
    }
    for (Token& t : kept) {
        if (t.kind != Kind::Literal)
            continue;
        QString collapsed;
        for (const QChar c : t.text) {
            if (isBlank(c) && !collapsed.isEmpty() && isBlank(collapsed.back()))
                continue;
            collapsed += c;
        }
        t.text = collapsed;
    }
    if (!kept.empty() && kept.front().kind == Kind::Literal) {
        while (!kept.front().text.isEmpty() && isBlank(kept.front().text.front()))
            kept.front().text.remove(0, 1);
    }
    if (!kept.empty() && kept.back().kind == Kind::Literal) {
        while (!kept.back().text.isEmpty() && isBlank(kept.back().text.back()))
            kept.back().text.chop(1);
    }
    std::erase_if(kept, [](const Token& t) { return t.kind == Kind::Literal && t.text.isEmpty(); });
    return kept;
}

const Tokens& isoDateTokens()
{
    static const Tokens tokens = tokenize(u"yyyy-MM-dd");
    return tokens;
}

const Tokens& isoTimeTokens()
{
    static const Tokens tokens = tokenize(u"HH:mm:ss");
    return tokens;
}

QString isoText(const core::DateTime& dt)
{
    QString text = QString::asprintf("%04d-%02d-%02d", dt.year, dt.month, dt.day);
    if (dt.hasTimeOfDay())
        text += QString::asprintf(" %02d:%02d:%02d", dt.hour, dt.minute, dt.second);
    return text;
}

struct Fields {
    int day = -1, month = -1, year = -1, yearDigits = 0;
    int hour = -1, minute = 0, second = 0;
    int amPm = -1;   // 0 morning, 1 afternoon
    bool twelveHour = false;
    bool asWritten = true;  // day and month have the digits the form writes them with
};

// The digits a day or month field of `count` letters is written with ("d": 6 and 16, "dd": 06 and 16).
int writtenDigits(int count, int value)
{
    return count >= 2 || value >= 10 ? 2 : 1;
}

class Scanner {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    qsizetype pos() const { return m_pos; }
    bool atEnd() const { return m_pos == m_text.size(); }

    // Reads 1..maxDigits ASCII digits.
    bool number(int maxDigits, int& value, int& digits)
    {
        value = 0;
        digits = 0;
        while (digits < maxDigits && m_pos < m_text.size() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') {
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++digits;
            ++m_pos;
        }
        return digits > 0;
    }

    bool literal(QStringView lit)
    {
        if (m_text.size() - m_pos < lit.size())
            return false;
        for (qsizetype i = 0; i < lit.size(); ++i) {
            const QChar a = m_text[m_pos + i];
            const QChar b = lit[i];
            if (a != b && !(isBlank(a) && isBlank(b)))
                return false;
        }
        m_pos += lit.size();
        return true;
    }

    // The longest candidate found at the current position, case-insensitively; its index or -1.
    int oneOf(const QStringList& candidates)
    {
        int best = -1;
        qsizetype bestLength = 0;
        for (int i = 0; i < candidates.size(); ++i) {
            const QString& c = candidates[i];
            if (c.isEmpty() || c.size() <= bestLength || m_text.size() - m_pos < c.size())
                continue;
            if (m_text.sliced(m_pos, c.size()).compare(c, Qt::CaseInsensitive) == 0) {
                best = i;
                bestLength = c.size();
            }
        }
        m_pos += bestLength;
        return best;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

QStringList monthNames(const QLocale& l)
{
    QStringList names;   // index % 12 is the month - 1
    for (const auto type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int m = 1; m <= 12; ++m)
            names << l.monthName(m, type);
        for (int m = 1; m <= 12; ++m)
            names << l.standaloneMonthName(m, type);
    }
    return names;
}

QStringList dayNames(const QLocale& l)
{
    QStringList names;
    for (const auto type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int d = 1; d <= 7; ++d)
            names << l.dayName(d, type) << l.standaloneDayName(d, type);
    }
    return names;
}

// Month and day names and the morning and afternoon markers are those of `names`.
bool scan(Scanner& s, const Tokens& tokens, Fields& f, const QLocale& names)
{
    for (const Token& t : tokens) {
        int value = 0;
        int digits = 0;
        switch (t.kind) {
        case Kind::Literal:
            if (!s.literal(t.text))
                return false;
            break;
        case Kind::Day:
            if (!s.number(2, f.day, digits))
                return false;
            f.asWritten = f.asWritten && digits == writtenDigits(t.count, f.day);
            break;
        case Kind::Month:
            if (!s.number(2, f.month, digits))
                return false;
            f.asWritten = f.asWritten && digits == writtenDigits(t.count, f.month);
            break;
        case Kind::MonthName: {
            const int i = s.oneOf(monthNames(names));
            if (i < 0)
                return false;
            f.month = i % 12 + 1;
            break;
        }
        case Kind::DayName:
            if (s.oneOf(dayNames(names)) < 0)
                return false;
            break;
        case Kind::Year:
            if (!s.number(4, f.year, f.yearDigits) || (f.yearDigits != 2 && f.yearDigits != 4))
                return false;
            break;
        case Kind::Hour12:
            f.twelveHour = true;
            [[fallthrough]];
        case Kind::Hour24:
            if (!s.number(2, f.hour, digits))
                return false;
            break;
        case Kind::Minute:
            if (!s.number(2, f.minute, digits))
                return false;
            break;
        case Kind::Second:
            if (!s.number(2, f.second, digits))
                return false;
            break;
        case Kind::Milli:
            if (!s.number(3, value, digits))
                return false;
            break;
        case Kind::AmPm: {
            const int i = s.oneOf({names.amText(), names.pmText(), u"AM"_qs, u"PM"_qs});
            if (i < 0)
                return false;
            f.amPm = i % 2;
            break;
        }
        case Kind::Zone:
            break;
        }
    }
    return true;
}

bool hasAmPm(const Tokens& tokens)
{
    for (const Token& t : tokens) {
        if (t.kind == Kind::AmPm)
            return true;
    }
    return false;
}

enum class Years { TwoOrFour, FourOnly };

struct Scanned {
    core::DateTime dateTime;
    bool asWritten = true;  // see Fields
    int timeForm = -1;  // the index of the time form that read the time of day, if any
};

std::optional<Scanned> parseWith(QStringView text, const Tokens& date,
                                 const std::vector<const Tokens*>& times, Years years = Years::TwoOrFour,
                                 const QLocale& names = QLocale())
{
    Scanner s(text);
    Fields f;
    if (!scan(s, date, f, names) || f.day < 0 || f.month < 0 || f.year < 0)
        return std::nullopt;
    if (years == Years::FourOnly && f.yearDigits != 4)
        return std::nullopt;
    Scanned scanned;
    scanned.asWritten = f.asWritten;
    core::DateTime& result = scanned.dateTime;
    result.year = f.yearDigits == 2 ? expandTwoDigitYear(f.year, QDate::currentDate().year()) : f.year;
    result.month = f.month;
    result.day = f.day;
    if (!QDate::isValid(result.year, result.month, result.day) || result.year < 1)
        return std::nullopt;
    if (s.atEnd())
        return scanned;

    if (text[s.pos()] != u' ')
        return std::nullopt;
    const QStringView timeText = text.sliced(s.pos() + 1);
    for (std::size_t form = 0; form < times.size(); ++form) {
        const Tokens* time = times[form];
        Scanner ts(timeText);
        Fields tf;
        if (!scan(ts, *time, tf, names) || !ts.atEnd() || tf.hour < 0)
            continue;
        int hour = tf.hour;
        if (tf.twelveHour && hasAmPm(*time)) {
            if (hour < 1 || hour > 12 || tf.amPm < 0)
                continue;
            hour = hour % 12 + (tf.amPm == 1 ? 12 : 0);
        }
        if (!QTime::isValid(hour, tf.minute, tf.second, 0))
            continue;
        result.hour = hour;
        result.minute = tf.minute;
        result.second = tf.second;
        scanned.timeForm = int(form);
        return scanned;
    }
    return std::nullopt;
}

// Times of day as other regions write them: 24 hours with a colon or a point, 12 with a marker.
const std::vector<Tokens>& otherTimeTokens()
{
    static const std::vector<Tokens> forms {tokenize(u"H:mm:ss"),    tokenize(u"H:mm"),
                                            tokenize(u"h:mm:ss AP"), tokenize(u"h:mm AP"),
                                            tokenize(u"H.mm.ss"),    tokenize(u"H.mm")};
    return forms;
}

// Day, month and a two- or four-digit year as digits between two equal separators.
Tokens numericDateTokens(QStringView order, QChar separator)
{
    QString format = order.toString();
    format.replace(u'/', separator);
    return tokenize(format);
}

// "d/M/yy", "MM/dd/yy" and the like: the forms in which a day and a month may stand either way round.
bool isSlashDayMonthForm(const Tokens& date)
{
    if (date.size() != 5 || date[4].kind != Kind::Year)
        return false;
    for (const std::size_t i : {1, 3}) {
        if (date[i].kind != Kind::Literal || date[i].text != u"/"_qs)
            return false;
    }
    return (date[0].kind == Kind::Day && date[2].kind == Kind::Month)
        || (date[0].kind == Kind::Month && date[2].kind == Kind::Day);
}

bool monthBeforeDay(const Tokens& date)
{
    for (const Token& t : date) {
        if (t.kind == Kind::Day || t.kind == Kind::DayName)
            return false;
        if (t.kind == Kind::Month || t.kind == Kind::MonthName)
            return true;
    }
    return false;
}

std::optional<core::DateTime> swappedDayAndMonth(const core::DateTime& dt)
{
    if (dt.day == dt.month || !QDate::isValid(dt.year, dt.day, dt.month))
        return std::nullopt;
    core::DateTime swapped = dt;
    std::swap(swapped.day, swapped.month);
    return swapped;
}

}  // namespace

QString fileDecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && cp1252::isEncodable(separator) && !separator[0].isDigit()
        && separator != u"-"_qs && separator != u"+"_qs && separator[0].toLower() != u'e')
        return separator;
    return u"."_qs;
}

QString shortDateFormat()
{
    return formatString(dateTokens());
}

QString dateLineText(const core::DateTime& dt)
{
    const QLocale locale;
    const QDate date(dt.year, dt.month, dt.day);
    QString text = locale.toString(date, formatString(dateTokens()));
    if (dt.hasTimeOfDay()) {
        const QTime time(dt.hour, dt.minute, dt.second);
        text += u' ' + locale.toString(time, formatString(timeTokens(QLocale::LongFormat)));
    }
    // A form that would not read back to the same value is no use in a file.
    const auto back = cp1252::isEncodable(text) ? parseDateLine(text) : std::nullopt;
    if (!back || !(*back == dt))
        return isoText(dt);
    return text;
}

std::optional<core::DateTime> parseDateLine(QStringView text)
{
    Tokens shortDate = tokenize(QLocale().dateFormat(QLocale::ShortFormat));
    const Tokens longTime = timeTokens(QLocale::LongFormat);
    const Tokens shortTime = timeTokens(QLocale::ShortFormat);
    if (auto scanned = parseWith(text, shortDate, {&longTime, &shortTime}))
        return scanned->dateTime;
    // The fallback is the form the writer uses when the regional one cannot hold a date; it always
    // has a four-digit year, so "05-06-07" is no date there rather than 7 June 2005.
    if (auto scanned = parseWith(text, isoDateTokens(), {&isoTimeTokens()}, Years::FourOnly))
        return scanned->dateTime;
    return std::nullopt;
}

std::optional<DateLineReading> readDateLine(QStringView text)
{
    const Tokens own = tokenize(QLocale().dateFormat(QLocale::ShortFormat));
    const Tokens longTime = timeTokens(QLocale::LongFormat);
    const Tokens shortTime = timeTokens(QLocale::ShortFormat);
    std::vector<const Tokens*> times {&longTime, &shortTime};  // this region's first
    for (const Tokens& form : otherTimeTokens())
        times.push_back(&form);
    const DateOrder ownOrder = monthBeforeDay(own) ? DateOrder::MonthFirst : DateOrder::DayFirst;

    if (const auto scanned = parseWith(text, own, times)) {
        DateLineReading reading {scanned->dateTime, std::nullopt, ownOrder, std::nullopt};
        if (isSlashDayMonthForm(own)) {
            const std::optional<core::DateTime> swapped = swappedDayAndMonth(scanned->dateTime);
            // "06/03/2025" where this region writes "6/3/2025", or a time of day it does not write: a
            // file from a region that may put the month first, or the day, and nothing tells which.
            const bool ownTime = scanned->timeForm < 2;
            if (!(scanned->asWritten && ownTime))
                reading.other = swapped;
            // A day above 12 cannot be read the other way round: the line shows its order.
            if (!swapped && scanned->dateTime.day > 12)
                reading.shows = ownOrder;
        }
        return reading;
    }

    // A four-digit year first, as in ISO dates: every region that writes it so puts the month next.
    for (const QChar separator : {u'-', u'/', u'.'}) {
        if (const auto scanned =
                parseWith(text, numericDateTokens(u"yyyy/M/d", separator), times, Years::FourOnly))
            return DateLineReading {scanned->dateTime, std::nullopt, DateOrder::MonthFirst, std::nullopt};
    }

    // Day and month in either order. Regions that put the month first write a slash; with a point or
    // a dash the day comes first, unless that is no date and the other order is.
    for (const QChar separator : {u'/', u'.', u'-'}) {
        const auto dayFirst = parseWith(text, numericDateTokens(u"d/M/yyyy", separator), times);
        const auto monthFirst = parseWith(text, numericDateTokens(u"M/d/yyyy", separator), times);
        if (!dayFirst && !monthFirst)
            continue;
        const bool slash = separator == u'/';
        if (!dayFirst)
            return DateLineReading {monthFirst->dateTime, std::nullopt, DateOrder::MonthFirst,
                                    slash ? std::optional(DateOrder::MonthFirst) : std::nullopt};
        if (!monthFirst || monthFirst->dateTime == dayFirst->dateTime || !slash) {
            const bool shows = slash && !monthFirst;
            return DateLineReading {dayFirst->dateTime, std::nullopt, DateOrder::DayFirst,
                                    shows ? std::optional(DateOrder::DayFirst) : std::nullopt};
        }
        if (ownOrder == DateOrder::MonthFirst)
            return DateLineReading {monthFirst->dateTime, dayFirst->dateTime, DateOrder::MonthFirst,
                                    std::nullopt};
        return DateLineReading {dayFirst->dateTime, monthFirst->dateTime, DateOrder::DayFirst, std::nullopt};
    }

    // The form of a system without regional settings ("30 Nov 2023"), where the program writes
    // English month names.
    const QLocale c = QLocale::c();
    if (const auto scanned =
            parseWith(text, tokenize(c.dateFormat(QLocale::ShortFormat)), times, Years::TwoOrFour, c))
        return DateLineReading {scanned->dateTime, std::nullopt, DateOrder::DayFirst, std::nullopt};
    return std::nullopt;
}

int expandTwoDigitYear(int twoDigits, int currentYear)
{
    const int first = currentYear - 80;
    return first + ((twoDigits - first) % 100 + 100) % 100;
}

}  // namespace regional

// The regional forms of the test file's date line and decimal separator, written and read alike.
#pragma once

#include "CatchTest.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace regional {

// The decimal separator of volume lines: the locale's, unless Windows-1252 cannot hold it, in
// which case a point, so that what is written can always be read back.
QString fileDecimalSeparator();

// The dates a test may carry: what the date picker can show. A file dated outside them stops
// reading at its date line, in the window and in the command-line evaluator alike.
inline QDate earliestTestDate() { return QDate(1752, 9, 14); }
inline QDate latestTestDate() { return QDate(9999, 12, 31); }
inline bool isTestDate(QDate date)
{
    return date.isValid() && date >= earliestTestDate() && date <= latestTestDate();
}

// The regional short date format with the year in four digits, for showing a test's date.
QString shortDateFormat();

// The date line: the short date form with a four-digit year, then, only when the time of day is
// not midnight, a blank and the long time form without its time zone. A locale whose forms hold
// characters Windows-1252 lacks gets "yyyy-MM-dd HH:mm:ss" instead.
QString dateLineText(const core::DateTime& dateTime);

// Reads a date line: the short date form with a two- or four-digit year, optionally followed by
// a blank and a time in the long or the short time form; "yyyy-MM-dd[ HH:mm:ss]" is read as well.
// What the writer writes reads back through here.
std::optional<core::DateTime> parseDateLine(QStringView text);

// Which of day and month a slash-separated date line puts first.
enum class DateOrder { DayFirst, MonthFirst };

// A date line as the file reader takes it: `date`, and `other` when the day and the month could
// stand either way round and both ways give a real date; `order` is then the order `date` is read
// in. `shows` is the order a line with day and month a slash apart proves by itself, when only one
// order gives a date ("4/13/2026" is month first, "13/4/2026" day first).
struct DateLineReading {
    core::DateTime date;
    std::optional<core::DateTime> other;
    DateOrder order = DateOrder::DayFirst;
    std::optional<DateOrder> shows;
};

// Reads a date line written under any common regional settings, where it cannot be misread:
// - the short date form, as parseDateLine does; when its day and month are a slash apart and the
//   line is not written as this region writes it (other digits, "06/03/2025" where "6/3/2025" is
//   written, or a time of day in another form), `other` is the reading with the two exchanged,
//   if that is a date;
// - a four-digit year first ("2025-03-06", "2025/3/6", "2025.03.06"), year, month, day;
// - day, month and a two- or four-digit year with "/", "." or "-" between them. A slash is
//   written day first and month first alike: when both give a date, `date` is the one in this
//   region's order and `other` the one in the other order. With a point or a dash the day comes
//   first, unless only the other order gives a date.
// - the form of a system without regional settings, "30 Nov 2023", with English month names.
// A time of day may follow after one blank: in the long or short time form, or "H:mm[:ss]",
// "H.mm[.ss]" or "h:mm[:ss] AM/PM".
std::optional<DateLineReading> readDateLine(QStringView text);

// A two-digit year lies in the hundred years from 80 years before the current year to 19 after.
int expandTwoDigitYear(int twoDigits, int currentYear);

}  // namespace regional

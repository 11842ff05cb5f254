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
std::optional<core::DateTime> parseDateLine(QStringView text);

// A two-digit year lies in the hundred years from 80 years before the current year to 19 after.
int expandTwoDigitYear(int twoDigits, int currentYear);

}  // namespace regional

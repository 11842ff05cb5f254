// Date lines in the regional forms, the two-digit year window, and the Windows-1252 table.
#include "RegionalForms.h"
#include "Windows1252.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using core::DateTime;

// Lets a DateTime be stored in a test table's column and fetched from it again; it has to stand
// outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(DateTime)

namespace {

// Fixed-width text, so that a failed comparison prints both dates readably. A date without a time
// shows as 00:00:00.
QString shownDateTime(const DateTime& d)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                             d.second);
}

}  // namespace

// Two readers are tested here. parseDateLine() takes the default locale's own forms and the ISO
// form, and gives one date or none. readDateLine() goes on to the forms of other regions and may
// add a second reading in `other`. Both depend on the process-wide default locale, which outlives
// a test function, so a test that needs a certain locale must set it itself before the call.
class RegionalFormsTest : public QObject {
    Q_OBJECT

private slots:
    void readsDateLines_data();
    void readsDateLines();
    void refusesDateLines_data();
    void refusesDateLines();
    void twoDigitYearWindow_data();
    void twoDigitYearWindow();
    void readsDatesOfOtherRegions_data();
    void readsDatesOfOtherRegions();
    void refusesDatesInEveryForm_data();
    void refusesDatesInEveryForm();
    void writesWhatItReads_data();
    void writesWhatItReads();
    void localeWithoutWindows1252Forms();

    void windows1252Bytes_data();
    void windows1252Bytes();
    void everyByteSurvivesDecodeAndEncode();
};

void RegionalFormsTest::readsDateLines_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateTime>("expected");

    QTest::newRow("en_GB date") << "en_GB" << "12/04/2005" << DateTime{2005, 4, 12};
    // The digits may be fewer than the locale writes: en_GB itself puts two for day and month.
    QTest::newRow("en_GB single digits") << "en_GB" << "1/2/2005" << DateTime{2005, 2, 1};
    QTest::newRow("en_GB long time") << "en_GB" << "12/04/2005 13:05:09" << DateTime{2005, 4, 12, 13, 5, 9};
    QTest::newRow("en_GB short time") << "en_GB" << "12/04/2005 13:05" << DateTime{2005, 4, 12, 13, 5, 0};
    QTest::newRow("en_GB two-digit year") << "en_GB" << "12/04/05" << DateTime{2005, 4, 12};
    QTest::newRow("en_AU two-digit year") << "en_AU" << "12/04/05" << DateTime{2005, 4, 12};
    QTest::newRow("en_AU nineties") << "en_AU" << "3/1/99" << DateTime{1999, 1, 3};
    QTest::newRow("en_US") << "en_US" << "4/12/05" << DateTime{2005, 4, 12};
    QTest::newRow("en_US four-digit year") << "en_US" << "4/12/2005" << DateTime{2005, 4, 12};
    // With a marker, 1 PM becomes hour 13, 12 AM becomes hour 0 and 12 PM stays 12; the next two
    // rows hold these turning points.
    QTest::newRow("en_US afternoon") << "en_US" << "4/12/2005 1:05:09 PM" << DateTime{2005, 4, 12, 13, 5, 9};
    QTest::newRow("en_US midnight hour") << "en_US" << "4/12/2005 12:00:01 AM" << DateTime{2005, 4, 12, 0, 0, 1};
    QTest::newRow("en_US noon") << "en_US" << "4/12/2005 12:30:00 PM" << DateTime{2005, 4, 12, 12, 30, 0};
    QTest::newRow("en_US lower-case marker, short time") << "en_US" << "4/12/2005 9:15 am" << DateTime{2005, 4, 12, 9, 15, 0};
    QTest::newRow("en_AU marker text") << "en_AU" << "12/4/2005 1:05:09 pm" << DateTime{2005, 4, 12, 13, 5, 9};
    QTest::newRow("de_DE") << "de_DE" << "12.04.05" << DateTime{2005, 4, 12};
    QTest::newRow("de_DE time") << "de_DE" << "12.04.2005 08:00:00" << DateTime{2005, 4, 12, 8, 0, 0};
    QTest::newRow("C month name") << "C" << "12 Apr 2005" << DateTime{2005, 4, 12};
    // Month names may be short or full, and their case does not matter.
    QTest::newRow("C full month name") << "C" << "12 april 2005" << DateTime{2005, 4, 12};
    QTest::newRow("C time") << "C" << "29 Feb 2004 23:59:59" << DateTime{2004, 2, 29, 23, 59, 59};
    QTest::newRow("ISO form") << "en_GB" << "2005-04-12 13:05:09" << DateTime{2005, 4, 12, 13, 5, 9};
    // The year must be expanded before the day is checked: 2000 has a 29 February, 1900 has none.
    QTest::newRow("leap day of 2000 with two digits") << "de_DE" << "29.02.00" << DateTime{2000, 2, 29};
}

void RegionalFormsTest::readsDateLines()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(DateTime, expected);
    QLocale::setDefault(QLocale(locale));
    const auto got = regional::parseDateLine(text);
    // QVERIFY leaves the function on failure, so `got` is not dereferenced when it holds nothing.
    QVERIFY(got.has_value());
    // Compared field by field, so that a failure names the part of the date or time that is wrong.
    QCOMPARE(got->year, expected.year);
    QCOMPARE(got->month, expected.month);
    QCOMPARE(got->day, expected.day);
    QCOMPARE(got->hour, expected.hour);
    QCOMPARE(got->minute, expected.minute);
    QCOMPARE(got->second, expected.second);
}

void RegionalFormsTest::refusesDateLines_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "en_GB" << "";
    QTest::newRow("no such day") << "en_GB" << "31/02/2005";
    QTest::newRow("not a leap year") << "en_GB" << "29/02/2005";
    QTest::newRow("three-digit year") << "en_GB" << "12/04/205";
    // Blanks are not trimmed: the line must match from its first character to its last, with
    // exactly one blank before the time.
    QTest::newRow("trailing blank") << "en_GB" << "12/04/2005 ";
    QTest::newRow("leading blank") << "en_GB" << " 12/04/2005";
    QTest::newRow("two blanks before time") << "en_GB" << "12/04/2005  13:05";
    QTest::newRow("hour 25") << "en_GB" << "12/04/2005 25:00:00";
    QTest::newRow("time without date") << "en_GB" << "13:05:09";
    // This reader keeps to the locale's separator; readDateLine() is the one that accepts points
    // under en_GB.
    QTest::newRow("other separator") << "en_GB" << "12.04.2005";
    QTest::newRow("time zone") << "en_GB" << "12/04/2005 13:05:09 UTC";
    // en_US has a 12-hour clock, so a time without its marker could be morning or afternoon and is
    // refused. With a marker, the hour must be one that a 12-hour clock shows, so 13 PM is refused
    // too.
    QTest::newRow("12-hour without marker") << "en_US" << "4/12/2005 1:05:09";
    QTest::newRow("hour 13 with marker") << "en_US" << "4/12/2005 13:05:09 PM";
    QTest::newRow("no month name") << "C" << "12 Foo 2005";
    QTest::newRow("year 0") << "en_GB" << "12/04/0000";
    QTest::newRow("text") << "en_GB" << "yesterday";
    // The ISO form needs four digits for the year; 05-06-07 could otherwise be taken in several
    // orders.
    QTest::newRow("ISO form with a two-digit year") << "en_AU" << "05-06-07";
    QTest::newRow("ISO form with a two-digit year and time") << "en_GB" << "05-04-12 13:05:09";
}

void RegionalFormsTest::refusesDateLines()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    QVERIFY(!regional::parseDateLine(text).has_value());
}

// The file reader's dates: the user's own form, then the forms of other regions where only one
// reading is a real date, and both readings where the day and the month could be either way round.
void RegionalFormsTest::readsDatesOfOtherRegions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // as shownDateTime() writes it
    QTest::addColumn<QString>("other");  // the second reading; empty for none
    // Rows with a single reading leave the last argument out, and the test then demands that
    // `other` holds nothing.
    const auto row = [](const char* name, const char* locale, const char* text, const char* expected,
                        const char* other = "") {
        QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromUtf8(text)
                            << QString::fromLatin1(expected) << QString::fromLatin1(other);
    };

    // Written under en_US ("M/d/yy" with the year in four digits, "h:mm:ss AP").
    row("en_US under de_DE, day above 12", "de_DE", "3/16/2025", "2025-03-16 00:00:00");
    // 30 cannot be a month, so the month-first reading is the only one and no second is offered.
    row("en_US under de_DE, afternoon", "de_DE", "11/30/2023 3:04:59 PM", "2023-11-30 15:04:59");
    row("en_US under de_DE, two-digit year", "de_DE", "3/16/25", "2025-03-16 00:00:00");
    row("en_US under de_DE, short time", "de_DE", "3/16/2025 9:15 am", "2025-03-16 09:15:00");
    // Slashes may come from either kind of region. Under de_DE the day-first reading, 6 March,
    // becomes `date`, and 3 June goes to `other`.
    row("en_US under de_DE, two readings", "de_DE", "6/3/2025", "2025-03-06 00:00:00", "2025-06-03 00:00:00");
    row("en_US under de_DE, two readings with time", "de_DE", "6/3/2025 1:05:09 PM", "2025-03-06 13:05:09",
        "2025-06-03 13:05:09");
    row("en_US under fr_FR, day above 12", "fr_FR", "11/30/2023 3:04:59 PM", "2023-11-30 15:04:59");
    // The French form reads it (day first), but France writes "03/06/2025".
    row("en_US under fr_FR, two readings", "fr_FR", "3/6/2025", "2025-06-03 00:00:00", "2025-03-06 00:00:00");
    // The 12-hour marker is foreign to en_GB, yet the order of day and month stays open: 3 June
    // first, 6 March second.
    row("en_US under en_GB, two readings with time", "en_GB", "3/6/2025 1:05:09 PM", "2025-06-03 13:05:09",
        "2025-03-06 13:05:09");
    row("en_US under C, two readings", "C", "6/3/2025", "2025-03-06 00:00:00", "2025-06-03 00:00:00");
    // Exactly what en_US itself writes, so the month-first reading stands alone, although 6 March
    // would be a real date too.
    row("en_US under en_US", "en_US", "6/3/2025", "2025-06-03 00:00:00");
    // Both orders give the same date here, so there is nothing to choose between.
    row("same day and month", "de_DE", "5/5/2025", "2025-05-05 00:00:00");

    // Written under de_DE ("dd.MM.yy" with the year in four digits, "HH:mm:ss").
    row("de_DE under en_US", "en_US", "30.11.2023 15:04:59", "2023-11-30 15:04:59");
    // Points mean day first even under a month-first locale: 6 March, without 3 June as a second
    // reading.
    row("de_DE under en_US, day first", "en_US", "06.03.2025", "2025-03-06 00:00:00");
    row("de_DE under en_US, midnight hour", "en_US", "06.03.2025 00:30:00", "2025-03-06 00:30:00");
    row("de_DE under fr_FR", "fr_FR", "06.03.2025 13:05:09", "2025-03-06 13:05:09");
    // Fewer digits than de_DE writes, but unlike a slash the point raises no doubt about the
    // order.
    row("own form, other digits, no slash", "de_DE", "6.3.2025", "2025-03-06 00:00:00");
    // Day first would need a month 16, so the month-first order is used despite the points.
    row("point, only month first is a date", "en_GB", "3.16.2025", "2025-03-16 00:00:00");
    // The time may have points between its parts as well.
    row("fi_FI time", "en_US", "16.3.2025 13.05.09", "2025-03-16 13:05:09");

    // Written under fr_FR or en_GB ("dd/MM/yyyy", "HH:mm:ss").
    row("fr_FR under en_US, day above 12", "en_US", "16/03/2025 13:05:09", "2025-03-16 13:05:09");
    // The American form reads it (month first), but America writes "6/3/2025".
    row("fr_FR under en_US, two readings", "en_US", "06/03/2025", "2025-06-03 00:00:00",
        "2025-03-06 00:00:00");
    // The slash is not de_DE's separator, so the order stays open even though the 24-hour time
    // fits the locale.
    row("fr_FR under de_DE, two readings with time", "de_DE", "06/03/2025 13:05:09", "2025-03-06 13:05:09",
        "2025-06-03 13:05:09");
    // The same digits as in the rows before, but this is just how fr_FR writes them, so one
    // reading is left.
    row("fr_FR under fr_FR", "fr_FR", "06/03/2025", "2025-03-06 00:00:00");
    // es_ES writes "d/M/yy" and "H:mm:ss": the digits are American, the time of day is not.
    row("es_ES under en_US, two readings", "en_US", "6/3/2025 13:05:09", "2025-06-03 13:05:09",
        "2025-03-06 13:05:09");
    // With the time in the American form as well, the whole line is en_US's own and the second
    // reading falls away; compare the 24-hour time in the row before.
    row("en_US under en_US, afternoon", "en_US", "6/3/2025 1:05:09 PM", "2025-06-03 13:05:09");
    row("en_US under en_US, short time", "en_US", "6/3/2025 1:05 PM", "2025-06-03 13:05:00");

    // Dashes (nl_NL "dd-MM-yyyy") are written day first.
    row("dashes, day first", "en_US", "06-03-2025", "2025-03-06 00:00:00");
    // Dashes follow the same rule as points: day first, unless only month first gives a real date.
    row("dashes, only month first is a date", "de_DE", "03-16-2025", "2025-03-16 00:00:00");

    // A four-digit year first.
    row("ISO under de_DE", "de_DE", "2025-03-06", "2025-03-06 00:00:00");
    // A four-digit year in front settles the order as year, month, day whatever the locale or
    // separator, so 03-06 is 6 March and has no second reading.
    row("ISO with time under en_US", "en_US", "2025-03-06 13:05:09", "2025-03-06 13:05:09");
    row("ISO with short time under fr_FR", "fr_FR", "2025-03-06 13:05", "2025-03-06 13:05:00");
    row("ISO with 12-hour time", "de_DE", "2025-03-06 1:05:09 PM", "2025-03-06 13:05:09");
    row("zh_CN under de_DE", "de_DE", "2025/3/6", "2025-03-06 00:00:00");
    row("ja_JP under en_US", "en_US", "2025/03/06", "2025-03-06 00:00:00");
    row("year first with points", "en_GB", "2025.03.06", "2025-03-06 00:00:00");

    // A system without regional settings writes English month names.
    row("C under de_DE", "de_DE", "30 Nov 2023 15:04:59", "2023-11-30 15:04:59");
    // A month in letters cannot be mistaken for the day, so these lines have one reading in any
    // order of the locale.
    row("C under fr_FR", "fr_FR", "6 Mar 2025", "2025-03-06 00:00:00");
    // A reading the locale's form takes, with a time of another region.
    row("C month name, 12-hour time", "C", "12 Apr 2005 1:05:09 PM", "2005-04-12 13:05:09");
}

void RegionalFormsTest::readsDatesOfOtherRegions()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, other);
    // Must come before the call, since the locale decides which reading is `date` and whether
    // there is an `other`.
    QLocale::setDefault(QLocale(locale));
    const auto got = regional::readDateLine(text);
    QVERIFY(got.has_value());
    QCOMPARE(shownDateTime(got->date), expected);
    // Checked in each row, so a second reading that turns up unasked fails the test just as a
    // lacking one does.
    QCOMPARE(got->other ? shownDateTime(*got->other) : QString(), other);
}

void RegionalFormsTest::refusesDatesInEveryForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "de_DE" << "";
    QTest::newRow("text") << "de_DE" << "yesterday";
    // Trying the other order is no way round the calendar: each of the first dates here fails both
    // as day first and as month first.
    QTest::newRow("no day and month either way") << "de_DE" << "13/13/2025";
    QTest::newRow("day 31 either way") << "en_US" << "31/31/2025";
    QTest::newRow("30 February either way") << "de_DE" << "2/30/2025";
    QTest::newRow("day 0") << "en_US" << "0.5.2025";
    // Both separators of a date must be the same character.
    QTest::newRow("two separators") << "de_DE" << "6/3.2025";
    QTest::newRow("three-digit year") << "de_DE" << "6/3/202";
    QTest::newRow("five-digit year") << "de_DE" << "6/3/20255";
    QTest::newRow("year 0") << "de_DE" << "6/3/0000";
    QTest::newRow("year first, month 13") << "de_DE" << "2025-13-06";
    // 40 fits neither a day nor a month, and a year in front counts only with four digits.
    QTest::newRow("year first in two digits") << "fr_FR" << "40-03-06";
    QTest::newRow("trailing blank") << "de_DE" << "6/3/2025 ";
    QTest::newRow("two blanks before time") << "de_DE" << "6/3/2025  13:05";
    QTest::newRow("hour 25") << "de_DE" << "6/3/2025 25:00";
    // Other regions' time forms are tried too, but 13 with a marker fits none of them, nor does
    // minute 60 in the next row.
    QTest::newRow("hour 13 with marker") << "de_DE" << "6/3/2025 13:05:09 PM";
    QTest::newRow("minute 60") << "en_US" << "16.03.2025 13:60";
    QTest::newRow("time zone") << "en_US" << "16.03.2025 13:05:09 UTC";
    QTest::newRow("date and time run together") << "en_US" << "16.03.202513:05";
    // A number with a decimal comma must not pass for a date, for instance when a volume stands
    // where the date line is expected.
    QTest::newRow("a volume") << "de_DE" << "12,5";
    // Month names are taken in English or in the locale's own language; German ones mean nothing
    // under en_US.
    QTest::newRow("German month name under en_US") << "en_US" << "6 M\u00e4r 2025";
}

void RegionalFormsTest::refusesDatesInEveryForm()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    QVERIFY(!regional::readDateLine(text).has_value());
}

// The window runs from 80 years back to 19 ahead, 100 years in all, so each pair of digits has
// exactly one year. For 2025 that is 1945 to 2044, hence the neighbours 44 and 45; for 2090 it is
// 2010 to 2109, so 05 becomes 2105 and 10 becomes 2010.
void RegionalFormsTest::twoDigitYearWindow_data()
{
    QTest::addColumn<int>("twoDigits");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<int>("expected");
    QTest::newRow("2025: 05") << 5 << 2025 << 2005;
    QTest::newRow("2025: 44, nineteen ahead") << 44 << 2025 << 2044;
    QTest::newRow("2025: 45, eighty back") << 45 << 2025 << 1945;
    QTest::newRow("2025: 99") << 99 << 2025 << 1999;
    QTest::newRow("2025: 00") << 0 << 2025 << 2000;
    QTest::newRow("2090: 05") << 5 << 2090 << 2105;
    QTest::newRow("2090: 10 is eighty back") << 10 << 2090 << 2010;
}

void RegionalFormsTest::twoDigitYearWindow()
{
    QFETCH(int, twoDigits);
    QFETCH(int, currentYear);
    QFETCH(int, expected);
    // The current year is passed in, so these results do not change with the computer's clock.
    QCOMPARE(regional::expandTwoDigitYear(twoDigits, currentYear), expected);
}

void RegionalFormsTest::writesWhatItReads_data()
{
    QTest::addColumn<QString>("locale");
    // The list mixes day-first, month-first and year-first regions, 12-hour and 24-hour clocks,
    // and languages whose scripts Windows-1252 lacks.
    for (const char* name : {"en_GB", "en_US", "en_AU", "de_DE", "C", "fr_FR", "fi_FI", "hu_HU", "zh_CN", "ko_KR", "bg_BG", "ar_EG"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void RegionalFormsTest::writesWhatItReads()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // 12 April would still be a real date with day and month swapped, so a wrong order shows up.
    // The others try the last second of a day, a leap day just after midnight, and noon, where a
    // 12-hour clock easily goes wrong.
    for (const DateTime& dt : {DateTime{2005, 4, 12}, DateTime{1999, 12, 31, 23, 59, 59}, DateTime{2024, 2, 29, 0, 0, 1},
                               DateTime{2030, 1, 1, 12, 0, 0}}) {
        const QString text = regional::dateLineText(dt);
        // Encoding puts a question mark for a character without a byte, and a date line damaged
        // that way could not be read again.
        QVERIFY2(cp1252::isEncodable(text), qPrintable(text));
        // The reader refuses a line with a time zone after the time, so the writer must not add
        // one.
        QVERIFY2(!text.contains(QStringLiteral("UTC")), qPrintable(text));
        const auto back = regional::parseDateLine(text);
        QVERIFY2(back.has_value(), qPrintable(text));
        QVERIFY2(*back == dt, qPrintable(text));
        // The file reader takes it the same way, with no second reading to ask about.
        const auto read = regional::readDateLine(text);
        QVERIFY2(read.has_value(), qPrintable(text));
        // For 12 April the swapped date, 4 December, must not be offered: a line in the locale's
        // own form is never in doubt.
        QVERIFY2(read->date == dt && !read->other, qPrintable(text));
    }
}

void RegionalFormsTest::localeWithoutWindows1252Forms()
{
    // Arabic digits and separators have no Windows-1252 bytes: the file falls back to forms it can hold.
    QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
    QCOMPARE(regional::dateLineText(DateTime{2005, 4, 12, 13, 5, 9}), QStringLiteral("2005-04-12 13:05:09"));
    QCOMPARE(regional::fileDecimalSeparator(), QStringLiteral("."));
    // The fallback belongs to the locale, not to the file format: a comma has a Windows-1252 byte,
    // so de_DE keeps it.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(regional::fileDecimalSeparator(), QStringLiteral(","));
}

void RegionalFormsTest::windows1252Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("encodable");
    QTest::newRow("ASCII") << "Bed 7" << QByteArray("Bed 7") << true;
    QTest::newRow("Latin-1") << QStringLiteral("G\u00e4rtnerei \u00ff") << QByteArray("G\xe4rtnerei \xff") << true;
    // Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1: the euro sign, U+20AC, is
    // the single byte 0x80.
    QTest::newRow("euro and dashes") << QStringLiteral("\u20ac\u2013\u2014\u2026") << QByteArray("\x80\x96\x97\x85") << true;
    QTest::newRow("last of the table") << QStringLiteral("\u0178\u017e") << QByteArray("\x9f\x9e") << true;
    // Five bytes have no character of their own in the table. They stand for the control
    // characters of the same value, so that they too survive a round trip.
    QTest::newRow("unused bytes") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d") << QByteArray("\x81\x8d\x8f\x90\x9d") << true;
    // Byte 0x85 already means the ellipsis, U+2026, so the control character U+0085 has no byte
    // left and becomes a question mark.
    QTest::newRow("other C1 control") << QStringLiteral("\u0085") << QByteArray("?") << false;
    // The literal is split because "d" is a hex digit too: written in one piece, the escape would
    // run on and take it in.
    QTest::newRow("Polish") << QStringLiteral("\u0142\u00f3d\u017a") << QByteArray("?\xf3" "d?") << false;
    // The emoji is two UTF-16 units in a QString, yet it must give one question mark, not two.
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F331b") << QByteArray("a?b") << false;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << false;
}

void RegionalFormsTest::windows1252Bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, encodable);
    QCOMPARE(cp1252::encode(text), bytes);
    QCOMPARE(cp1252::isEncodable(text), encodable);
    // Decoding is compared only where nothing was replaced; a question mark decodes to itself and
    // cannot bring the lost character back.
    if (encodable)
        QCOMPARE(cp1252::decode(bytes), text);
}

void RegionalFormsTest::everyByteSurvivesDecodeAndEncode()
{
    QByteArray all;
    // An int counter, because an 8-bit one would wrap round to 0 and never reach 256.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    // One character per byte, so a position in the text is also the byte's value, which the last
    // two checks rely on.
    QCOMPARE(text.size(), 256);
    // Also proves that no two bytes share a character, since one of them would then come back as
    // the other.
    QCOMPARE(cp1252::encode(text), all);
    // Plain Latin-1 would pass the round trip as well; only the euro sign at 0x80 shows that the
    // Windows-1252 table is in use. At 0xE9 the two agree.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0xE9), QChar(0x00E9));
}

// Runs under a QCoreApplication, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(RegionalFormsTest)
#include "tst_regionalforms.moc"

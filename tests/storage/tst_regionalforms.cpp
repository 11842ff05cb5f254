// Date lines in the regional forms, the two-digit year window, and the Windows-1252 table.
#include "RegionalForms.h"
#include "Windows1252.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using core::DateTime;

Q_DECLARE_METATYPE(DateTime)

class RegionalFormsTest : public QObject {
    Q_OBJECT

private slots:
    void readsDateLines_data();
    void readsDateLines();
    void refusesDateLines_data();
    void refusesDateLines();
    void twoDigitYearWindow_data();
    void twoDigitYearWindow();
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
    QTest::newRow("en_GB single digits") << "en_GB" << "1/2/2005" << DateTime{2005, 2, 1};
    QTest::newRow("en_GB long time") << "en_GB" << "12/04/2005 13:05:09" << DateTime{2005, 4, 12, 13, 5, 9};
    QTest::newRow("en_GB short time") << "en_GB" << "12/04/2005 13:05" << DateTime{2005, 4, 12, 13, 5, 0};
    QTest::newRow("en_GB two-digit year") << "en_GB" << "12/04/05" << DateTime{2005, 4, 12};
    QTest::newRow("en_AU two-digit year") << "en_AU" << "12/04/05" << DateTime{2005, 4, 12};
    QTest::newRow("en_AU nineties") << "en_AU" << "3/1/99" << DateTime{1999, 1, 3};
    QTest::newRow("en_US") << "en_US" << "4/12/05" << DateTime{2005, 4, 12};
    QTest::newRow("en_US four-digit year") << "en_US" << "4/12/2005" << DateTime{2005, 4, 12};
    QTest::newRow("en_US afternoon") << "en_US" << "4/12/2005 1:05:09 PM" << DateTime{2005, 4, 12, 13, 5, 9};
    QTest::newRow("en_US midnight hour") << "en_US" << "4/12/2005 12:00:01 AM" << DateTime{2005, 4, 12, 0, 0, 1};
    QTest::newRow("en_US noon") << "en_US" << "4/12/2005 12:30:00 PM" << DateTime{2005, 4, 12, 12, 30, 0};
    QTest::newRow("en_US lower-case marker, short time") << "en_US" << "4/12/2005 9:15 am" << DateTime{2005, 4, 12, 9, 15, 0};
    QTest::newRow("en_AU marker text") << "en_AU" << "12/4/2005 1:05:09 pm" << DateTime{2005, 4, 12, 13, 5, 9};
    QTest::newRow("de_DE") << "de_DE" << "12.04.05" << DateTime{2005, 4, 12};
    QTest::newRow("de_DE time") << "de_DE" << "12.04.2005 08:00:00" << DateTime{2005, 4, 12, 8, 0, 0};
    QTest::newRow("C month name") << "C" << "12 Apr 2005" << DateTime{2005, 4, 12};
    QTest::newRow("C full month name") << "C" << "12 april 2005" << DateTime{2005, 4, 12};
    QTest::newRow("C time") << "C" << "29 Feb 2004 23:59:59" << DateTime{2004, 2, 29, 23, 59, 59};
    QTest::newRow("ISO form") << "en_GB" << "2005-04-12 13:05:09" << DateTime{2005, 4, 12, 13, 5, 9};
    QTest::newRow("leap day of 2000 with two digits") << "de_DE" << "29.02.00" << DateTime{2000, 2, 29};
}

void RegionalFormsTest::readsDateLines()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(DateTime, expected);
    QLocale::setDefault(QLocale(locale));
    const auto got = regional::parseDateLine(text);
    QVERIFY(got.has_value());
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
    QTest::newRow("trailing blank") << "en_GB" << "12/04/2005 ";
    QTest::newRow("leading blank") << "en_GB" << " 12/04/2005";
    QTest::newRow("two blanks before time") << "en_GB" << "12/04/2005  13:05";
    QTest::newRow("hour 25") << "en_GB" << "12/04/2005 25:00:00";
    QTest::newRow("time without date") << "en_GB" << "13:05:09";
    QTest::newRow("other separator") << "en_GB" << "12.04.2005";
    QTest::newRow("time zone") << "en_GB" << "12/04/2005 13:05:09 UTC";
    QTest::newRow("12-hour without marker") << "en_US" << "4/12/2005 1:05:09";
    QTest::newRow("hour 13 with marker") << "en_US" << "4/12/2005 13:05:09 PM";
    QTest::newRow("no month name") << "C" << "12 Foo 2005";
    QTest::newRow("year 0") << "en_GB" << "12/04/0000";
    QTest::newRow("text") << "en_GB" << "yesterday";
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
    QCOMPARE(regional::expandTwoDigitYear(twoDigits, currentYear), expected);
}

void RegionalFormsTest::writesWhatItReads_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* name : {"en_GB", "en_US", "en_AU", "de_DE", "C", "fr_FR", "fi_FI", "hu_HU", "zh_CN", "ko_KR", "bg_BG", "ar_EG"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void RegionalFormsTest::writesWhatItReads()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    for (const DateTime& dt : {DateTime{2005, 4, 12}, DateTime{1999, 12, 31, 23, 59, 59}, DateTime{2024, 2, 29, 0, 0, 1},
                               DateTime{2030, 1, 1, 12, 0, 0}}) {
        const QString text = regional::dateLineText(dt);
        QVERIFY2(cp1252::isEncodable(text), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("UTC")), qPrintable(text));
        const auto back = regional::parseDateLine(text);
        QVERIFY2(back.has_value(), qPrintable(text));
        QVERIFY2(*back == dt, qPrintable(text));
    }
}

void RegionalFormsTest::localeWithoutWindows1252Forms()
{
    // Arabic digits and separators have no Windows-1252 bytes: the file falls back to forms it can hold.
    QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
    QCOMPARE(regional::dateLineText(DateTime{2005, 4, 12, 13, 5, 9}), QStringLiteral("2005-04-12 13:05:09"));
    QCOMPARE(regional::fileDecimalSeparator(), QStringLiteral("."));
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
    QTest::newRow("euro and dashes") << QStringLiteral("\u20ac\u2013\u2014\u2026") << QByteArray("\x80\x96\x97\x85") << true;
    QTest::newRow("last of the table") << QStringLiteral("\u0178\u017e") << QByteArray("\x9f\x9e") << true;
    QTest::newRow("unused bytes") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d") << QByteArray("\x81\x8d\x8f\x90\x9d") << true;
    QTest::newRow("other C1 control") << QStringLiteral("\u0085") << QByteArray("?") << false;
    QTest::newRow("Polish") << QStringLiteral("\u0142\u00f3d\u017a") << QByteArray("?\xf3" "d?") << false;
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
    if (encodable)
        QCOMPARE(cp1252::decode(bytes), text);
}

void RegionalFormsTest::everyByteSurvivesDecodeAndEncode()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(cp1252::encode(text), all);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0xE9), QChar(0x00E9));
}

QTEST_GUILESS_MAIN(RegionalFormsTest)
#include "tst_regionalforms.moc"

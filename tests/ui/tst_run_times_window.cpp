// The run times in the window: the target depth on the Normal page (kept with the program's
// settings), the three figures for the last calculation with their out-of-date mark and their
// reasons, the bed under target, DUlh and CV beneath them, a Comparison side's figures, and
// File > Export Trays.
#include "ComparisonPage.h"
#include "MainWindowHarness.h"
#include "PdfTools.h"
#include "ProgramSettings.h"
#include "RunTimeFigures.h"
#include "SampleTests.h"
#include "TestFile.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QPrinter>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The published cans tiled onto 8 x 8 trays (worked beside samples::publishedCansTiled), 500 ml
// outside the bed. For 10 mm: 600 / 17.80 = 33.7 and 600 / 14.62 = 41.0 minutes, rounded up to 34
// and 42, and 107.75 / 88.5 - 1 = 21.75 % more water. For 25 mm: 84.3 and 102.6, so 85 and 103
// minutes.
core::CatchTest publishedCans()
{
    core::CatchTest test = samples::publishedCansTiled(500);
    test.nursery = "Greenhill Nursery";
    test.block = "Block 7";
    test.date = {2026, 3, 14, 0, 0, 0};
    return test;
}

QStringList figures(const QObject* root, const char* prefix = "")
{
    QStringList texts;
    for (const char* name : {"RunAverageLab", "RunLowQuarterLab", "ExtraWaterLab"})
        texts << control<QLabel>(root, qPrintable(QLatin1String(prefix) + QLatin1String(name)))->text();
    return texts;
}

// The second row: bed under target, DUlh, CV.
QStringList spread(const QObject* root, const char* prefix = "")
{
    QStringList texts;
    for (const char* name : {"BedUnderTargetLab", "DULhLab", "CVLab"})
        texts << control<QLabel>(root, qPrintable(QLatin1String(prefix) + QLatin1String(name)))->text();
    return texts;
}

QStringList spreadTips(const QObject* root)
{
    QStringList texts;
    for (const char* name : {"BedUnderTargetLab", "DULhLab", "CVLab"})
        texts << control<QLabel>(root, name)->toolTip();
    return texts;
}

QStringList tips(const QObject* root, const char* prefix = "")
{
    QStringList texts;
    for (const char* name : {"RunAverageLab", "RunLowQuarterLab", "ExtraWaterLab"})
        texts << control<QLabel>(root, qPrintable(QLatin1String(prefix) + QLatin1String(name)))->toolTip();
    return texts;
}

// Types into the target depth field as a user does: everything in it replaced.
void typeDepth(TMainWin* w, const QString& text)
{
    auto* depth = control<SpinEdit>(w, "TargetDepthSE");
    depth->setFocus();
    depth->selectAll();
    if (text.isEmpty())
        QTest::keyClick(depth, Qt::Key_Delete);
    else
        QTest::keyClicks(depth, text);
}

}  // namespace

class TestRunTimesWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The program's settings in a folder of this test's own: never the user's, and no other
        // test running beside this one sees a depth set here.
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QVERIFY(m_files.isValid());
        m_cans = m_files.filePath(QStringLiteral("cans.cuf"));
        QVERIFY(writeTestFile(m_cans, publishedCans()));
    }
    void init()
    {
        QLocale::setDefault(QLocale::c());
        QFile::remove(settings::fileName());
    }

    void settingsAreThisTestsOwn()
    {
        QVERIFY2(settings::fileName().startsWith(m_settings.path()), qPrintable(settings::fileName()));
    }

    void figuresOfThePublishedCans()
    {
        MainWindowHarness h;
        QCOMPARE(control<SpinEdit>(h.w, "TargetDepthSE")->text(), QStringLiteral("10"));
        QVERIFY(h.w->LoadFile(m_cans));
        QCOMPARE(figures(h.w),
                 (QStringList {QStringLiteral("34"), QStringLiteral("42"), QStringLiteral("21.8")}));
        const QStringList shownTips = tips(h.w);
        QVERIFY2(shownTips.at(0).contains(QStringLiteral("average"))
                     && shownTips.at(0).contains(QStringLiteral("10 mm")),
                 qPrintable(shownTips.at(0)));
        QVERIFY2(shownTips.at(1).contains(QStringLiteral("driest quarter")), qPrintable(shownTips.at(1)));

        // Under a decimal comma the percentage is written as every result is.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(h.w->ApplyBtnClick());
        QCOMPARE(figures(h.w),
                 (QStringList {QStringLiteral("34"), QStringLiteral("42"), QStringLiteral("21,8")}));
    }

    void figuresFollowTheOutOfDateMark()
    {
        MainWindowHarness h;
        QVERIFY(h.w->LoadFile(m_cans));
        const QList<QLabel*> boxes = control<RunTimeFigures>(h.w, "RunTimeFigures")->valueLabels();
        for (QLabel* box : boxes)
            QVERIFY(box->isEnabled());
        // A volume typed: the figures stay those of the last calculation, greyed like the results.
        h.setVolume(1, 40);
        QVERIFY(!control<QLabel>(h.w, "MARLab")->isEnabled());
        for (QLabel* box : boxes)
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QCOMPARE(figures(h.w),
                 (QStringList {QStringLiteral("34"), QStringLiteral("42"), QStringLiteral("21.8")}));
        QVERIFY(h.w->ApplyBtnClick());
        for (QLabel* box : boxes)
            QVERIFY(box->isEnabled());
        QVERIFY(figures(h.w)
                != (QStringList {QStringLiteral("34"), QStringLiteral("42"), QStringLiteral("21.8")}));
    }

    void missingFiguresSayWhy_data()
    {
        QTest::addColumn<int>("dryTrays");  // the first trays of a 5 x 5 bed that caught nothing
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("reason");
        const QString dash = QStringLiteral("\u2013");
        QTest::newRow("nothing caught") << 25 << QStringList {dash, dash, dash} << QStringLiteral("MAR is 0");
        // A quarter of 25 trays is 6 trays and a quarter of the 7th: seven dry trays leave it dry,
        // while the bed's average, 18 trays of 100 ml in 25, 72 ml = 11.9 mm/hr, still has a run
        // time: 600 / 11.9 = 50.4, so 51 minutes.
        QTest::newRow("driest quarter dry")
            << 7 << QStringList {QStringLiteral("51"), dash, dash}
            << QStringLiteral("the driest quarter of the bed caught no water");
    }

    void missingFiguresSayWhy()
    {
        QFETCH(int, dryTrays);
        QFETCH(QStringList, shown);
        QFETCH(QString, reason);
        MainWindowHarness h;
        h.setCounts(5, 5);
        int tray = 0;
        h.fillBlock(5, 5, [&tray, dryTrays](int, int) { return tray++ < dryTrays ? 0.0 : 100.0; });
        QVERIFY(h.w->ApplyBtnClick());
        QCOMPARE(figures(h.w), shown);
        const QStringList shownTips = tips(h.w);
        for (int i = 0; i < 3; ++i)
            if (shown.at(i) == QStringLiteral("\u2013"))
                QVERIFY2(shownTips.at(i).contains(reason), qPrintable(shownTips.at(i)));
    }

    // The figures of tst_runtime and tst_eval, through the window: the published cans (DUlh
    // 96.375 / 107.75 = 89.4 %, CV 13.05 / 107.75 = 12.1 %, 7 cans of 16 short of 10 mm in 34
    // minutes and of 25 mm in 85, 3 of 16 short of 1 mm in 4 minutes) and 5 x 5 beds of 100 ml
    // trays with the first trays dry. 7 dry: DUlh 55 / 12.5 / 72 = 61.1 %, CV 63.6 %, 51 minutes
    // give a 100 ml tray (16.5 mm/hr) 14 mm, so the 7 dry trays are short, 28 %. 1 dry: DUlh
    // 115 / 12.5 / 96 = 95.8 %, CV 20.8 %, 38 minutes give a 100 ml tray 10.5 mm: 1 of 25, 4 %.
    void spreadOfTheBed_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("dryTrays");   // -1: the published cans
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("reason");
        const QString dash = QStringLiteral("\u2013");
        QTest::newRow("cans") << "C" << -1 << "10"
                              << QStringList {QStringLiteral("43.8"), QStringLiteral("89.4"), QStringLiteral("12.1")}
                              << QString();
        QTest::newRow("cans, decimal comma")
            << "de_DE" << -1 << "10"
            << QStringList {QStringLiteral("43,8"), QStringLiteral("89,4"), QStringLiteral("12,1")} << QString();
        QTest::newRow("cans, 1 mm") << "de_DE" << -1 << "1"
                                    << QStringList {QStringLiteral("18,8"), QStringLiteral("89,4"),
                                                    QStringLiteral("12,1")}
                                    << QString();
        QTest::newRow("driest quarter dry")
            << "C" << 7 << "10" << QStringList {QStringLiteral("28"), QStringLiteral("61.1"), QStringLiteral("63.6")}
            << QString();
        QTest::newRow("one dry tray, decimal comma")
            << "de_DE" << 1 << "10"
            << QStringList {QStringLiteral("4"), QStringLiteral("95,8"), QStringLiteral("20,8")} << QString();
        QTest::newRow("nothing caught") << "de_DE" << 25 << "10" << QStringList {dash, dash, dash}
                                        << QStringLiteral("MAR is 0");
    }

    void spreadOfTheBed()
    {
        QFETCH(QString, locale);
        QFETCH(int, dryTrays);
        QFETCH(QString, depth);
        QFETCH(QStringList, shown);
        QFETCH(QString, reason);
        QLocale::setDefault(QLocale(locale));
        MainWindowHarness h;
        if (dryTrays < 0) {
            QVERIFY(h.w->LoadFile(m_cans));
        } else {
            h.setCounts(5, 5);
            int tray = 0;
            h.fillBlock(5, 5, [&tray, dryTrays](int, int) { return tray++ < dryTrays ? 0.0 : 100.0; });
            QVERIFY(h.w->ApplyBtnClick());
        }
        typeDepth(h.w, depth);
        QCOMPARE(spread(h.w), shown);
        const QStringList shownTips = spreadTips(h.w);
        for (int i = 0; i < shown.size(); ++i) {
            if (reason.isEmpty())
                QVERIFY2(!shownTips.at(i).contains(QStringLiteral("Cannot")), qPrintable(shownTips.at(i)));
            else
                QVERIFY2(shownTips.at(i).contains(reason), qPrintable(shownTips.at(i)));
        }
        if (reason.isEmpty())
            QVERIFY2(shownTips.at(0).contains(depth + QStringLiteral(" mm")), qPrintable(shownTips.at(0)));
    }

    void depthChangesTheFiguresAndIsKept()
    {
        {
            MainWindowHarness h;
            QVERIFY(h.w->LoadFile(m_cans));
            h.markResults();
            typeDepth(h.w, QStringLiteral("25"));
            // The figures follow the depth at once, from the last calculation: none runs.
            QCOMPARE(figures(h.w),
                     (QStringList {QStringLiteral("85"), QStringLiteral("103"), QStringLiteral("21.8")}));
            QVERIFY(!h.recalculated());
            QVERIFY(tips(h.w).at(0).contains(QStringLiteral("25 mm")));
            // A setting, not the test: nothing to save.
            QVERIFY(!h.w->isModified());
        }
        QCOMPARE(QSettings(settings::fileName(), QSettings::IniFormat)
                     .value(QStringLiteral("RunTime/targetDepthMm"))
                     .toInt(),
                 25);

        // The next run starts with it.
        MainWindowHarness next;
        QCOMPARE(control<SpinEdit>(next.w, "TargetDepthSE")->text(), QStringLiteral("25"));
        QVERIFY(next.w->LoadFile(m_cans));
        QCOMPARE(figures(next.w),
                 (QStringList {QStringLiteral("85"), QStringLiteral("103"), QStringLiteral("21.8")}));
    }

    void depthBeingTypedKeepsTheFigures()
    {
        MainWindowHarness h;
        QVERIFY(h.showActive());
        QVERIFY(h.w->LoadFile(m_cans));
        const QStringList atTen = figures(h.w);
        typeDepth(h.w, QString());
        QCOMPARE(control<SpinEdit>(h.w, "TargetDepthSE")->text(), QString());
        QCOMPARE(figures(h.w), atTen);
        QVERIFY(!QFile::exists(settings::fileName()));
        // Left empty: the field shows the depth the figures are for again.
        control<QLineEdit>(h.w, "NurseryEdit")->setFocus();
        QCOMPARE(control<SpinEdit>(h.w, "TargetDepthSE")->text(), QStringLiteral("10"));
        QCOMPARE(figures(h.w), atTen);

        // Beyond 99 the field takes its limit when left, as the other limited fields do.
        typeDepth(h.w, QStringLiteral("150"));
        control<QLineEdit>(h.w, "NurseryEdit")->setFocus();
        QCOMPARE(control<SpinEdit>(h.w, "TargetDepthSE")->text(), QStringLiteral("99"));
        QCOMPARE(settings::targetDepth(), 99);
    }

    void keptDepthOutOfRangeGivesTheDefault()
    {
        QSettings(settings::fileName(), QSettings::IniFormat)
            .setValue(QStringLiteral("RunTime/targetDepthMm"), 0);
        MainWindowHarness h;
        QCOMPARE(control<SpinEdit>(h.w, "TargetDepthSE")->text(), QStringLiteral("10"));
    }

    void comparisonSideShowsTheFiguresAtTheDepth()
    {
        MainWindowHarness h;
        auto* pages = control<QTabWidget>(h.w, "PageControl1");
        pages->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
        h.dialogs.openAnswers.push_back(m_cans);
        h.w->LoadLeftFileBtnClick();
        const ComparisonPage* page = control<ComparisonPage>(h.w, "comparisonPage");
        QCOMPARE(figures(page, "L"),
                 (QStringList {QStringLiteral("34"), QStringLiteral("42"), QStringLiteral("21.8")}));
        QCOMPARE(spread(page, "L"),
                 (QStringList {QStringLiteral("43.8"), QStringLiteral("89.4"), QStringLiteral("12.1")}));
        QCOMPARE(control<QGroupBox>(page, "LRunTimeGroup")->title(), QStringLiteral("Run Time for 10 mm"));
        // The right side shows no test: an empty test's figures, as its results show "0".
        QCOMPARE(figures(page, "R").at(0), QStringLiteral("\u2013"));

        // The depth is set on the Normal page; the sides follow it.
        pages->setCurrentWidget(control<QWidget>(h.w, "FrontTabSheet"));
        typeDepth(h.w, QStringLiteral("25"));
        QCOMPARE(figures(page, "L"),
                 (QStringList {QStringLiteral("85"), QStringLiteral("103"), QStringLiteral("21.8")}));
        QCOMPARE(control<QGroupBox>(page, "RRunTimeGroup")->title(), QStringLiteral("Run Time for 25 mm"));
        // In 4 minutes for 1 mm, 3 cans of 16 fall short.
        typeDepth(h.w, QStringLiteral("1"));
        QCOMPARE(spread(page, "L").at(0), QStringLiteral("18.8"));

        // A file that cannot be read leaves its side empty: no figures of another test.
        const QString broken = m_files.filePath(QStringLiteral("broken.cuf"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Nursery only\r\n");
        file.close();
        h.dialogs.openAnswers.push_back(broken);
        h.w->LoadLeftFileBtnClick();
        QCOMPARE(figures(page, "L"), (QStringList {QString(), QString(), QString()}));
        QCOMPARE(spread(page, "L"), (QStringList {QString(), QString(), QString()}));
    }

    void exportTraysWritesTheTable()
    {
        // A decimal comma in the user's settings: the file keeps commas between fields and points
        // in numbers, as a spreadsheet reads it anywhere.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        MainWindowHarness h;
        h.setCounts(5, 5);
        control<SpinEdit>(h.w, "SpacingAcrossSE")->setValue(50);
        control<SpinEdit>(h.w, "SpacingAlongSE")->setValue(75);
        int tray = 0;
        h.fillBlock(5, 5, [&tray](int, int) { return 50.0 + 5 * tray++; });  // a1 50 ml ... e5 170 ml
        QVERIFY(h.w->ApplyBtnClick());
        const QString file = m_files.filePath(QStringLiteral("west bed trays.csv"));
        h.dialogs.saveAnswers.push_back(file);
        h.w->ExportTrays1Click();
        QCOMPARE(h.dialogs.asked, QStringList {QStringLiteral("save: Export Trays")});
        const FileDialogRequest request = h.dialogs.fileRequests.constLast();
        QCOMPARE(request.filterPattern, QStringLiteral("*.csv"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("csv"));

        // Rates are 0.16521 mm/hr per ml (170 mm trays, 16 minutes): 50 ml is 8.26 mm/hr. Row "a"
        // lies furthest along, 4 x 0.75 m; the driest quarter is a1 to b2 (6 trays and a quarter).
        const QByteArray expected =
            "tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing\r\n"
            "a1,a,1,0.00,3.00,50,8.26,yes,no\r\n"
            "a2,a,2,0.50,3.00,55,9.09,yes,no\r\n"
            "a3,a,3,1.00,3.00,60,9.91,yes,no\r\n"
            "a4,a,4,1.50,3.00,65,10.74,yes,no\r\n"
            "a5,a,5,2.00,3.00,70,11.56,yes,no\r\n"
            "b1,b,1,0.00,2.25,75,12.39,yes,no\r\n"
            "b2,b,2,0.50,2.25,80,13.22,yes,no\r\n"
            "b3,b,3,1.00,2.25,85,14.04,no,no\r\n"
            "b4,b,4,1.50,2.25,90,14.87,no,no\r\n"
            "b5,b,5,2.00,2.25,95,15.70,no,no\r\n"
            "c1,c,1,0.00,1.50,100,16.52,no,no\r\n"
            "c2,c,2,0.50,1.50,105,17.35,no,no\r\n"
            "c3,c,3,1.00,1.50,110,18.17,no,no\r\n"
            "c4,c,4,1.50,1.50,115,19.00,no,no\r\n"
            "c5,c,5,2.00,1.50,120,19.83,no,no\r\n"
            "d1,d,1,0.00,0.75,125,20.65,no,no\r\n"
            "d2,d,2,0.50,0.75,130,21.48,no,no\r\n"
            "d3,d,3,1.00,0.75,135,22.30,no,no\r\n"
            "d4,d,4,1.50,0.75,140,23.13,no,no\r\n"
            "d5,d,5,2.00,0.75,145,23.96,no,no\r\n"
            "e1,e,1,0.00,0.00,150,24.78,no,no\r\n"
            "e2,e,2,0.50,0.00,155,25.61,no,no\r\n"
            "e3,e,3,1.00,0.00,160,26.43,no,no\r\n"
            "e4,e,4,1.50,0.00,165,27.26,no,no\r\n"
            "e5,e,5,2.00,0.00,170,28.09,no,no\r\n";
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);
        QVERIFY2(
            control<QLabel>(h.w, "StatusBar1")->text().startsWith(QStringLiteral("Exported 25 trays to ")),
            qPrintable(control<QLabel>(h.w, "StatusBar1")->text()));
    }

    void exportTraysAsTheInputsStand()
    {
        MainWindowHarness h;
        QVERIFY(h.w->LoadFile(m_cans));
        // The offered name goes beside the open test.
        h.w->ExportTrays1Click();
        QCOMPARE(h.dialogs.fileRequests.constLast().lastName,
                 m_files.filePath(QStringLiteral("cans trays.csv")));

        // A volume typed and no Calculate All: the export calculates first, so the file holds the
        // trays as the inputs stand and the window shows the same.
        h.setVolume(1, 40);
        const QString file = m_files.filePath(QStringLiteral("typed.csv"));
        h.dialogs.saveAnswers.push_back(file);
        h.w->ExportTrays1Click();
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("\r\na1,a,1,0.00,7.00,40,6.61,yes,no\r\n"));
        QVERIFY(control<QLabel>(h.w, "MARLab")->isEnabled());

        // An existing file is replaced only when the user says so.
        h.dialogs.asked.clear();
        h.setVolume(1, 41);
        QVERIFY(h.w->ApplyBtnClick());
        h.dialogs.saveAnswers.push_back(file);
        h.dialogs.yesNoAnswers.push_back(false);
        h.w->ExportTrays1Click();
        QCOMPARE(h.dialogs.asked.size(), 2);
        QVERIFY(h.dialogs.asked.at(1).contains(QStringLiteral("already exists")));
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().contains("\r\na1,a,1,0.00,7.00,40,"));
    }

    void exportTraysFailureNamesTheFile()
    {
        MainWindowHarness h;
        QVERIFY(h.w->LoadFile(m_cans));
        const QString file = m_files.filePath(QStringLiteral("no such folder/trays.csv"));
        h.dialogs.saveAnswers.push_back(file);
        h.w->ExportTrays1Click();
        QCOMPARE(h.dialogs.errors.size(), 1);
        QVERIFY2(h.dialogs.errors.constFirst().contains(QDir::toNativeSeparators(file)),
                 qPrintable(h.dialogs.errors.constFirst()));
        QVERIFY(!QFile::exists(file));
    }

    void exportAndFieldSheetTakeTheNormalPage()
    {
        MainWindowHarness h;
        auto* pages = control<QTabWidget>(h.w, "PageControl1");
        pages->setCurrentWidget(control<QWidget>(h.w, "BackTabSheet"));
        QVERIFY(!control<QAction>(h.w, "ExportTrays1")->isEnabled());
        QVERIFY(!control<QAction>(h.w, "PrintFieldSheet1")->isEnabled());
        pages->setCurrentWidget(control<QWidget>(h.w, "FrontTabSheet"));
        QVERIFY(control<QAction>(h.w, "ExportTrays1")->isEnabled());
        QVERIFY(control<QAction>(h.w, "PrintFieldSheet1")->isEnabled());
    }

    void fieldSheetOfTheLayoutSet()
    {
        if (!pdf::haveTools())
            QSKIP("pdftotext / pdftoppm / pdfimages not installed");
        MainWindowHarness h;
        h.setCounts(7, 5);
        control<SpinEdit>(h.w, "SpacingAcrossSE")->setValue(60);
        const QString file = m_files.filePath(QStringLiteral("field sheet.pdf"));
        h.dialogs.printAnswers.push_back(true);
        h.dialogs.onPrinterChosen = [file](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        };
        h.w->PrintFieldSheet1Click();
        QCOMPARE(h.dialogs.asked, QStringList {QStringLiteral("print")});
        QVERIFY(h.dialogs.errors.isEmpty());
        const QList<QStringList> pages = pdf::pageLines(file);
        QCOMPARE(pages.size(), 1);
        const QString text = pages.constFirst().join(u' ');
        QVERIFY2(text.contains(QStringLiteral(
                     "Bed layout: 7 trays across @ 60 cm by 5 trays along @ 100 cm Tray diameter: 170 mm")),
                 qPrintable(text));
        const QStringList words = text.split(u' ');
        QVERIFY(words.contains(QStringLiteral("a1")));
        QVERIFY(words.contains(QStringLiteral("e7")));
        QVERIFY(!words.contains(QStringLiteral("a8")));
        QVERIFY(!words.contains(QStringLiteral("f1")));
    }

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_files;
    QString m_cans;
};

QTEST_MAIN(TestRunTimesWindow)
#include "tst_run_times_window.moc"

// US customary units on the windows: the choice in Preferences and its default, every view
// following it at once, inch and foot values typed in the user's own decimal form and held as
// whole millimetres and centimetres, and files that do not depend on the units shown.
#include "ComparisonPage.h"
#include "MainWindowHarness.h"
#include "PreferencesDialog.h"
#include "ProgramSettings.h"
#include "SampleTests.h"
#include "TestDocument.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using core::Units;

Q_DECLARE_METATYPE(Units)

namespace {

// Edit > Preferences.., the units chosen, OK.
void chooseUnits(TMainWin* window, Units units)
{
    control<QAction>(window, "Preferences1")->trigger();
    auto* dialog = control<PreferencesDialog>(window, "PreferencesDlg");
    QVERIFY(dialog->isVisible());
    auto* choice = control<QComboBox>(dialog, "UnitsCB");
    choice->setCurrentIndex(choice->findData(int(units)));
    control<QDialogButtonBox>(dialog, "PreferencesButtons")->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
}

// A point-decimal text in the user's own decimal form.
QString inUserForm(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString labelText(const QObject* root, const char* name)
{
    return control<QLabel>(root, name)->text();
}

// Types into a field as the user does: the whole text selected, then the keys.
void typeInto(SpinEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class UnitsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void defaultFollowsTheSystem();
    void everyViewFollowsTheChoice_data();
    void everyViewFollowsTheChoice();
    void typedUsValueHeldAsWholeMetric_data();
    void typedUsValueHeldAsWholeMetric();
    void saveUnderUsUnitsGivesTheMetricBytes();
};

void UnitsWindowTest::defaultFollowsTheSystem()
{
    // Nothing kept yet: en_US (the US system) shows inches, de_DE and the C locale millimetres.
    MainWindowHarness h;
    const bool us = QLocale().name() == u"en_US"_qs;
    QCOMPARE(settings::units(), us ? Units::UsCustomary : Units::Metric);
    QCOMPARE(labelText(h.w, "DiameterUnitLabel"), us ? u"in"_qs : u"mm"_qs);
    QCOMPARE(labelText(h.w, "MARUnitLabel"), us ? u"in/hr"_qs : u"mm/hr"_qs);
    QCOMPARE(control<SpinEdit>(h.w, "DiameterSE")->text(), us ? inUserForm(u"6.69"_qs) : u"170"_qs);
}

void UnitsWindowTest::everyViewFollowsTheChoice_data()
{
    QTest::addColumn<Units>("units");
    QTest::addColumn<QString>("lengthUnit");
    QTest::addColumn<QString>("spacingUnit");
    QTest::addColumn<QString>("rateUnit");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("mar");

    // The published cans tiled, 85 mm trays 45 cm apart across: MAR 107.75 ml x the rate factor
    // of 85 mm trays and 16 minutes (3.75 x 1000 / (42.5 x 42.5 x pi) = 0.660851) = 71.2067 mm/hr,
    // 71.2067 / 25.4 = 2.80341 in/hr. 85 mm = 3.3465 in; 45 cm = 1.4764 ft; depth 10 mm = 0.3937 in.
    QTest::newRow("metric") << Units::Metric << "mm" << "cm" << "mm/hr" << "85" << "45" << "10" << "71.2";
    QTest::newRow("US customary") << Units::UsCustomary << "in" << "ft" << "in/hr" << "3.35" << "1.48" << "0.39"
                                  << "2.8";
}

void UnitsWindowTest::everyViewFollowsTheChoice()
{
    QFETCH(Units, units);
    QFETCH(QString, lengthUnit);
    QFETCH(QString, spacingUnit);
    QFETCH(QString, rateUnit);
    QFETCH(QString, diameter);
    QFETCH(QString, spacing);
    QFETCH(QString, depth);
    QFETCH(QString, mar);

    MainWindowHarness h;
    core::CatchTest test = samples::publishedCansTiled();
    test.diameter = 85;
    test.spacingAcross = 45;
    h.w->document()->take(test, QString(), false);
    QVERIFY(h.w->ApplyBtnClick());
    ComparisonPage* comparison = h.w->comparison();
    const QStringList metricIndicators = h.indicators();
    // From the other units, so that each row sees a change.
    chooseUnits(h.w, units == Units::Metric ? Units::UsCustomary : Units::Metric);
    chooseUnits(h.w, units);

    QCOMPARE(labelText(h.w, "DiameterUnitLabel"), lengthUnit);
    QCOMPARE(labelText(h.w, "TargetDepthUnitLabel"), lengthUnit);
    QCOMPARE(labelText(h.w, "SpacingAcrossUnitLabel"), spacingUnit);
    QCOMPARE(labelText(h.w, "SpacingAlongUnitLabel"), spacingUnit);
    QCOMPARE(labelText(h.w, "MARUnitLabel"), rateUnit);
    QCOMPARE(labelText(comparison, "LMARUnitLabel"), rateUnit);
    QCOMPARE(control<SpinEdit>(h.w, "DiameterSE")->text(), inUserForm(diameter));
    QCOMPARE(control<SpinEdit>(h.w, "SpacingAcrossSE")->text(), inUserForm(spacing));
    QCOMPARE(control<SpinEdit>(h.w, "TargetDepthSE")->text(), inUserForm(depth));
    QCOMPARE(control<SpinEdit>(h.w, "RunTimeSE")->text(), u"16"_qs);
    QCOMPARE(labelText(h.w, "MARLab"), inUserForm(mar));
    // Ratios of rates stay as they were.
    QCOMPARE(h.indicators().mid(1), metricIndicators.mid(1));
    // Only the showing changed: the test is as it was, with nothing to save.
    QCOMPARE(h.w->document()->test(), test);
    QVERIFY(!h.w->document()->isModified());
}

void UnitsWindowTest::typedUsValueHeldAsWholeMetric_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leave");    // the field is left after typing
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("held");

    // 6.75 in x 25.4 = 171.45 -> 171 mm = 6.7323 in: both decimals typed, so shown at once.
    QTest::newRow("diameter, both decimals") << "DiameterSE" << "6.75" << false << "6.73" << 171;
    // 6.7 in = 170.18 -> 170 mm = 6.6929 in: one decimal could still be followed by another, so
    // the field shows it when left.
    QTest::newRow("diameter, left") << "DiameterSE" << "6.7" << true << "6.69" << 170;
    QTest::newRow("diameter, whole inches") << "DiameterSE" << "7" << true << "7.01" << 178;   // 177.8 mm
    // 3 ft = 91.44 -> 91 cm = 2.9856 ft.
    QTest::newRow("spacing") << "SpacingAlongSE" << "3" << true << "2.99" << 91;
    // 0.4 in = 10.16 -> 10 mm = 0.3937 in.
    QTest::newRow("target depth") << "TargetDepthSE" << "0.40" << false << "0.39" << 10;
    // 1 in = 25.4 -> 25 mm = 0.98425 in.
    QTest::newRow("target depth, whole inch") << "TargetDepthSE" << "1" << true << "0.98" << 25;
}

void UnitsWindowTest::typedUsValueHeldAsWholeMetric()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QString, shown);
    QFETCH(int, held);

    MainWindowHarness h;
    QVERIFY(h.showActive());
    chooseUnits(h.w, Units::UsCustomary);
    auto* spin = control<SpinEdit>(h.w, qPrintable(field));
    typeInto(spin, inUserForm(typed));
    if (leave) {
        QCOMPARE(spin->text(), inUserForm(typed));   // not rewritten under the user's fingers
        control<SpinEdit>(h.w, "RunTimeSE")->setFocus();
    }
    QCOMPARE(spin->text(), inUserForm(shown));
    const core::CatchTest& test = h.w->document()->test();
    const int kept = field == u"DiameterSE"_qs ? test.diameter
        : field == u"SpacingAlongSE"_qs        ? test.spacingAlong
                                           : settings::targetDepth();
    QCOMPARE(kept, held);
    // A separator that is not the user's own is refused.
    const QString otherSeparator = QLocale().decimalPoint() == u","_qs ? u"."_qs : u","_qs;
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_End);
    QTest::keyClicks(spin, otherSeparator);
    QCOMPARE(spin->text(), inUserForm(shown));
}

void UnitsWindowTest::saveUnderUsUnitsGivesTheMetricBytes()
{
    QTemporaryDir folder;
    const QString metricFile = folder.filePath(u"metric.cuf"_qs);
    const QString usFile = folder.filePath(u"us.cuf"_qs);
    core::CatchTest test = samples::publishedCansTiled();
    test.diameter = 85;
    test.spacingAcross = 45;
    test.spacingAlong = 91;
    {
        MainWindowHarness h;
        chooseUnits(h.w, Units::Metric);
        h.w->document()->take(test, QString(), true);
        h.dialogs.saveAnswers = {metricFile};
        h.w->SaveSBClick();
    }
    {
        // The same test, its lengths typed in inches and feet: 3.35 in = 85.09 mm; 1.48 ft =
        // 45.11 cm; 3 ft = 91.44 cm.
        MainWindowHarness h;
        QVERIFY(h.showActive());
        chooseUnits(h.w, Units::UsCustomary);
        h.w->document()->take(samples::publishedCansTiled(), QString(), true);
        typeInto(control<SpinEdit>(h.w, "DiameterSE"), inUserForm(u"3.35"_qs));
        typeInto(control<SpinEdit>(h.w, "SpacingAcrossSE"), inUserForm(u"1.48"_qs));
        typeInto(control<SpinEdit>(h.w, "SpacingAlongSE"), u"3"_qs);
        control<SpinEdit>(h.w, "RunTimeSE")->setFocus();
        QCOMPARE(h.w->document()->test(), test);
        h.dialogs.saveAnswers = {usFile};
        h.w->SaveSBClick();
    }
    const QByteArray metric = bytesOf(metricFile);
    QVERIFY(!metric.isEmpty());
    QCOMPARE(bytesOf(usFile), metric);
}

QTEST_MAIN(UnitsWindowTest)
#include "tst_units_window.moc"

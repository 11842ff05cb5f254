// Readable by everyone: a graph told in words (for a screen reader, Help and the report's caption),
// the colour-blind safe set through Preferences into the graphs and the printed report, and the
// windows under a dark palette with no text lost against its background.
#include "Controls.h"
#include "GraphDescription.h"
#include "MainWindowHarness.h"
#include "PdfTools.h"
#include "ScriptedDialogs.h"

#include "Charts.h"
#include "MainWindow.h"
#include "PreferencesDialog.h"
#include "ProgramSettings.h"
#include "HelpWin.h"
#include "ResultsDialog.h"
#include "Series.h"
#include "TextEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// A bed of along x across trays, row "a" first as the grid reads, rate(row, column) in mm/hr;
// given in walk order, as the evaluation gives them (the last row first).
std::vector<core::TrayPoint> bed(int across, int along, const std::function<double(int, int)>& rate)
{
    std::vector<core::TrayPoint> trays;
    for (int row = along - 1; row >= 0; --row)
        for (int column = 0; column < across; ++column) {
            core::TrayPoint tray;
            tray.storedRow = core::GridSize - 1 - row;
            tray.column = column;
            tray.x = column;
            tray.z = along - 1 - row;
            tray.rate = rate(row, column);
            trays.push_back(tray);
        }
    return trays;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(80, 140, 220));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(120, 180, 255));
    p.setColor(QPalette::Light, QColor(90, 90, 94));
    p.setColor(QPalette::Midlight, QColor(70, 70, 74));
    p.setColor(QPalette::Mid, QColor(40, 40, 42));
    p.setColor(QPalette::Dark, QColor(25, 25, 26));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(140, 140, 140));
    return p;
}

// The text of every shown label, field and button against what is behind it, in the palette the
// widget paints with. Fixed colours meant for a light desktop fail here.
QStringList unreadable(QWidget* window, double least)
{
    QStringList found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        QPalette::ColorRole text = QPalette::NoRole, behind = QPalette::NoRole;
        if (qobject_cast<QLineEdit*>(widget)) {
            text = QPalette::Text;
            behind = QPalette::Base;
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            text = QPalette::WindowText;
            behind = QPalette::Window;
        } else if (qobject_cast<QPushButton*>(widget)) {
            text = QPalette::ButtonText;
            behind = QPalette::Button;
        }
        if (text == QPalette::NoRole)
            continue;
        const QPalette& pal = widget->palette();
        // A label paints no background of its own: what shows behind it is the nearest parent's
        // that fills its background.
        QColor back = pal.color(behind);
        if (behind == QPalette::Window)
            for (QWidget* w = widget; w; w = w->parentWidget())
                if (w->autoFillBackground() || w->isWindow() || w == widget) {
                    back = w->palette().color(w->backgroundRole());
                    if (w->autoFillBackground() || w->isWindow())
                        break;
                }
        const double ratio = contrast(pal.color(text), back);
        if (ratio < least)
            found << QStringLiteral("%1 (%2): %3").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className())).arg(ratio, 0, 'f', 2);
    }
    return found;
}

}  // namespace

class TestReadable : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setPalette(QPalette()); }
    void describeRates_data();
    void describeRates();
    void colourBlindSetFromPreferences();
    void darkPalette();
};

void TestReadable::describeRates_data()
{
    QTest::addColumn<std::vector<core::TrayPoint>>("trays");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing calculated") << std::vector<core::TrayPoint>{}
                                        << QStringLiteral("No rates to show: nothing has been calculated.");
    QTest::newRow("all equal") << bed(5, 5, [](int, int) { return 2.0; }) << QStringLiteral("Every tray 2 mm/hr.");
    // Rates 1 to 16 in reading order: row "a" is the driest quarter, d4 the wettest.
    QTest::newRow("drier at the top") << bed(4, 4, [](int row, int column) { return row * 4 + column + 1.0; })
                                      << QStringLiteral("Rates from 1 to 16 mm/hr. Driest tray a1, 1 mm/hr; wettest "
                                                        "tray d4, 16 mm/hr. Driest quarter: a1 to a4.");
    // The driest quarter down one column, found as the grid names it whatever the walk's order.
    QTest::newRow("dry first column") << bed(4, 4, [](int row, int column) { return column == 0 ? 1.5 + row : 9.25; })
                                      << QStringLiteral("Rates from 1.5 to 9.25 mm/hr. Driest tray a1, 1.5 mm/hr; "
                                                        "wettest tray a2, 9.25 mm/hr. Driest quarter: a1, b1, c1, d1.");
    // Two neighbours are named, not made a run.
    QTest::newRow("two dry neighbours") << bed(4, 2, [](int row, int column) { return row == 1 && column >= 2 ? 0.5 : 3.0; })
                                        << QStringLiteral("Rates from 0.5 to 3 mm/hr. Driest tray b3, 0.5 mm/hr; "
                                                          "wettest tray a1, 3 mm/hr. Driest quarter: b3, b4.");
}

void TestReadable::describeRates()
{
    QFETCH(std::vector<core::TrayPoint>, trays);
    QFETCH(QString, said);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(::describeRates(trays), said);
}

void TestReadable::colourBlindSetFromPreferences()
{
    if (!pdf::haveTools())
        QSKIP("pdftotext / pdftoppm not installed");
    MainWindowHarness h;
    QLocale::setDefault(QLocale::c());
    h.setSampling(170, 16);
    h.setCounts(6, 5);
    h.fillBlock(6, 5, [](int row, int column) { return 40.0 + 10 * row + 3 * column; });
    QVERIFY(h.w->ApplyBtnClick());

    // Edit > Preferences.., "Colour-blind safe", OK: the graphs change at once, unasked.
    h.w->Preferences1Click();
    auto* preferences = h.w->findChild<PreferencesDialog*>();
    QVERIFY(preferences);
    auto* choice = control<QComboBox>(preferences, "GraphColoursCB");
    QCOMPARE(choice->currentText(), QStringLiteral("Standard"));
    choice->setCurrentIndex(choice->findText(QStringLiteral("Colour-blind safe")));
    preferences->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    const auto* contour = control<ContourChart>(h.w, "Chart1");
    const auto* surface = control<SurfaceChart>(h.w, "Chart2");
    QCOMPARE(contour->series().colours(), GraphColours::ColourBlindSafe);
    QCOMPARE(surface->series().colours(), GraphColours::ColourBlindSafe);
    QCOMPARE(contour->series().levels().front().color, colourBlindSafeLevels().front());
    // Kept for the next run.
    QCOMPARE(settings::graphColours(), GraphColours::ColourBlindSafe);

    // The report prints the graph in that set, and its description under it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    h.dialogs.printAnswers = {true};
    h.dialogs.onPrinterChosen = [file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    };
    h.w->PrintSBClick();
    const QString caption = control<ContourChart>(h.w, "Chart1")->accessibleDescription();
    QVERIFY(caption.startsWith(QStringLiteral("Rates from ")));
    const QString text = pdf::layoutText(file).simplified();
    QVERIFY2(text.contains(caption.simplified()), qPrintable(text.right(400)));
    if (const QByteArray keep = qgetenv("TRAYWISE_KEEP_PICTURES"); !keep.isEmpty())
        QFile::copy(file, QString::fromLocal8Bit(keep) + QStringLiteral("/report-colour-blind.pdf"));
    const QImage page = pdf::renderPage(file, 1, 60);
    bool standardMagenta = false, darkBlue = false, yellow = false;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The standard surface's lowest colour (255, 0, 128) has no place in the safe set,
            // whose dry end is dark blue and wet end yellow.
            standardMagenta |= c.red() > 200 && c.green() < 60 && c.blue() > 90 && c.blue() < 170;
            darkBlue |= c.blue() > c.red() + 30 && c.lightness() < 110;
            yellow |= c.red() > 180 && c.green() > 150 && c.blue() < 110;
        }
    QVERIFY(!standardMagenta);
    QVERIFY(darkBlue);
    QVERIFY(yellow);
}

void TestReadable::darkPalette()
{
    // A dark desktop: the program takes its colours from the palette and keeps every text
    // readable on what is behind it, the driest quarter's tint and the out-of-date mark too.
    QApplication::setPalette(::darkPalette());
    MainWindowHarness h;
    QLocale::setDefault(QLocale::c());
    h.setCounts(6, 5);
    h.fillBlock(6, 5, [](int row, int column) { return 40.0 + 10 * row + 3 * column; });
    QVERIFY(h.w->ApplyBtnClick());
    h.w->resize(1024, 740);
    h.w->show();
    h.w->ResultsBtnClick();
    QVERIFY(QTest::qWaitForWindowExposed(h.results));

    // The marked fields: digits against the tint as against any field.
    auto* marked = trayField(h.results, 0);
    QVERIFY(marked->accessibleName().endsWith(QStringLiteral("driest quarter")));
    QVERIFY2(contrast(marked->palette().color(QPalette::Text), marked->palette().color(QPalette::Base)) >= 4.5,
             qPrintable(marked->palette().color(QPalette::Base).name()));
    for (QWidget* window : {static_cast<QWidget*>(h.w), static_cast<QWidget*>(h.results)}) {
        const QStringList lost = unreadable(window, 4.5);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }
    // Out of date, the results are greyed to recede, yet still read.
    h.setVolume(1, 90);
    for (QWidget* window : {static_cast<QWidget*>(h.w), static_cast<QWidget*>(h.results)}) {
        const QStringList lost = unreadable(window, 3.0);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }
    h.w->HelpSBClick();
    QWidget* help = h.app.HelpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QStringList lost = unreadable(help, 4.5);
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));

    // Pictures to look at: the window, Tray Results and Help in the dark palette.
    if (const QByteArray keep = qgetenv("TRAYWISE_KEEP_PICTURES"); !keep.isEmpty()) {
        const QString folder = QString::fromLocal8Bit(keep);
        h.w->grab().save(folder + QStringLiteral("/dark-main.png"));
        h.results->grab().save(folder + QStringLiteral("/dark-results.png"));
        help->grab().save(folder + QStringLiteral("/dark-help.png"));
    }
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"

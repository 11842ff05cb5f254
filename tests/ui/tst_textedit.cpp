// Tests of the numeric entry field: value and text forms, key filter, range and alert colour,
// driven with real key and focus events under a decimal point and a decimal comma.
#include "TextEdit.h"

#include "ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QTest>

#include <memory>
#include <QVBoxLayout>

namespace {

// Writes a number text with '.' in the locale's own separator.
QString loc(const char* text)
{
    // Replaces every '.', so "12.5.7" becomes "12,5,7" under de_DE. A text with group separators
    // would come out wrong, which is why sums go through money(). The default locale is read at
    // the call, so it has to be set beforehand.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// A sum of money as each of the two test locales writes it (en_US puts a negative sum in brackets).
QString money(const char* enUS, const char* deDE)
{
    // Any locale other than de_DE gets the US text. The arguments are decoded as UTF-8 because the
    // German form holds a euro sign and a no-break space.
    return QLocale().name() == QLatin1String("de_DE") ? QString::fromUtf8(deDE) : QString::fromUtf8(enUS);
}

// The field alone in a small window, with a second field to move the focus to.
struct Fixture {
    // Owns both fields as its children, so the two plain pointers below stay valid exactly as long
    // as the fixture and must not be deleted by a test.
    QWidget window;
    TExtendEdit* edit;
    QLineEdit* other;

    explicit Fixture(TEditType style = esFloat, int places = 0)
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TExtendEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setEditStyle(style);
        edit->setDecimalPlaces(places);
        window.show();
        window.activateWindow();
        // The focus starts on the second field, so the first enter() is a real change of focus.
        other->setFocus(Qt::OtherFocusReason);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
    }
    // Tab is given as the reason because the field treats a focus change caused by window
    // activation differently; see windowActivationKeepsTextAndCaret().
    void enter() { edit->setFocus(Qt::TabFocusReason); }
    void leave() { other->setFocus(Qt::TabFocusReason); }
};

// Types each character as a key press; QTest's own typing knows only ASCII (not the euro sign).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // A character outside ASCII arrives as an unknown key that carries only its text, so the
        // field's filter can recognise the euro sign by the text alone.
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Records what the field shows at the moment the warning box is up.
class WarningProbe final : public Dialogs {
public:
    // Puts itself in place as the program's dialogs for as long as it lives, so only one probe
    // should exist at a time. Declare it after the fixture: it is then destroyed first, while the
    // field it points to still exists.
    explicit WarningProbe(const TExtendEdit* edit) : m_edit(edit) { Dialogs::install(this); }
    ~WarningProbe() override { Dialogs::install(nullptr); }
    QStringList shownDuringWarning;
    QStringList texts;

    QString openFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    int choose(QWidget*, const QString&, const QString&, const QStringList&, int escapeIndex) override
    {
        // Answers as if the user had pressed Escape, so a question cannot hold up the test.
        return escapeIndex;
    }
    void showError(QWidget*, const QString&, const QString&) override {}
    void showWarning(QWidget*, const QString&, const QString& text) override
    {
        texts << text;
        // Read while the warning call is still running, which shows whether the field was clamped
        // before or after the warning.
        shownDuringWarning << m_edit->text();
    }
    bool choosePrinter(QWidget*, QPrinter&, const PrintDialogRequest&) override { return false; }

private:
    const TExtendEdit* m_edit;
};

}  // namespace

// Most cases are tables: a function ending in _data fills the rows and its namesake runs once per
// row. The tables for number forms hold each row twice, once per locale, and their test bodies
// call pinLocale() first. Cases about focus, keys or pasting use Fixture; the ones that only read
// or write a value use a bare field that is never shown.
class TestTextEdit : public QObject {
    Q_OBJECT

private:
    // Every number case runs under a decimal point and a decimal comma.
    static void addLocaleColumn() { QTest::addColumn<QString>("locale"); }
    // Calls the row builder once per locale, with the default locale already switched so that
    // loc(), money() and the currency symbol yield the right texts while the rows are built. The
    // prefix passed in keeps row names apart, as in "en_US empty" and "de_DE empty".
    template <class Rows>
    static void bothLocales(Rows rows)
    {
        for (const char* name : {"en_US", "de_DE"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(name)));
            rows(QByteArray(name) + ' ');
        }
        // Building the rows must not leave the German locale behind.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }
    // Has to run in the test body before the field is made: init() sets en_US ahead of every row,
    // so without this call the German rows would run under the American locale. QFETCH works in a
    // helper because it looks up the current row by column name.
    static void pinLocale()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
    }

private slots:
    // Runs before every row, so a row that switched to German cannot affect the next one.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void readsValueFromText_data()
    {
        addLocaleColumn();
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        bothLocales([](const QByteArray& l) {
            const QString name = QLocale().name();
            auto row = [&](const char* what, TEditType style, const QString& text, double value) {
                // The values must follow the order of the addColumn() calls. The style travels as
                // an int and is cast back in the test body.
                QTest::newRow(l + what) << name << int(style) << text << value;
            };
            row("empty", esFloat, QString(), 0);
            // The number ends at the second separator, so 12.5 is read and the 7 is ignored.
            row("two separators", esFloat, loc("12.5.7"), 12.5);
            row("integer stops at separator", esInteger, loc("12.5"), 12);
            row("parentheses", esFloat, QStringLiteral("(12)"), -12);
            // Only a matching pair of brackets negates; a single one is skipped and 12 stays
            // positive.
            row("one parenthesis", esFloat, QStringLiteral("(12"), 12);
            row("trailing minus", esFloat, QStringLiteral("12-"), -12);
            row("minus alone", esFloat, QStringLiteral("-"), 0);
            row("separator alone", esFloat, loc("."), 0);
            row("separator first", esFloat, loc(".5"), 0.5);
            row("separator last", esFloat, loc("12."), 12);
            // Letters and blanks are skipped and do not end the number, so the digits join up to
            // 123.
            row("letters dropped", esInteger, QStringLiteral("1a2 b3"), 123);
            // The percentage value is the shown number divided by 100: 12.5 gives 0.125.
            row("percentage", esPercentage, loc("12.5%"), 0.125);
            row("general reads 0", esGeneral, QStringLiteral("42"), 0);
            row("currency text", esCurrency, money("$1,234.50", "1.234,50\u00a0€"), 1234.5);
            row("negative currency", esCurrency, money("($7.25)", "-7,25\u00a0€"), -7.25);
            // 400 nines exceed the largest double, about 1.8e308. The value read is then 0, not
            // infinity.
            row("too many digits", esFloat, QString(400, QLatin1Char('9')), 0);
        });
    }
    void readsValueFromText()
    {
        pinLocale();
        QFETCH(int, style);
        QFETCH(QString, text);
        QFETCH(double, value);
        TExtendEdit edit;
        // The style comes before the text because setting a style rewrites whatever text is there,
        // as settingsRefreshText() shows.
        edit.setEditStyle(TEditType(style));
        edit.setText(text);
        // QCOMPARE allows doubles a tiny relative difference, so 0.125 need not match to the last
        // bit.
        QCOMPARE(edit.value(), value);
    }

    // Writing Value while unfocused shows the display form, and that form is the value afterwards.
    void writesValueInDisplayForm_data()
    {
        addLocaleColumn();
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("written");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        bothLocales([](const QByteArray& l) {
            const QString name = QLocale().name();
            auto row = [&](const char* what, TEditType style, int places, double written, const QString& text,
                           double value) {
                QTest::newRow(l + what) << name << int(style) << places << written << text << value;
            };
            row("2.5 rounds up", esFloat, 0, 2.5, QStringLiteral("3"), 3);
            row("2.4 rounds down", esFloat, 0, 2.4, QStringLiteral("2"), 2);
            // Rounding gives a negative zero here; the text must still be "0" and not "-0".
            row("-0.4 has no minus", esFloat, 0, -0.4, QStringLiteral("0"), 0);
            // Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
            row("-2.5 away from zero", esFloat, 0, -2.5, QStringLiteral("-3"), -3);
            row("99.5 carries", esFloat, 0, 99.5, QStringLiteral("100"), 100);
            row("12.5 longer than 3", esFloat, 0, 12.5, QStringLiteral("13"), 13);
            // 0.125 is exact in binary, so this is a true tie and rounds up. The next two rows
            // only look like ties: their stored doubles lie slightly lower and round down.
            row("exact tie 0.125", esFloat, 2, 0.125, loc("0.13"), 0.13);
            row("below tie 1.005", esFloat, 2, 1.005, loc("1.00"), 1);   // the double lies below 1.005
            row("9.995 below tie", esFloat, 2, 9.995, loc("9.99"), 9.99);
            row("trailing zeros", esFloat, 3, 2, loc("2.000"), 2);
            row("tiny value", esFloat, 0, 1e-6, QStringLiteral("0"), 0);
            row("tiny with decimals", esFloat, 7, 1.5e-6, loc("0.0000015"), 1.5e-6);
            // 1e20 is beyond the range of a 64-bit integer, and the text must hold all 21 digits
            // without an exponent.
            row("huge value", esFloat, 0, 1e20, QStringLiteral("100000000000000000000"), 1e20);
            // The integer style drops the fraction where the float style rounds: 7.9 gives 7, -7.9
            // gives -7, and -0.5 gives 0 without a minus.
            row("integer truncates", esInteger, 0, 7.9, QStringLiteral("7"), 7);
            row("integer negative", esInteger, 0, -7.9, QStringLiteral("-7"), -7);
            row("integer -0.5", esInteger, 0, -0.5, QStringLiteral("0"), 0);
            row("percentage", esPercentage, 1, 0.125, loc("12.5%"), 0.125);
            // In doubles 0.07 * 100 comes out slightly above 7; the extra must not reach the text.
            row("percentage 0.07", esPercentage, 0, 0.07, QStringLiteral("7%"), 0.07);
            row("currency", esCurrency, 2, 1234.5, money("$1,234.50", "1.234,50\u00a0€"), 1234.5);
            row("currency tie", esCurrency, 2, 0.125, money("$0.13", "0,13\u00a0€"), 0.13);
        });
    }
    void writesValueInDisplayForm()
    {
        pinLocale();
        QFETCH(int, style);
        QFETCH(int, places);
        QFETCH(double, written);
        QFETCH(QString, text);
        QFETCH(double, value);
        TExtendEdit edit;
        edit.setEditStyle(TEditType(style));
        edit.setDecimalPlaces(places);
        edit.setMaxLength(3);   // limits typing only, never the program's texts
        // The field has no focus here, so the display form is written. The value is then read back
        // from that text, which is why 2.5 with no decimals returns 3.
        edit.setValue(written);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.value(), value);
    }

    void generalStyleLeavesTextAlone()
    {
        // No style is set, so this also fixes that a new field starts out as a general one. Such a
        // field ignores setValue() and reports 0 even when its text holds a number.
        TExtendEdit edit;
        edit.setText(QStringLiteral("abc 1.5"));
        edit.setValue(3);
        QCOMPARE(edit.text(), QStringLiteral("abc 1.5"));
        QCOMPARE(edit.value(), 0.0);
    }

    void settingsRefreshText()
    {
        TExtendEdit edit;
        edit.setEditStyle(esFloat);
        edit.setText(QStringLiteral("2.567"));
        edit.setDecimalPlaces(2);
        QCOMPARE(edit.text(), QStringLiteral("2.57"));
        edit.setDecimalPlaces(2);   // unchanged setting still refreshes
        QCOMPARE(edit.text(), QStringLiteral("2.57"));
        // The new style keeps the number shown and changes its meaning: 2.57 becomes 2.57%, so the
        // value drops from 2.57 to 0.0257.
        edit.setEditStyle(esPercentage);
        QCOMPARE(edit.text(), QStringLiteral("2.57%"));
        QCOMPARE(edit.value(), 0.0257);
        // Decimal places are capped at 9, so 12 is stored as 9.
        edit.setDecimalPlaces(12);
        QCOMPARE(edit.decimalPlaces(), 9);
    }

    // Entering switches to the editing form and selects it all; leaving shows the display form.
    void switchesFormsOnFocus_data()
    {
        addLocaleColumn();
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("activeFocus");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("unfocused");
        QTest::addColumn<QString>("focused");
        bothLocales([](const QByteArray& l) {
            const QString name = QLocale().name();
            auto row = [&](const char* what, TEditType style, int places, bool active, const QString& start,
                           const QString& unfocused, const QString& focused) {
                QTest::newRow(l + what) << name << int(style) << places << active << start << unfocused << focused;
            };
            // Typed 12.5 is shown as 12.5% once the field is left, and the percent sign goes away
            // again on entering.
            row("percentage", esPercentage, 1, true, loc("12.5"), loc("12.5%"), loc("12.5"));
            row("float positive", esFloat, 2, true, loc("2.5"), loc("2.50"), loc("2.50"));
            row("float negative kept", esFloat, 2, true, loc("-1.5"), loc("-1.50"), loc("-1.50"));
            row("float zero kept", esFloat, 0, true, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
            row("currency edits plain", esCurrency, 2, true, loc("3.5"),
                money("$3.50", "3,50\u00a0€"), loc("3.50"));
            // A negative sum keeps its full currency form while focused, unlike the positive one
            // above, which is edited as a plain number.
            row("currency negative kept", esCurrency, 2, true, loc("-1.5"),
                money("($1.50)", "-1,50\u00a0€"), money("($1.50)", "-1,50\u00a0€"));
            row("integer", esInteger, 0, true, loc("-4.7"), QStringLiteral("-4"), QStringLiteral("-4"));
            // With active focus switched off, entering the field leaves the display form in place,
            // though the text is still selected.
            row("no active focus", esPercentage, 1, false, loc("12.5"), loc("12.5%"), loc("12.5%"));
        });
    }
    void switchesFormsOnFocus()
    {
        pinLocale();
        QFETCH(int, style);
        QFETCH(int, places);
        QFETCH(bool, activeFocus);
        QFETCH(QString, start);
        QFETCH(QString, unfocused);
        QFETCH(QString, focused);
        Fixture f(TEditType(style), places);
        f.edit->setActiveFocus(activeFocus);
        f.edit->setText(start);
        f.leave();   // validates and shows the display form
        f.edit->setText(start);
        // One trip in and out brings the raw start text into the display form, for example 12.5
        // into 12.5%. The checks after it then cover a second full round from a known state.
        f.enter();
        f.leave();
        QCOMPARE(f.edit->text(), unfocused);
        f.enter();
        QCOMPARE(f.edit->text(), focused);
        // The whole text must be selected in every row, including the one without active focus.
        QCOMPARE(f.edit->selectedText(), focused);
        f.leave();
        QCOMPARE(f.edit->text(), unfocused);
    }

    void writingWhileFocusedKeepsEditingForm()
    {
        Fixture f(esPercentage, 1);
        f.enter();
        // A value written while the user is in the field takes the editing form, so 0.125 appears
        // as 12.5 without its sign, and the text is selected again. The sign comes back on
        // leaving.
        f.edit->setValue(0.125);
        QCOMPARE(f.edit->text(), QStringLiteral("12.5"));
        QCOMPARE(f.edit->selectedText(), QStringLiteral("12.5"));
        f.leave();
        QCOMPARE(f.edit->text(), QStringLiteral("12.5%"));
        QCOMPARE(f.edit->value(), 0.125);
    }

    void clickSelectsWholeText()
    {
        Fixture f(esFloat, 0);
        f.edit->setValue(250);
        // An ordinary line edit would put the caret where the click lands, near the left edge. The
        // selection made on entering has to survive both the press and the release of this first
        // click.
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(4, f.edit->height() / 2));
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->selectedText(), QStringLiteral("250"));
        // A second click, inside the focused field, places the caret as usual.
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(4, f.edit->height() / 2));
        QVERIFY(!f.edit->hasSelectedText());
    }

    // Typed keys: `keys` is typed after placing the caret at `caret` (or selecting all with -1).
    void filtersTypedCharacters_data()
    {
        addLocaleColumn();
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        bothLocales([](const QByteArray& l) {
            const QString name = QLocale().name();
            // The default maximum length of a QLineEdit, which stands here for no limit.
            const int none = 32767;
            auto row = [&](const char* what, TEditType style, int places, int maxLength, const QString& start,
                           int caret, const QString& keys, const QString& result) {
                QTest::newRow(l + what) << name << int(style) << places << maxLength << start << caret << keys
                                        << result;
            };
            row("7 then separator", esFloat, 0, none, QString(), 0, loc("7."), loc("7."));
            // With no decimal places the separator itself may be typed, but no digit may follow
            // it.
            row("digit after separator refused", esFloat, 0, none, loc("7."), 2, QStringLiteral("5"), loc("7."));
            // The whole "7." is selected and the digit would replace it, yet it is refused and the
            // text stays as it was.
            row("digit over selected separator refused", esFloat, 0, none, loc("7."), -1, QStringLiteral("5"),
                loc("7."));
            row("third decimal refused", esFloat, 2, none, loc("3.14"), 4, QStringLiteral("9"), loc("3.14"));
            row("second separator refused", esFloat, 2, none, loc("3.14"), 4, loc("."), loc("3.14"));
            // Only digits behind the separator count as decimals, so one more fits in front
            // although both decimals are used: 3.14 becomes 23.14.
            row("digit before separator", esFloat, 2, none, loc("3.14"), 0, QStringLiteral("2"), loc("23.14"));
            // The digits limit applies to the key being typed. A separator put into 123 is
            // accepted and leaves two decimals in a field with none, giving 1.23.
            row("separator inside 123", esFloat, 0, none, QStringLiteral("123"), 1, loc("."), loc("1.23"));
            // A minus or a bracket cannot be typed into a number field.
            row("signs letters blanks refused", esFloat, 2, none, QStringLiteral("5"), 1, QStringLiteral("-+a ()"),
                QStringLiteral("5"));
            row("integer refuses separator", esInteger, 0, none, QStringLiteral("5"), 1, loc(".6"),
                QStringLiteral("56"));
            row("integer refuses percent", esInteger, 0, none, QStringLiteral("5"), 1, QStringLiteral("%"),
                QStringLiteral("5"));
            row("percentage takes percent", esPercentage, 2, none, QStringLiteral("5"), 1, loc(".5%"),
                loc("5.5%"));
            // One decimal place is used up by the 5, and the percent sign is counted like another
            // decimal, so it is refused. With two places, in the row above, it fits.
            row("percent counts as a decimal", esPercentage, 1, none, QStringLiteral("5"), 1, loc(".5%"),
                loc("5.5"));
            // The first character of the locale's symbol is typed, a dollar or a euro sign; the
            // second has to go through the non-ASCII branch of typeText().
            row("currency takes its symbol", esCurrency, 2, none, QString(), 0,
                QLocale().currencySymbol().left(1) + QStringLiteral("5"), QLocale().currencySymbol().left(1) + QStringLiteral("5"));
            row("float refuses currency symbol", esFloat, 2, none, QString(), 0,
                QLocale().currencySymbol().left(1), QString());
            row("general takes anything", esGeneral, 0, none, QString(), 0, QStringLiteral("a-+ (1"),
                QStringLiteral("a-+ (1"));
            row("three digits fit", esFloat, 0, 3, QString(), 0, QStringLiteral("2500"), QStringLiteral("250"));
            // The selected characters are about to go, so they do not count against the limit of
            // 3.
            row("over a selection at the limit", esFloat, 0, 3, QStringLiteral("250"), -1, QStringLiteral("7"),
                QStringLiteral("7"));
        });
    }
    void filtersTypedCharacters()
    {
        pinLocale();
        QFETCH(int, style);
        QFETCH(int, places);
        QFETCH(int, maxLength);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        Fixture f(TEditType(style), places);
        f.edit->setMaxLength(maxLength);
        // The field is entered before the text is set, because entering rewrites the text and
        // selects it; a start text such as "7." has to be there unchanged when typing begins.
        f.enter();
        f.edit->setText(start);
        if (caret < 0)
            f.edit->selectAll();
        else
            f.edit->setCursorPosition(caret);
        typeText(f.edit, keys);
        QCOMPARE(f.edit->text(), result);
    }

    void editingKeysStillWork()
    {
        Fixture f(esFloat, 0);
        f.enter();
        f.edit->setText(QStringLiteral("12."));
        f.edit->setCursorPosition(3);
        // The caret stands behind the separator, so Backspace removes just that: "12." becomes
        // "12". Deleting is not subject to the rules for typed characters.
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QStringLiteral("12"));
        f.edit->setText(QStringLiteral("12."));
        f.edit->selectAll();
        QTest::keyClick(f.edit, Qt::Key_Backspace);   // over a selection that holds the separator
        QCOMPARE(f.edit->text(), QString());
        f.edit->setText(QStringLiteral("12."));
        f.edit->setCursorPosition(0);
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QCOMPARE(f.edit->text(), QStringLiteral("2."));
        QTest::keyClick(f.edit, Qt::Key_End);
        // End and then Left put the caret between the 2 and the separator, so Delete takes the
        // separator away.
        QTest::keyClick(f.edit, Qt::Key_Left);
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QCOMPARE(f.edit->text(), QStringLiteral("2"));
    }

    // The copy, cut and paste keys are refused; pasting from the menu is how a negative value gets in.
    void pastingBypassesTheFilter()
    {
        Fixture f(esFloat, 0);
        f.enter();
        f.edit->setText(QStringLiteral("40"));
        f.edit->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("-25"));
        // The clipboard holds -25 and everything is selected, so a working Ctrl+V would show -25
        // and a working Ctrl+X would empty the field. The text must still be 40 after both.
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f.edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.edit->text(), QStringLiteral("40"));
        f.edit->selectAll();
        // paste() called directly takes the text unchecked. insertChecked() refuses the same -25;
        // see the "minus" row of the next table.
        f.edit->paste();
        QCOMPARE(f.edit->text(), QStringLiteral("-25"));
        QCOMPARE(f.edit->value(), -25.0);
        f.leave();
        // The negative value also survives the rewriting done on leaving.
        QCOMPARE(f.edit->text(), QStringLiteral("-25"));
        QCOMPARE(f.edit->value(), -25.0);
    }

    // Paste, middle-click and drop: cut to the room the length leaves, then all or nothing.
    void insertionHeldToTypingRules_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("accepted");
        // The room is the limit of 3 less the characters that stay in the field. With an empty
        // field it is 3, so 12345 is cut to 123.
        QTest::newRow("over-long cut") << 0 << QString() << false << QStringLiteral("12345") << QStringLiteral("123") << true;
        // The selected 40 will be replaced and leaves its room free: 3 - 0 = 3, giving 987.
        QTest::newRow("over-long over selection") << 0 << QStringLiteral("40") << true << QStringLiteral("98765")
                                                  << QStringLiteral("987") << true;
        // Nothing is selected, so the 40 leaves room for one character and 56 is cut to 5.
        QTest::newRow("room for one") << 0 << QStringLiteral("40") << false << QStringLiteral("56") << QStringLiteral("405") << true;
        QTest::newRow("letters") << 0 << QStringLiteral("40") << true << QStringLiteral("Block 12") << QStringLiteral("40") << false;
        // Three characters fit without a cut, so the x is still there when the text is checked.
        // The whole insertion is then refused, digits included.
        QTest::newRow("letters after cut") << 0 << QString() << false << QStringLiteral("12x") << QString() << false;
        // The cut comes before the check: 123abc is reduced to 123, which passes.
        QTest::newRow("cut drops letters") << 0 << QString() << false << QStringLiteral("123abc") << QStringLiteral("123") << true;
        QTest::newRow("minus") << 0 << QString() << false << QStringLiteral("-25") << QString() << false;
        // Refused as a whole for the decimal digit; it is not shortened to "2.".
        QTest::newRow("decimal digit") << 0 << QString() << false << QStringLiteral("2.5") << QString() << false;
        QTest::newRow("two decimals allowed") << 2 << QString() << false << QStringLiteral("2.5") << QStringLiteral("2.5") << true;
        // Room for one character leaves just the separator, and the field already has one.
        QTest::newRow("second separator") << 2 << QStringLiteral("1.") << false << QStringLiteral(".5") << QStringLiteral("1.") << false;
        // Inserting nothing counts as accepted and changes nothing.
        QTest::newRow("empty") << 0 << QStringLiteral("7") << false << QString() << QStringLiteral("7") << true;
    }
    void insertionHeldToTypingRules()
    {
        QFETCH(int, places);
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(bool, accepted);
        Fixture f(esFloat, places);
        f.edit->setMaxLength(3);
        f.enter();
        f.edit->setText(start);
        if (selectAll)
            f.edit->selectAll();
        else
            f.edit->setCursorPosition(int(start.size()));
        QCOMPARE(f.edit->insertChecked(pasted), accepted);
        QCOMPARE(f.edit->text(), expected);
    }

    // A character refused for the length limit says why; one refused for what it is stays silent,
    // as the field's other refusals do.
    void lengthRefusalSaysWhy_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");  // -1: all selected
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("refusals");
        // Three digits fit and the fourth is refused, which makes one signal.
        QTest::newRow("fourth digit")
            << QString() << 0 << QStringLiteral("2500") << QStringLiteral("250") << 1;
        // Every refused key reports on its own, so two keys give two signals.
        QTest::newRow("two too many")
            << QStringLiteral("999") << 3 << QStringLiteral("12") << QStringLiteral("999") << 2;
        QTest::newRow("digit before a full text")
            << QStringLiteral("250") << 0 << QStringLiteral("1") << QStringLiteral("250") << 1;
        QTest::newRow("over a selection fits")
            << QStringLiteral("250") << -1 << QStringLiteral("7") << QStringLiteral("7") << 0;
        // The field is full, but the letter would be refused in any case, so no length message is
        // sent.
        QTest::newRow("letter at the limit is no length refusal")
            << QStringLiteral("250") << 3 << QStringLiteral("a") << QStringLiteral("250") << 0;
        QTest::newRow("within the limit")
            << QString() << 0 << QStringLiteral("42") << QStringLiteral("42") << 0;
    }
    void lengthRefusalSaysWhy()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        QFETCH(int, refusals);
        Fixture f(esFloat, 0);
        f.edit->setMaxLength(3);
        f.edit->setLengthRefusal(QStringLiteral("At most 999"));
        f.enter();
        f.edit->setText(start);
        if (caret < 0)
            f.edit->selectAll();
        else
            f.edit->setCursorPosition(caret);
        // Created after the field has been filled, so it counts signals from the typed keys only.
        QSignalSpy refused(f.edit, &TExtendEdit::refused);
        typeText(f.edit, keys);
        QCOMPARE(f.edit->text(), result);
        QCOMPARE(refused.size(), refusals);
        for (const QList<QVariant>& signal : refused)
            QCOMPARE(signal.at(0).toString(), QStringLiteral("At most 999"));
    }

    // A field that rounds typed decimals takes either mark as the user's separator and decimals
    // past its places, counts only the whole part against its length, and rounds on leaving.
    void roundsTypedDecimals_data()
    {
        addLocaleColumn();
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");  // while the field has the focus
        QTest::addColumn<QString>("shown");  // once it is left
        bothLocales([](const QByteArray& l) {
            const QString name = QLocale().name();
            auto row = [&](const char* what, const char* keys, const QString& typed, const char* shown) {
                QTest::newRow(l + what)
                    << name << QString::fromLatin1(keys) << typed << QString::fromLatin1(shown);
            };
            // The keys are the same in both locales while the expected text goes through loc(): a
            // point typed under de_DE has to appear as a comma.
            row("point half up", "2.5", loc("2.5"), "3");
            row("comma half up", "2,5", loc("2.5"), "3");
            row("below a half", "12.49", loc("12.49"), "12");
            row("half of one", "0.5", loc("0.5"), "1");
            row("separator first", ",6", loc(".6"), "1");
            // 999.5 would round to 1000, four digits in a field limited to three. The 5 is
            // therefore refused while typing, and "999." is left as 999.
            row("rounding past three digits refused", "999.5", loc("999."), "999");
            // The comma is refused as a second separator, but the 3 after it still goes in: 1.23,
            // which rounds to 1.
            row("second mark refused", "1.2,3", loc("1.23"), "1");
            // The 4 would be a fourth whole digit and is refused. The separator and the 5 are
            // still taken although the text grows to five characters, and 123.5 rounds to 124.
            row("fourth whole digit refused", "1234.5", loc("123.5"), "124");
            // Ten decimals are typed and the tenth is refused.
            row("nine decimals at most", "1.1234567899", loc("1.123456789"), "1");
            row("letters refused", "1a.b5", loc("1.5"), "2");
        });
    }
    void roundsTypedDecimals()
    {
        pinLocale();
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f(esFloat, 0);
        f.edit->setMaxLength(3);
        // In this mode the maximum length of 3 limits the whole digits and not the characters of
        // the text.
        f.edit->setRoundsTypedDecimals(true);
        f.enter();
        f.edit->setText(QString());
        typeText(f.edit, keys);
        QCOMPARE(f.edit->text(), typed);
        f.leave();
        QCOMPARE(f.edit->text(), shown);
        QCOMPARE(f.edit->value(), shown.toDouble());
    }

    // Pasted, the same texts take the same way in.
    void roundsPastedDecimals_data()
    {
        addLocaleColumn();
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        bothLocales([](const QByteArray& l) {
            const QString name = QLocale().name();
            auto row = [&](const char* what, const char* pasted, const QString& typed, const char* shown) {
                QTest::newRow(l + what)
                    << name << QString::fromLatin1(pasted) << typed << QString::fromLatin1(shown);
            };
            row("point", "2.5", loc("2.5"), "3");
            row("comma", "2,5", loc("2.5"), "3");
            // Only the whole part is cut, from 12345 to 123. In the next row 12.49 has five
            // characters but two whole digits, so it goes in complete.
            row("whole part cut", "12345", QStringLiteral("123"), "123");
            row("decimals kept past the length", "12.49", loc("12.49"), "12");
            // Typing the same text drops just the second mark, while a paste is refused as a
            // whole. The field stays empty and shows 0 once it is left.
            row("two marks refused", "1.2,3", QString(), "0");
            row("minus refused", "-2.5", QString(), "0");
        });
    }
    void roundsPastedDecimals()
    {
        pinLocale();
        QFETCH(QString, pasted);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f(esFloat, 0);
        f.edit->setMaxLength(3);
        f.edit->setRoundsTypedDecimals(true);
        f.enter();
        f.edit->setText(QString());
        f.edit->insertChecked(pasted);
        QCOMPARE(f.edit->text(), typed);
        f.leave();
        QCOMPARE(f.edit->text(), shown);
    }

    // A read-only field (the rates of Tray Results) keeps its text whatever way an edit comes.
    void readOnlyKeepsItsText_data()
    {
        QTest::addColumn<QString>("way");
        // Each name is compared with the branches in the test body; "menu" is the one that falls
        // through to the last else.
        for (const char* way : {"digit", "separator", "backspace", "delete", "ctrl+v", "shift+insert",
                                "ctrl+x", "checked insert", "drop", "middle button", "menu"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void readOnlyKeepsItsText()
    {
        QFETCH(QString, way);
        Fixture f(esFloat, 0);
        f.edit->setRoundsTypedDecimals(true);
        f.edit->setValue(39);
        // Set after the value, so the 39 is in place before the field is locked.
        f.edit->setReadOnly(true);
        f.enter();
        QCOMPARE(f.edit->selectedText(), QStringLiteral("39"));  // still selected on entry, to copy
        // Drops the selection and puts the caret in front of the 39, so in an editable field a
        // typed 9 would give 939 and Delete would leave 9.
        f.edit->setCursorPosition(0);
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        // A middle click pastes from the separate mouse selection on platforms that have one, so
        // that has to be filled as well.
        QGuiApplication::clipboard()->setText(QStringLiteral("9"), QClipboard::Selection);
        if (way == QLatin1String("digit")) {
            QTest::keyClick(f.edit, Qt::Key_9);
        } else if (way == QLatin1String("separator")) {
            QTest::keyClick(f.edit, ',');
        } else if (way == QLatin1String("backspace")) {
            // At position 0 Backspace would do nothing even in an editable field, so the caret is
            // moved to the end first.
            f.edit->end(false);
            QTest::keyClick(f.edit, Qt::Key_Backspace);
        } else if (way == QLatin1String("delete")) {
            QTest::keyClick(f.edit, Qt::Key_Delete);
        } else if (way == QLatin1String("ctrl+v")) {
            QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("shift+insert")) {
            QTest::keyClick(f.edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == QLatin1String("ctrl+x")) {
            // Cutting needs a selection; without one the text would stay in any field and the
            // check would prove nothing.
            f.edit->selectAll();
            QTest::keyClick(f.edit, Qt::Key_X, Qt::ControlModifier);
        } else if (way == QLatin1String("checked insert")) {
            QVERIFY(!f.edit->insertChecked(QStringLiteral("9")));
        } else if (way == QLatin1String("drop")) {
            QMimeData data;
            data.setText(QStringLiteral("9"));
            // The drop is built by hand and delivered straight to the field, without the drag
            // events that come before it in real use.
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.edit, &drop);
        } else if (way == QLatin1String("middle button")) {
            QTest::mouseClick(f.edit, Qt::MiddleButton, {}, QPoint(2, f.edit->height() / 2));
        } else {
            // With text selected, an editable field would offer cutting and deleting, so finding
            // them disabled means something.
            f.edit->selectAll();
            // The caller owns the menu, hence the unique_ptr.
            std::unique_ptr<QMenu> menu(f.edit->createFieldMenu());
            for (QAction* action : menu->actions()) {
                // Copying and selecting change nothing and may stay enabled. The ampersand that
                // marks the keyboard letter is removed before the comparison, and only the start
                // is compared so that anything after the name is ignored.
                if (action->isSeparator()
                    || action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Copy"))
                    || action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Select All")))
                    continue;
                QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
            }
        }
        QCOMPARE(f.edit->text(), QStringLiteral("39"));
        QCOMPARE(f.edit->value(), 39.0);
        f.leave();
        QCOMPARE(f.edit->text(), QStringLiteral("39"));
    }

    // It is there to be read: Ctrl+C copies what it shows.
    void readOnlyCopies()
    {
        Fixture f(esFloat, 0);
        f.edit->setValue(39);
        f.edit->setReadOnly(true);
        f.enter();
        // Emptied first, so a 39 left by something else cannot make the test pass.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("39"));
    }

    // The program's own texts are never cut: a value from a file keeps every digit.
    void programTextNotCut()
    {
        Fixture f(esFloat, 0);
        f.edit->setMaxLength(3);
        // A plain QLineEdit cuts texts set by the program to its maximum length as well. Here all
        // five digits must appear despite the limit of 3.
        f.edit->setValue(12345);
        QCOMPARE(f.edit->text(), QStringLiteral("12345"));
    }

    // The menu names no shortcut the field refuses, and its Paste is checked.
    void contextMenuOffersNoRefusedShortcut()
    {
        Fixture f(esFloat, 0);
        f.edit->setMaxLength(3);
        f.enter();
        f.edit->setText(QString());
        std::unique_ptr<QMenu> menu(f.edit->createFieldMenu());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Qt writes a menu entry's shortcut behind a tab character, so an entry without a tab
            // names none.
            QVERIFY2(!action->text().contains(QLatin1Char('\t')), qPrintable(action->text()));
            // Found by object name, because the visible label depends on the language.
            if (action->objectName() == QLatin1String("edit-paste"))
                paste = action;
        }
        QVERIFY(paste);
        QGuiApplication::clipboard()->setText(QStringLiteral("12345"));
        // Goes through the same cut as insertChecked(): 12345 becomes 123.
        paste->trigger();
        QCOMPARE(f.edit->text(), QStringLiteral("123"));
        QGuiApplication::clipboard()->setText(QStringLiteral("Block 12"));
        f.edit->selectAll();
        // The selection leaves room for three characters, and those are letters. The insertion is
        // refused and the selected 123 is kept.
        paste->trigger();
        QCOMPARE(f.edit->text(), QStringLiteral("123"));
    }

    // A window that becomes active again gives the field back its focus: neither that nor the
    // window losing its activation counts as entering or leaving the field.
    void windowActivationKeepsTextAndCaret()
    {
        Fixture f(esFloat, 0);
        f.enter();
        // Leaving the field would turn "7." into "7", so this text shows at once if the field is
        // rewritten when it should not be.
        f.edit->setText(QStringLiteral("7."));
        f.edit->setCursorPosition(2);
        // The focus events are sent by hand with the window reason; the field keeps the real
        // focus, and leave() further down is a true focus change.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(f.edit, &out);
        QCOMPARE(f.edit->text(), QStringLiteral("7."));
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(f.edit, &in);
        QCOMPARE(f.edit->text(), QStringLiteral("7."));
        // Entering the field selects everything, so an empty selection and a caret still at 2 show
        // that this was not taken for entering.
        QVERIFY(!f.edit->hasSelectedText());
        QCOMPARE(f.edit->cursorPosition(), 2);
        f.leave();
        QCOMPARE(f.edit->text(), QStringLiteral("7"));   // leaving the field still rewrites
    }

    void rangeKeepsMinimumAtMostMaximum_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("maxFirst");
        QTest::addColumn<double>("expectedMin");
        QTest::addColumn<double>("expectedMax");
        // The maximum wins in both orders. Here the minimum is 10 when the maximum is set to 5,
        // and the minimum is pulled down to 5. In the next row the maximum is 10 already, and a
        // minimum of 20 is cut to 10.
        QTest::newRow("max below min") << 10.0 << 5.0 << false << 5.0 << 5.0;
        QTest::newRow("min above max") << 20.0 << 10.0 << true << 10.0 << 10.0;
        QTest::newRow("ordinary") << -100.0 << 100.0 << true << -100.0 << 100.0;
    }
    void rangeKeepsMinimumAtMostMaximum()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, maxFirst);
        QFETCH(double, expectedMin);
        QFETCH(double, expectedMax);
        TExtendEdit edit;
        if (maxFirst) {
            edit.Range().setMaxValue(max);
            edit.Range().setMinValue(min);
        } else {
            edit.Range().setMinValue(min);
            edit.Range().setMaxValue(max);
        }
        QCOMPARE(edit.Range().minValue(), expectedMin);
        QCOMPARE(edit.Range().maxValue(), expectedMax);
    }

    void enforcedRangeClampsTypingAfterWarning()
    {
        Fixture f(esFloat, 0);
        WarningProbe probe(f.edit);
        f.edit->Range().setMinValue(0);
        f.edit->Range().setMaxValue(100);
        // Switched on last, so no half-set range is enforced while the bounds are being written.
        f.edit->Range().setEnforce(true);
        f.enter();
        f.edit->selectAll();
        // The range is checked after every key. 1 and 15 are within 0 to 100, so the single
        // warning comes with the 0 that makes 150.
        QTest::keyClicks(f.edit, QStringLiteral("150"));
        QCOMPARE(f.edit->text(), QStringLiteral("100"));
        QCOMPARE(probe.texts, QStringList{QStringLiteral("Value out of range")});
        QCOMPARE(probe.shownDuringWarning, QStringList{QStringLiteral("150")});   // warned, then clamped
        // The clamped 100 lies within the range, so the out-of-range flag is clear again.
        QVERIFY(!f.edit->OORError());
    }

    void enforcedRangeClampsProgramWriteBeforeWarning()
    {
        Fixture f(esFloat, 0);
        WarningProbe probe(f.edit);
        f.edit->Range().setMinValue(0);
        f.edit->Range().setMaxValue(100);
        f.edit->Range().setEnforce(true);
        // Program writes go the other way round from typing: -3 is replaced by 0 first, and the
        // warning then appears over the corrected text.
        f.edit->setValue(-3);
        QCOMPARE(f.edit->text(), QStringLiteral("0"));
        QCOMPARE(probe.shownDuringWarning, QStringList{QStringLiteral("0")});   // clamped, then warned
    }

    void enforcedRangeSwitchedOnClampsAtOnce()
    {
        ScriptedDialogs dialogs;
        TExtendEdit edit;
        edit.setEditStyle(esFloat);
        edit.setValue(250);
        // Narrowing the range below the current 250 does not warn by itself; the check on the next
        // line relies on enforcement still being off.
        edit.Range().setMaxValue(100);
        QVERIFY(dialogs.warnings.isEmpty());
        edit.Range().setEnforce(true);
        QCOMPARE(edit.text(), QStringLiteral("100"));
        QCOMPARE(dialogs.warnings, QStringList{QStringLiteral("Value out of range")});
    }

    void unenforcedRangeOnlyFlags()
    {
        ScriptedDialogs dialogs;
        Fixture f(esFloat, 0);
        f.edit->Range().setMinValue(-100);
        f.edit->Range().setMaxValue(100);
        f.enter();
        f.edit->selectAll();
        // Without enforcement the 150 stays in the field and is only marked as out of range.
        QTest::keyClicks(f.edit, QStringLiteral("150"));
        QCOMPARE(f.edit->text(), QStringLiteral("150"));
        QVERIFY(f.edit->OORError());
        f.edit->setOORError(false);   // lasts only until the next validation
        // Leaving validates again and finds 150 still above 100, so the flag cleared by hand comes
        // back.
        f.leave();
        QVERIFY(f.edit->OORError());
        QVERIFY(dialogs.asked.isEmpty());
    }

    // A bound the field cannot show (more decimals than it has) must not be clamped to without end.
    void unshowableBoundEnds_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // 10.5 would be shown as 11, which is above the bound again. The field has to settle on
        // 10, the largest whole number within the range.
        QTest::newRow("upper 10.5") << int(esFloat) << 0.0 << 10.5 << QStringLiteral("11") << QStringLiteral("10");
        // 0.4 would be shown as 0 and lie below the bound, so the next whole number up is taken.
        QTest::newRow("lower 0.4") << int(esFloat) << 0.4 << 10.0 << QStringLiteral("0") << QStringLiteral("1");
        // The integer style would cut -10.5 to -10, above the maximum, so the clamp goes on to
        // -11.
        QTest::newRow("integer upper -10.5") << int(esInteger) << -20.0 << -10.5 << QStringLiteral("5")
                                             << QStringLiteral("-11");
        // The bound is 10.5 percent, which would be shown as 11%; 10% is the nearest that fits.
        QTest::newRow("percentage 0.105") << int(esPercentage) << 0.0 << 0.105 << QStringLiteral("11")
                                          << QStringLiteral("10");
        // No whole number lies between 0.2 and 0.4. The empty expected text marks that no result
        // is fixed; the test only asks that the warnings end.
        QTest::newRow("nothing showable") << int(esFloat) << 0.2 << 0.4 << QStringLiteral("5") << QString();
    }
    void unshowableBoundEnds()
    {
        QFETCH(int, style);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        ScriptedDialogs dialogs;
        Fixture f(TEditType(style), 0);
        // The maximum goes first because a minimum above the current maximum would be cut down to
        // it.
        f.edit->Range().setMaxValue(max);
        f.edit->Range().setMinValue(min);
        f.edit->Range().setEnforce(true);
        // Switching on enforcement can already warn about the starting text, and such a warning
        // must not be counted with those from typing.
        dialogs.warnings.clear();
        f.enter();
        f.edit->selectAll();
        QTest::keyClicks(f.edit, typed);
        f.leave();
        QVERIFY(dialogs.warnings.size() <= 2);
        if (!text.isEmpty()) {
            // The field has been left and a percentage shows its sign, so that is removed before
            // comparing with the plain number.
            QCOMPARE(f.edit->text().remove(QLatin1Char('%')), text);
            // Checks the aim itself: the text the field settled on reads back as a value within
            // the bounds.
            QVERIFY(f.edit->value() >= min && f.edit->value() <= max);
            QCOMPARE(dialogs.warnings.size(), 1);
        }
    }

    void alertColourFollowsValue()
    {
        Fixture f(esFloat, 0);
        const QColor normal = f.edit->Range().color();
        QCOMPARE(normal, f.edit->palette().color(QPalette::Base));
        f.edit->Range().setMinValue(-100);
        f.edit->Range().setMaxValue(100);
        f.edit->Alert().setColor(Qt::red);
        // Out of range, but the alert is still inactive, so the background has to keep its normal
        // colour.
        f.edit->setValue(150);
        QCOMPARE(f.edit->palette().color(QPalette::Base), normal);   // alert not active yet
        // Activating the alert recolours at once, without a new value being written.
        f.edit->Alert().setActive(true);
        QCOMPARE(f.edit->palette().color(QPalette::Base), QColor(Qt::red));
        QVERIFY(f.edit->OORError());
        // What the user sees: the field's face is red, not only its palette.
        const QImage face = f.edit->grab().toImage();
        int red = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                red += QColor(face.pixel(x, y)) == QColor(Qt::red);
        }
        QVERIFY2(red > face.width() * face.height() / 2, qPrintable(QString::number(red)));
        f.edit->setValue(50);
        QCOMPARE(f.edit->palette().color(QPalette::Base), normal);
        QVERIFY(!f.edit->OORError());
        // The range holds the normal background colour, and a change to it shows immediately
        // because 50 is within bounds.
        f.edit->Range().setColor(Qt::yellow);
        QCOMPARE(f.edit->palette().color(QPalette::Base), QColor(Qt::yellow));
        f.edit->setEditStyle(esGeneral);   // a general field never shows the alert colour
        f.edit->setText(QStringLiteral("500"));
        QCOMPARE(f.edit->palette().color(QPalette::Base), QColor(Qt::yellow));
    }

    // Listeners of textChanged hear of the typed text before the field clamps it.
    void listenersHearChangeBeforeValidation()
    {
        ScriptedDialogs dialogs;
        Fixture f(esFloat, 0);
        f.edit->Range().setMaxValue(100);
        f.edit->Range().setEnforce(true);
        QStringList heard;
        QObject::connect(f.edit, &QLineEdit::textChanged, f.edit, [&](const QString& t) { heard << t; });
        f.enter();
        f.edit->selectAll();
        QTest::keyClicks(f.edit, QStringLiteral("150"));
        // One entry per key, and then the clamped text. The 150 comes before the 100, so a
        // listener can briefly see a value outside the enforced range.
        QCOMPARE(heard, (QStringList{QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("150"),
                                     QStringLiteral("100")}));
    }
};

QTEST_MAIN(TestTextEdit)
#include "tst_textedit.moc"

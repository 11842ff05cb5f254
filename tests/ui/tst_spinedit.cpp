// Tests of the whole-number spin edit: reading, typing, stepping, clamping on leaving, change signals.
#include "SpinEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The spin edit alone in a small window, with a second field to move the focus to.
struct Fixture {
    // The window is held by value and is the parent of both fields, so destroying the fixture
    // deletes them too. The two pointers below own nothing and must not be deleted.
    QWidget window;
    SpinEdit* spin;
    QLineEdit* other;

    // Limits are set before the value, so a start value outside them is clamped on the way in:
    // Fixture(5, 12, 0) starts at 5. Equal limits of 0 and 0 mean no limits, which is why
    // Fixture(0, 0, 170) can hold 170.
    Fixture(int min, int max, int start)
    {
        auto* layout = new QVBoxLayout(&window);
        spin = new SpinEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        spin->setLimits(min, max);
        spin->setValue(start);
        window.show();
        window.activateWindow();
        // Focus begins in the other field, so that enter() is a real focus change into the spin
        // edit and leave() a real one out of it.
        other->setFocus(Qt::OtherFocusReason);
        // Focus events reach the fields only while their window is active. A timeout just warns,
        // and the test goes on to show the effect in its own checks.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
    }
    // The line edit is the spin edit's inner child and is looked up on each call. Callers use the
    // result without a null check, so the spin edit must keep having such a child.
    QLineEdit* line() const { return spin->findChild<QLineEdit*>(); }
    void enter() { spin->setFocus(Qt::TabFocusReason); }
    void leave() { other->setFocus(Qt::TabFocusReason); }
    // Writes straight into the inner line edit without going through key presses, so a test can
    // start from texts such as an empty one or 15 with limits 5 to 12. Install a signal spy after
    // this call, or the write may be counted as well.
    void setText(const QString& text) { line()->setText(text); }
};

}  // namespace

// Qt Test runs each function once per row of the function with the same name plus _data, and runs
// init() before every row. Rows therefore share no widgets; the default locale and the clipboard
// are what outlives one.
class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    // Some rows switch the default locale to German, so it is put back before each row; otherwise
    // the result of a later test would depend on the order of the tests.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void readsTextAsWholeNumber_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << 5 << 12 << QStringLiteral("7") << 7;
        QTest::newRow("plus sign") << 0 << 0 << QStringLiteral("+7") << 7;
        QTest::newRow("minus sign") << 0 << 0 << QStringLiteral("-3") << -3;
        // Reading does not clamp: 15 stays 15 although the upper limit is 12. Clamping belongs to
        // leaving the field, stepping and setValue().
        QTest::newRow("outside limits stands") << 5 << 12 << QStringLiteral("15") << 15;
        QTest::newRow("empty reads lower limit") << 5 << 12 << QString() << 5;
        QTest::newRow("empty without limits") << 0 << 0 << QString() << 0;
        // A text that is no whole number reads as the lower limit, not as its leading digits: 7.5
        // gives 5, not 7. The sign alone and the number too large for an int below take the same
        // fallback, the last giving 0 because no limits are set.
        QTest::newRow("decimal") << 5 << 12 << QStringLiteral("7.5") << 5;
        QTest::newRow("sign alone") << 5 << 12 << QStringLiteral("-") << 5;
        QTest::newRow("too large for int") << 0 << 0 << QStringLiteral("99999999999") << 0;
    }
    void readsTextAsWholeNumber()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, text);
        QFETCH(int, value);
        // No window and no focus are needed here, so nothing but the reading itself can alter the
        // value.
        SpinEdit spin;
        spin.setLimits(min, max);
        spin.findChild<QLineEdit*>()->setText(text);
        QCOMPARE(spin.value(), value);
    }

    // Each accepted keystroke changes the text and signals; refused ones change nothing.
    void typing_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // The number of accepted keys, since each one signals once: typing 152.5 is five keys with
        // the point refused, which leaves 1525 and four signals.
        QTest::addColumn<int>("emitted");
        for (const char* name : {"en_US", "de_DE"}) {
            const QString l = QString::fromLatin1(name);
            // A point for en_US and a comma for de_DE. The point and comma rows also run in both
            // locales, so each character is tried as decimal separator and as group separator.
            const QString sep = QLocale(l).decimalPoint();
            const QByteArray tag = QByteArray(name) + ' ';
            QTest::newRow(tag + "digits") << l << QStringLiteral("150") << QStringLiteral("150") << 3;
            // The lone minus sign has to be accepted as a step on the way to -1, and it signals
            // too, hence two signals.
            QTest::newRow(tag + "sign first") << l << QStringLiteral("-1") << QStringLiteral("-1") << 2;
            // A text that would show one number and read as another is refused key by key.
            QTest::newRow(tag + "second sign refused")
                << l << QStringLiteral("+-1") << QStringLiteral("+1") << 2;
            QTest::newRow(tag + "sign after a digit refused")
                << l << QStringLiteral("15-") << QStringLiteral("15") << 2;
            QTest::newRow(tag + "own separator refused")
                << l << QStringLiteral("152") + sep + QStringLiteral("5") << QStringLiteral("1525") << 4;
            QTest::newRow(tag + "point refused")
                << l << QStringLiteral("152.5") << QStringLiteral("1525") << 4;
            QTest::newRow(tag + "comma refused")
                << l << QStringLiteral("152,5") << QStringLiteral("1525") << 4;
            // Nine nines fit into an int, whose maximum is 2147483647. A tenth would make
            // 9999999999, so the last two of the eleven keys are refused.
            QTest::newRow(tag + "past an int refused")
                << l << QStringLiteral("99999999999") << QStringLiteral("999999999") << 9;
            QTest::newRow(tag + "letters and blanks refused") << l << QStringLiteral("1a %2") << QStringLiteral("12")
                                                              << 2;
        }
    }
    void typing()
    {
        QFETCH(QString, locale);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, emitted);
        // The locale must be set before the fixture is built, because widgets take the default
        // locale when they are created.
        QLocale::setDefault(QLocale(locale));
        Fixture f(0, 0, 0);
        f.enter();
        // Removes the starting 0 before the spy exists, so the typed keys meet an empty field and
        // only their own signals are counted.
        f.setText(QString());
        QSignalSpy changed(f.spin, &SpinEdit::changed);
        QTest::keyClicks(f.spin, keys);
        QCOMPARE(f.line()->text(), text);
        QCOMPARE(changed.size(), emitted);
        QCOMPARE(f.spin->value(), text.toInt());  // what is shown is what is read
    }

    void enterAndBackspace()
    {
        Fixture f(5, 12, 12);
        f.enter();
        // Puts the cursor behind the 2 and drops any selection made on entering, so that Backspace
        // removes one digit and not the whole text.
        f.line()->setCursorPosition(2);
        QSignalSpy changed(f.spin, &SpinEdit::changed);
        QTest::keyClick(f.spin, Qt::Key_Return);
        QCOMPARE(f.line()->text(), QStringLiteral("12"));
        QCOMPARE(changed.size(), 0);
        QTest::keyClick(f.spin, Qt::Key_Backspace);
        // The remaining 1 is below the lower limit of 5 and still stands, because the field has
        // not been left.
        QCOMPARE(f.line()->text(), QStringLiteral("1"));
        QCOMPARE(changed.size(), 1);
    }

    // While typing any whole number stands; leaving brings it to the nearer limit.
    void clampsOnlyOnLeaving_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("above") << 5 << 12 << QStringLiteral("15") << QStringLiteral("12");
        QTest::newRow("below") << 5 << 12 << QStringLiteral("3") << QStringLiteral("5");
        QTest::newRow("negative") << 5 << 12 << QStringLiteral("-7") << QStringLiteral("5");
        QTest::newRow("inside") << 5 << 12 << QStringLiteral("10") << QStringLiteral("10");
        // An empty field is not filled in on leaving, even though value() reads it as the lower
        // limit 5.
        QTest::newRow("empty stays empty") << 5 << 12 << QString() << QString();
        QTest::newRow("no limits") << 0 << 0 << QStringLiteral("-250") << QStringLiteral("-250");
    }
    void clampsOnlyOnLeaving()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, typed);
        QFETCH(QString, afterLeaving);
        Fixture f(min, max, 8);
        f.enter();
        f.spin->selectAll();
        QTest::keyClick(f.spin, Qt::Key_Backspace);
        QTest::keyClicks(f.spin, typed);
        // Checked before the focus moves: 15 must still be on screen here and turn into 12 only
        // through leave().
        QCOMPARE(f.line()->text(), typed);
        // Created after the typing, so it counts only what leaving does: one signal if the text is
        // rewritten, none if it stands.
        QSignalSpy changed(f.spin, &SpinEdit::changed);
        f.leave();
        QCOMPARE(f.line()->text(), afterLeaving);
        QCOMPARE(changed.size(), typed == afterLeaving ? 0 : 1);
    }

    void typingOneThenZeroSignalsTwice()
    {
        Fixture f(5, 12, 12);
        QList<int> seen;
        // The value is read inside the signal, which proves that it is already up to date when the
        // signal arrives.
        QObject::connect(f.spin, &SpinEdit::changed, f.spin, [&] { seen << f.spin->value(); });
        f.enter();
        f.spin->selectAll();
        QTest::keyClicks(f.spin, QStringLiteral("10"));
        // The first key replaces the selected 12 in a single change. A separate signal for the
        // emptied field would add a 5, the value an empty text reads as, before the 1.
        QCOMPARE(seen, (QList<int>{1, 10}));
    }

    void steps_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("emitted");
        QTest::newRow("up") << 5 << 12 << QStringLiteral("11") << int(Qt::Key_Up) << QStringLiteral("12") << 1;
        // A step that cannot move leaves the text alone and must not signal.
        QTest::newRow("up at maximum") << 5 << 12 << QStringLiteral("12") << int(Qt::Key_Up) << QStringLiteral("12") << 0;
        QTest::newRow("down at minimum") << 5 << 12 << QStringLiteral("5") << int(Qt::Key_Down) << QStringLiteral("5")
                                         << 0;
        // A typed count outside the limits steps from the nearer limit.
        QTest::newRow("down from typed 15") << 5 << 12 << QStringLiteral("15") << int(Qt::Key_Down)
                                            << QStringLiteral("11") << 1;
        // 15 is first brought to 12, where no step up is left. The text still changed from 15 to
        // 12, so one signal is due.
        QTest::newRow("up from typed 15") << 5 << 12 << QStringLiteral("15") << int(Qt::Key_Up)
                                          << QStringLiteral("12") << 1;
        // 3 is brought to 5 and cannot go lower, while a step up from 3 goes on from 5 to 6.
        QTest::newRow("down from typed 3") << 5 << 12 << QStringLiteral("3") << int(Qt::Key_Down)
                                           << QStringLiteral("5") << 1;
        QTest::newRow("up from typed 3") << 5 << 12 << QStringLiteral("3") << int(Qt::Key_Up)
                                         << QStringLiteral("6") << 1;
        // Empty counts as the lower limit 5, so one step up gives 6.
        QTest::newRow("up from empty") << 5 << 12 << QString() << int(Qt::Key_Up) << QStringLiteral("6") << 1;
        QTest::newRow("down without limits") << 0 << 0 << QStringLiteral("0") << int(Qt::Key_Down)
                                             << QStringLiteral("-1") << 1;
        QTest::newRow("up from plus sign") << 0 << 0 << QStringLiteral("+7") << int(Qt::Key_Up) << QStringLiteral("8") << 1;
        // Adding one here would overflow an int, so the step has to stop without wrapping to a
        // negative number.
        QTest::newRow("up at int maximum") << 0 << 0 << QStringLiteral("2147483647") << int(Qt::Key_Up)
                                           << QStringLiteral("2147483647") << 0;
        QTest::newRow("page up does nothing") << 0 << 0 << QStringLiteral("7") << int(Qt::Key_PageUp)
                                              << QStringLiteral("7") << 0;
    }
    void steps()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, emitted);
        // The 0 is only a placeholder, clamped to 5 in the rows with limits; setText() then puts
        // the row's own start text in place before the spy is installed.
        Fixture f(min, max, 0);
        f.enter();
        f.setText(start);
        QSignalSpy changed(f.spin, &SpinEdit::changed);
        QTest::keyClick(f.spin, Qt::Key(key));
        QCOMPARE(f.line()->text(), text);
        QCOMPARE(changed.size(), emitted);
    }

    void upButtonSteps()
    {
        Fixture f(5, 12, 10);
        QStyleOptionSpinBox option;
        // Takes over the widget's size and state, so the style computes the button's place for the
        // spin edit as it is shown and the click hits it under whichever style is running.
        option.initFrom(f.spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                             | QStyle::SC_SpinBoxEditField;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect up = f.spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, f.spin);
        QSignalSpy changed(f.spin, &SpinEdit::changed);
        QTest::mouseClick(f.spin, Qt::LeftButton, {}, up.center());
        QTest::mouseClick(f.spin, Qt::LeftButton, {}, up.center());
        QTest::mouseClick(f.spin, Qt::LeftButton, {}, up.center());
        QCOMPARE(f.spin->value(), 12);
        // Three clicks from 10 go to 11, then 12, then nowhere, so only two of them signal.
        QCOMPARE(changed.size(), 2);
    }

    void programWrites_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("emitted");
        QTest::newRow("different") << 0 << 0 << QStringLiteral("170") << 150 << QStringLiteral("150") << 1;
        QTest::newRow("same value") << 0 << 0 << QStringLiteral("170") << 170 << QStringLiteral("170") << 0;
        // The value reads as 5 before and after, yet the shown text changes from empty to 5, and
        // that is what signals.
        QTest::newRow("lower limit into empty field") << 5 << 12 << QString() << 5 << QStringLiteral("5") << 1;
        QTest::newRow("above limits") << 5 << 12 << QStringLiteral("8") << 20 << QStringLiteral("12") << 1;
        QTest::newRow("below limits") << 5 << 12 << QStringLiteral("8") << 3 << QStringLiteral("5") << 1;
        // 20 is clamped to 12 before the comparison, so nothing changes and no signal is sent.
        QTest::newRow("clamped to the same") << 5 << 12 << QStringLiteral("12") << 20 << QStringLiteral("12") << 0;
        QTest::newRow("no limits negative") << 0 << 0 << QStringLiteral("0") << -40 << QStringLiteral("-40") << 1;
    }
    void programWrites()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, start);
        QFETCH(int, written);
        QFETCH(QString, text);
        QFETCH(int, emitted);
        SpinEdit spin;
        spin.setLimits(min, max);
        spin.findChild<QLineEdit*>()->setText(start);
        QSignalSpy changed(&spin, &SpinEdit::changed);
        spin.setValue(written);
        QCOMPARE(spin.text(), text);
        QCOMPARE(changed.size(), emitted);
    }

    // Paste, drop and the middle button all insert through the edit: a text that is not a whole
    // number as the field reads it is refused whole, never left on screen reading as another value.
    void insertedTextHeldToWholeNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("inserted");
        // The text expected afterwards: either the inserted one, or the untouched 170 when the
        // insertion is refused.
        QTest::addColumn<QString>("text");
        for (const char* name : {"en_US", "de_DE"}) {
            for (const char* way : {"ctrl+v", "menu", "insert"}) {
                const QString l = QString::fromLatin1(name);
                const QString w = QString::fromLatin1(way);
                const QByteArray tag = QByteArray(name) + ' ' + way + ' ';
                QTest::newRow(tag + "whole") << l << w << QStringLiteral("152") << QStringLiteral("152");
                QTest::newRow(tag + "negative") << l << w << QStringLiteral("-20") << QStringLiteral("-20");
                QTest::newRow(tag + "point") << l << w << QStringLiteral("152.5") << QStringLiteral("170");
                QTest::newRow(tag + "comma") << l << w << QStringLiteral("152,5") << QStringLiteral("170");
                // The separator comes last with no digit after it, so even a text that a lenient
                // reader could take for 152 is refused.
                QTest::newRow(tag + "own separator")
                    << l << w << QStringLiteral("152") + QLocale(l).decimalPoint() << QStringLiteral("170");
                QTest::newRow(tag + "blank") << l << w << QStringLiteral("15 2") << QStringLiteral("170");
                // As a floating-point number this would be 1000; the field takes only a sign and
                // digits.
                QTest::newRow(tag + "exponent") << l << w << QStringLiteral("1e3") << QStringLiteral("170");
                QTest::newRow(tag + "past an int")
                    << l << w << QStringLiteral("99999999999") << QStringLiteral("170");
            }
        }
    }
    void insertedTextHeldToWholeNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, way);
        QFETCH(QString, inserted);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        Fixture f(0, 0, 170);
        f.enter();
        // With everything selected, an accepted text replaces 170 instead of joining it. A refused
        // one must leave the selected 170 in place and not delete it first.
        f.spin->selectAll();
        // Set for each way, though the direct insert does not read it.
        QGuiApplication::clipboard()->setText(inserted);
        if (way == QLatin1String("ctrl+v"))
            QTest::keyClick(f.spin, Qt::Key_V, Qt::ControlModifier);
        else if (way == QLatin1String("menu"))
            f.line()->paste();  // what the context menu's Paste runs
        else
            f.line()->insert(inserted);  // how a drop and the middle button arrive
        QCOMPARE(f.line()->text(), text);
        QCOMPARE(f.spin->value(), text.toInt());
        // Leaving must not alter the result either; with no limits set there is nothing to clamp
        // to.
        f.leave();
        QCOMPARE(f.spin->value(), text.toInt());
    }

    void pasteKeyWorks()
    {
        Fixture f(0, 0, 16);
        f.enter();
        f.spin->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("-20"));
        QTest::keyClick(f.spin, Qt::Key_V, Qt::ControlModifier);
        // The minus sign can be accepted only because the paste replaces the whole 16; a sign
        // behind a digit is refused.
        QCOMPARE(f.spin->value(), -20);
    }
};

// Supplies main() with the application object that the widgets and the clipboard need. The include
// after it brings in the generated code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"

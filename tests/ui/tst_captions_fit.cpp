// Every caption of every window fits its control in the face the layout is made for: the controls
// have fixed sizes, so a wider face, or a caption grown by an edit, cuts text off on screen.
#include "About.h"
#include "Controls.h"
#include "HelpWin.h"
#include "LayoutFont.h"
#include "MainWindowHarness.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QtTest>

namespace {

// Builds one entry of the failure list, naming the widget by its object name or, where it has
// none, by its class. The three-argument arg() fills all places in one pass, so a percent sign
// with a digit inside the caption is not taken for a placeholder.
QString describe(const QWidget* w, const QString& text, const QString& why)
{
    return QStringLiteral("%1 \"%2\" (%3)").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                          : w->objectName(),
                                                  text, why);
}

QString visibleText(QString text)
{
    // A mnemonic's ampersand takes no room; "&&" shows as one.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // The doubled ampersands are parked as \x01 before this line, or they would be removed with
    // the single ones. "Save && &Exit" becomes "Save \x01 &Exit", then "Save \x01 Exit", and at
    // last "Save & Exit".
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A label's plain text: each line as wide as the contents, all lines as high;
// a word-wrapped label as high as its text at its width.
void checkLabel(const QLabel* label, QStringList& cut)
{
    // Rich text is passed over, since plain font metrics would count its tags as letters. For
    // AutoText the same guess is made that QLabel makes when it picks the format.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    // contentsRect() leaves out the frame but not the label's own margin, so the margin comes off
    // each side here.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    const QString text = label->text();
    if (label->wordWrap()) {
        // The text is laid out at the room's width and may run past its bottom; the height
        // returned then shows how much is really needed.
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), text);
        if (needed.height() > room.height())
            cut << describe(label, text, QStringLiteral("needs %1 px high, has %2").arg(needed.height()).arg(room.height()));
        return;
    }
    // Empty lines are kept by split(), so a blank line in a caption still counts towards the
    // height below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int width = metrics.horizontalAdvance(visibleText(line));
        if (width > room.width())
            cut << describe(label, line, QStringLiteral("needs %1 px wide, has %2").arg(width).arg(room.width()));
    }
    // The first line needs the font's height and each further one a line spacing. With a height of
    // 13 and a spacing of 14, three lines need 13 + 2 * 14 = 41 px.
    const int height = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
    if (height > room.height())
        cut << describe(label, text, QStringLiteral("needs %1 px high, has %2").arg(height).arg(room.height()));
}

// A radio button's or check box's caption within the room the style leaves beside the indicator.
template <class Button>
void checkIndicatorButton(const Button* button, QStyle::SubElement contents, QStringList& cut)
{
    // The caller passes the sub-element because the style keeps separate ones for radio buttons
    // and check boxes; the measuring is the same for both.
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    // initFrom() takes over the rectangle, state and font metrics of the widget but not its
    // caption, which is therefore set by hand.
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    const int width = metrics.horizontalAdvance(visibleText(button->text()));
    if (width > room.width())
        cut << describe(button, button->text(), QStringLiteral("needs %1 px wide, has %2").arg(width).arg(room.width()));
    // The height is held against the whole button, as the indicator takes room only beside the
    // caption, not above or below it.
    if (metrics.height() > button->height())
        cut << describe(button, button->text(),
                        QStringLiteral("needs %1 px high, has %2").arg(metrics.height()).arg(button->height()));
}

void checkPushButton(const QPushButton* button, QStringList& cut)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The style's contents rectangle is what remains inside the bevel, so a caption can be cut
    // although it is narrower than the button itself.
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int width = button->fontMetrics().horizontalAdvance(visibleText(button->text()));
    if (width > room.width())
        cut << describe(button, button->text(), QStringLiteral("needs %1 px wide, has %2").arg(width).arg(room.width()));
}

// A group box's title within the box's width, clear of the frame's corners.
void checkGroupBox(const QGroupBox* box, QStringList& cut)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    // The style places the title from the option alone, and initFrom() fills in neither the text
    // nor the sub-controls, so both must be set before the rectangle is asked for.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int width = box->fontMetrics().horizontalAdvance(visibleText(box->title()));
    // right() is the last pixel inside the rectangle: in a box 100 wide the title may end at 99,
    // and 100 is already outside.
    if (width > label.width() || label.left() < 0 || label.right() >= box->width())
        cut << describe(box, box->title(),
                        QStringLiteral("title needs %1 px, box is %2 wide").arg(width).arg(box->width()));
}

// Every visible caption under root that does not fit.
QStringList cutCaptions(QWidget* root)
{
    QStringList cut;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Asks whether the widget would show if root were shown, so captions hidden on purpose,
        // such as a notice that does not apply, are not measured.
        if (!w->isVisibleTo(root))
            continue;
        // None of these classes derives from another in the chain, so the order of the casts does
        // not matter. Widgets of other kinds are not measured.
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label, cut);
        else if (auto* radio = qobject_cast<QRadioButton*>(w))
            checkIndicatorButton(radio, QStyle::SE_RadioButtonContents, cut);
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            checkIndicatorButton(check, QStyle::SE_CheckBoxContents, cut);
        else if (auto* push = qobject_cast<QPushButton*>(w))
            checkPushButton(push, cut);
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            checkGroupBox(box, cut);
    }
    return cut;
}

}  // namespace

// Qt Test runs the slots in the order declared, so a missing layout face is reported by name
// before the measurements that depend on it. A slot with a _data twin runs once for each row, and
// each run builds a fresh harness.
class TestCaptionsFit : public QObject {
    Q_OBJECT
private slots:
    void layoutFaceIsInstalled();
    void captionsFit_data();
    void captionsFit();
    void resultRowsApart_data();
    void resultRowsApart();
    void subscriptsClearOfTheirBrackets_data();
    void subscriptsClearOfTheirBrackets();
};

// The layout is made for the widths of Liberation Sans; without it fontconfig offers another face
// and captions are cut (scripts/setup installs fonts-liberation2).
void TestCaptionsFit::layoutFaceIsInstalled()
{
    MainWindowHarness h;
    // QFontInfo tells which face was really matched, whereas QFont::family() would only repeat the
    // one asked for.
    for (int pixels : {8, 11, 13, 19, 21})
        QCOMPARE(QFontInfo(layoutFont(pixels)).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(h.w->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
}

// The meaning of "page" depends on the window: the tab index for the main window, 1 for out of
// date in the tray results, the list row for the help. The about box and the splash do not use it.
void TestCaptionsFit::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("page");
    QTest::newRow("main window, Normal page") << QStringLiteral("main") << 0;
    QTest::newRow("main window, Comparison page") << QStringLiteral("main") << 1;
    QTest::newRow("tray results") << QStringLiteral("results") << 0;
    QTest::newRow("tray results, out of date") << QStringLiteral("results") << 1;
    QTest::newRow("about box") << QStringLiteral("about") << 0;
    QTest::newRow("splash") << QStringLiteral("splash") << 0;
    // Row names count topics from 1 but the value from 0, so "help, topic 1" selects list row 0.
    for (int topic = 0; topic < THelpWindow::TopicCount; ++topic)
        QTest::addRow("help, topic %d", topic + 1) << QStringLiteral("help") << topic;
}

void TestCaptionsFit::captionsFit()
{
    QFETCH(QString, window);
    QFETCH(int, page);
    MainWindowHarness h;
    QWidget* root = nullptr;
    if (window == QLatin1String("main")) {
        QVERIFY(h.showActive());
        control<QTabWidget>(h.w, "PageControl1")->setCurrentIndex(page);
        // Only the page in front is searched, so each row reports the captions of its own page.
        root = control<QTabWidget>(h.w, "PageControl1")->currentWidget();
    } else if (window == QLatin1String("results")) {
        root = h.results;
        h.results->setOutOfDate(page == 1);
    } else if (window == QLatin1String("about")) {
        root = h.app.AboutBox();
    } else if (window == QLatin1String("splash")) {
        root = h.app.SplashScreen();
    } else {
        THelpWindow* help = h.app.HelpWindow();
        help->show();
        // Setting the row in code sends no click, so the click handler is called by hand to bring
        // up the topic.
        help->ListBox1->setCurrentRow(page);
        help->ListBox1Click();
        root = help;
    }
    root->show();
    // For the main window root is a page inside it, and exposure can only be waited for on the
    // top-level window.
    QVERIFY(QTest::qWaitForWindowExposed(root->window()));
    QCoreApplication::processEvents();
    QVERIFY(root->isVisible());
    const QStringList cut = cutCaptions(root);
    // The entries are gathered and joined, so one failed run names every cut caption of that
    // window.
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut off: ") + cut.join(QStringLiteral("; "))));
}

void TestCaptionsFit::resultRowsApart_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("group");
    QTest::newRow("Normal") << 0 << QStringLiteral("GroupBox3");
    QTest::newRow("Comparison, left") << 1 << QStringLiteral("GroupBox8");
    QTest::newRow("Comparison, right") << 1 << QStringLiteral("GroupBox9");
}

// The captions, boxes and units of the results panels lie inside their group, below its title,
// and none overlaps another (the subscripts sit in the blanks of their captions by design).
void TestCaptionsFit::resultRowsApart()
{
    QFETCH(int, page);
    QFETCH(QString, group);
    MainWindowHarness h;
    QVERIFY(h.showActive());
    control<QTabWidget>(h.w, "PageControl1")->setCurrentIndex(page);
    auto* box = h.w->findChild<QGroupBox*>(group);
    QVERIFY(box);
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The top edge moves to the pixel row under the title: with title.bottom() at 15 the inside
    // starts at 16. The other three sides keep 2 px clear for the frame.
    const QRect inside = box->rect().adjusted(2, title.bottom() + 1, -2, -2);
    QList<QWidget*> items;
    // Direct children only, because their geometry is in the box's own coordinates and can be
    // compared with "inside" and with each other.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(child);
        const bool subscript = label && (label->text() == QLatin1String("min") || label->text() == QLatin1String("5%"));
        if (child->isVisibleTo(box) && !subscript)
            items << child;
    }
    // Fixes the number of items, so a control that went missing or hidden cannot slip past the
    // checks below. A control added to the panels has to be counted here.
    QCOMPARE(items.size(), 13);   // five captions, five boxes, three units
    for (QWidget* item : items) {
        QVERIFY2(inside.contains(item->geometry()), qPrintable(item->objectName()));
        for (QWidget* other : items)
            QVERIFY2(item == other || !item->geometry().intersects(other->geometry()),
                     qPrintable(item->objectName() + QStringLiteral(" overlaps ") + other->objectName()));
    }
}

// A subscript stands in the blanks its caption leaves for it, clear of the letters before and of
// the closing bracket after it, on both pages.
void TestCaptionsFit::subscriptsClearOfTheirBrackets_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("group");
    QTest::newRow("Normal") << 0 << QStringLiteral("GroupBox3");
    QTest::newRow("Comparison, left") << 1 << QStringLiteral("GroupBox8");
    QTest::newRow("Comparison, right") << 1 << QStringLiteral("GroupBox9");
}

void TestCaptionsFit::subscriptsClearOfTheirBrackets()
{
    QFETCH(int, page);
    QFETCH(QString, group);
    MainWindowHarness h;
    QVERIFY(h.showActive());
    control<QTabWidget>(h.w, "PageControl1")->setCurrentIndex(page);
    auto* box = h.w->findChild<QGroupBox*>(group);
    QVERIFY(box);
    // The page was only just turned to, so the box is given time to become visible before
    // positions are read.
    QTRY_VERIFY(box->isVisible());
    int found = 0;
    for (QLabel* sub : box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (sub->text() != QLatin1String("min") && sub->text() != QLatin1String("5%"))
            continue;
        // The caption on the same line, ending in its bracket.
        QLabel* caption = nullptr;
        // Same line means that the heights overlap. A caption from y 40 to 52 matches a subscript
        // from 46 to 56, as 40 is not below its centre 51 and 52 is not above its top 46; a
        // caption starting at 64 fails the first test.
        for (QLabel* label : box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->text().trimmed().endsWith(QLatin1Char(')'))
                && label->text().contains(QLatin1String("Coefficient (S"))
                && label->geometry().top() <= sub->geometry().center().y()
                && label->geometry().bottom() >= sub->geometry().top())
                caption = label;
        QVERIFY2(caption, qPrintable(sub->text()));
        const QString text = caption->text();
        const QFontMetricsF metrics(caption->font());
        const qreal left = caption->x() + caption->contentsRect().left();
        // The letters end two characters after the opening bracket. In "Coefficient (Sx   )" the
        // bracket is at index 12, so the first 15 characters are measured, up to and including
        // "x"; the closing bracket at 18 starts where the first 18 end.
        const qreal lettersEnd =
            left + metrics.horizontalAdvance(text.left(text.indexOf(QLatin1Char('(')) + 3));
        const qreal bracket = left + metrics.horizontalAdvance(text.left(text.lastIndexOf(QLatin1Char(')'))));
        // The width of the text is used rather than that of the label, whose rectangle may be
        // wider than what is drawn.
        const qreal inkRight = sub->x() + QFontMetricsF(sub->font()).horizontalAdvance(sub->text());
        QVERIFY2(sub->x() >= lettersEnd && inkRight <= bracket,
                 qPrintable(QStringLiteral("\"%1\" from %2 to %3, room from %4 to %5")
                                .arg(sub->text())
                                .arg(sub->x())
                                .arg(inkRight)
                                .arg(lettersEnd)
                                .arg(bracket)));
        ++found;
    }
    // Both subscripts must have been met; without this a changed text would skip the loop body and
    // the test would pass having checked nothing.
    QCOMPARE(found, 2);
}

// Provides the QApplication that widgets and fonts need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCaptionsFit)
#include "tst_captions_fit.moc"

// Tests of the help window: choosing topics, the title, the pages and their
// texts read from the resources, the tray layout picture, and hiding and
// showing again.
#include "HelpWin.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Position is meaning here: an entry's index is also its row in the list, the number of its panel
// and its index in helpTopics(). Loops up to TopicCount read this list by index, so a topic added
// or moved in the window has to be added or moved here too.
const QStringList topicNames{
    QStringLiteral("Overview"),           QStringLiteral("Taking measurements"),
    QStringLiteral("Drip Tray layout"),   QStringLiteral("Entering data"),
    QStringLiteral("Displaying results"), QStringLiteral("Interpreting results"),
    QStringLiteral("Saving data files"),  QStringLiteral("Comparing results"),
    QStringLiteral("Printing"),
};

// The lookups below go by object name, so renaming a widget makes them return null. initialState()
// checks the list for that; the other tests use the result directly.
QListWidget* list(QWidget& w)
{
    return w.findChild<QListWidget*>(QStringLiteral("ListBox1"));
}

QLabel* title(QWidget& w)
{
    return w.findChild<QLabel*>(QStringLiteral("TopicLabel"));
}

// Panels are numbered from 0 in topic order, so row 2 of the list belongs to Panel2.
QWidget* panel(QWidget& w, int i)
{
    return w.findChild<QWidget*>(QStringLiteral("Panel%1").arg(i));
}

// The index of the one topic panel that is shown; -1 when none or several are.
int shownPanel(QWidget& w)
{
    int shown = -1;
    for (int i = 0; i < THelpWindow::TopicCount; ++i) {
        // isVisibleTo() asks whether the panel would show if the window did, so the answer doesn't
        // depend on the window itself being on screen.
        if (panel(w, i)->isVisibleTo(&w)) {
            if (shown != -1)
                return -1;
            // Keeping the first hit lets a second one be noticed above. With panels 2 and 5 both
            // shown the result is -1, which matches no row a test expects.
            shown = i;
        }
    }
    return shown;
}

// Clicks the middle of a row. The click goes to the viewport because visualItemRect() gives
// viewport coordinates and item views take their mouse events there. Callers show and settle the
// window first, so that the rows have their final places.
void clickTopic(QWidget& w, int row, Qt::KeyboardModifiers modifiers = {})
{
    QListWidget* l = list(w);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, modifiers,
                      l->visualItemRect(l->item(row)).center());
}

void settle(QWidget& w)
{
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Handles what is still queued after the window appears, such as layout requests, before a
    // test measures or clicks anything.
    QCoreApplication::processEvents();
}

} // namespace

// The slots share no window: each test builds what it needs, so they can run alone or in any
// order. A slot ending in _data fills the table for the test of the same name, which then runs
// once for each row.
class TestHelpWin : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void choosingTopicShowsItsPanel_data();
    void choosingTopicShowsItsPanel();
    void sameTopicTwiceChangesNothing();
    void ctrlClickKeepsTopic();
    void closingHidesAndKeepsTopic();
    void shownCentredOverMainWindow_data();
    void shownCentredOverMainWindow();
    void movedWindowStaysWhenShownAgain();
    void quotedSentencesVerbatim_data();
    void quotedSentencesVerbatim();
    void stepsAreNumbered();
    void nothingClipped_data();
    void nothingClipped();
    void trayLayoutPictureIsDrawn();
    void pagesComeFromTheResources_data();
    void pagesComeFromTheResources();
    void pageReadAsBlocks();
    void unreadablePageIsEmpty();
};

// Pins the state before any click: fixed sizes, the topic names in order, and the first topic on
// show although nothing in the list is selected.
void TestHelpWin::initialState()
{
    THelpWindow w;
    w.show();
    settle(w);

    QCOMPARE(w.windowTitle(), QStringLiteral("Cordale Traywise Help"));
    QCOMPARE(w.size(), QSize(779, 553));
    QVERIFY(!w.isModal());

    QListWidget* l = list(w);
    QVERIFY(l);
    QCOMPARE(l->size(), QSize(129, 129));
    QCOMPARE(l->selectionMode(), QAbstractItemView::SingleSelection);
    QStringList names;
    for (int i = 0; i < l->count(); ++i) {
        names << l->item(i)->text();
        // Nine rows of 13 pixels take 117, which fits the list's height of 129 without scrolling.
        QCOMPARE(l->visualItemRect(l->item(i)).height(), 13);
    }
    QCOMPARE(names, topicNames);
    // The selection therefore can't tell which topic is open at the start; the title and the shown
    // panel do.
    QVERIFY(l->selectedItems().isEmpty());

    QCOMPARE(title(w)->text(), QStringLiteral("Overview"));
    QCOMPARE(shownPanel(w), 0);

    auto* back = w.findChild<QWidget*>(QStringLiteral("BackPanel"));
    QCOMPARE(back->size(), QSize(609, 504));
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("TopPanel"))->height(), 41);
    QVERIFY(back->geometry().left() > l->geometry().right());
    for (int i = 0; i < THelpWindow::TopicCount; ++i) {
        QCOMPARE(panel(w, i)->parentWidget(), back);
        // All panels lie on the same spot, one over another, so the right page is seen only if
        // exactly one of them is shown. shownPanel() relies on this idea.
        QCOMPARE(panel(w, i)->geometry(), panel(w, 0)->geometry());
    }
    auto* image = w.findChild<QWidget*>(QStringLiteral("Image1"));
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(296, 321));
    QVERIFY(panel(w, 2)->isAncestorOf(image));
}

// Each topic gets two rows, one chosen by mouse and one by keyboard.
void TestHelpWin::choosingTopicShowsItsPanel_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("byKeyboard");
    for (int row = 0; row < THelpWindow::TopicCount; ++row) {
        QTest::addRow("mouse %s", qPrintable(topicNames[row])) << row << false;
        QTest::addRow("keyboard %s", qPrintable(topicNames[row])) << row << true;
    }
}

void TestHelpWin::choosingTopicShowsItsPanel()
{
    QFETCH(int, row);
    QFETCH(bool, byKeyboard);
    THelpWindow w;
    w.show();
    settle(w);
    // Start from another topic, so that every row is a real change.
    const int other = (row + 4) % THelpWindow::TopicCount;
    // Row 7, for example, starts from (7 + 4) % 9 = 2. A shift of 4 among nine topics can't lead
    // back to the same row.
    clickTopic(w, other);
    QCOMPARE(shownPanel(w), other);

    if (byKeyboard) {
        list(w)->setFocus();
        // Home gives a known start at row 0 wherever the selection was, and each Down then moves
        // one further: row 3 takes Home and three Downs. For row 0, Home alone makes the change.
        QTest::keyClick(list(w), Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list(w), Qt::Key_Down);
    } else {
        clickTopic(w, row);
    }

    QCOMPARE(shownPanel(w), row);
    QCOMPARE(title(w)->text(), topicNames[row]);
    QCOMPARE(list(w)->selectedItems().size(), 1);
    QCOMPARE(list(w)->selectedItems().first()->text(), topicNames[row]);
}

void TestHelpWin::sameTopicTwiceChangesNothing()
{
    THelpWindow w;
    w.show();
    settle(w);
    // Read part of the way down a topic long enough to scroll first: choosing it again must
    // not jump back to the top either.
    int topic = 0;
    // The loop leaves this at the first topic whose page is taller than its view, and topic at the
    // same index. If none is, both stay at the last one tried.
    QScrollArea* scroll = nullptr;
    for (int t = 0; t < 9; ++t) {
        clickTopic(w, t);
        // The panel has only just been shown; its layout has to run before the scroll bar's
        // maximum says anything about the page's length.
        QCoreApplication::processEvents();
        scroll = panel(w, t)->findChild<QScrollArea*>();
        QVERIFY(scroll);
        topic = t;
        if (scroll->verticalScrollBar()->maximum() > 0)
            break;
    }
    // Reached with a maximum of 0 only when the loop ran out without a break, since it stops at
    // the first page that scrolls.
    if (scroll->verticalScrollBar()->maximum() == 0)
        QSKIP("no topic is long enough to scroll with the faces installed here");
    // Halfway down, a jump to either end would change the value.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    // Taken after the scrolling has been painted, so that the picture compared at the end differs
    // only if the second click changed something.
    const QImage before = w.grab().toImage();
    const int scrolled = scroll->verticalScrollBar()->value();

    clickTopic(w, topic);
    QCoreApplication::processEvents();

    QCOMPARE(shownPanel(w), topic);
    QCOMPARE(title(w)->text(), topicNames[topic]);
    QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
    QCOMPARE(w.grab().toImage(), before);
}

// In Qt's single selection mode a Ctrl+click on the selected item normally deselects it. Here the
// item must stay selected, and its panel and title must stay with it.
void TestHelpWin::ctrlClickKeepsTopic()
{
    THelpWindow w;
    w.show();
    settle(w);
    clickTopic(w, 3);
    clickTopic(w, 3, Qt::ControlModifier);
    QCOMPARE(shownPanel(w), 3);
    QCOMPARE(title(w)->text(), topicNames[3]);
    QVERIFY(list(w)->item(3)->isSelected());
}

void TestHelpWin::closingHidesAndKeepsTopic()
{
    QWidget mainWindow;
    mainWindow.resize(600, 400);
    mainWindow.show();
    auto* w = new THelpWindow;
    // Becomes null if the window is destroyed, which tells a hidden window from a deleted one
    // after close().
    QPointer<THelpWindow> alive(w);
    w->showOver(&mainWindow);
    settle(*w);
    clickTopic(*w, 6);

    QVERIFY(w->close());
    // A window set to delete itself on closing does so through a posted DeferredDelete event.
    // Delivering such events now makes the check on the next line meaningful; without this the
    // deletion could still be pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive);
    QVERIFY(!w->isVisible());
    QVERIFY(mainWindow.isVisible());

    w->showOver(&mainWindow);
    settle(*w);
    QCOMPARE(shownPanel(*w), 6);
    QCOMPARE(title(*w)->text(), topicNames[6]);
    QVERIFY(list(*w)->item(6)->isSelected());
    // Made with new and no parent, and deleted while mainWindow still exists.
    delete w;
}

// Two ways to open the window: told which window to lie over, or shown plainly while the main
// window is the active one.
void TestHelpWin::shownCentredOverMainWindow_data()
{
    QTest::addColumn<bool>("byShowOver");
    QTest::newRow("showOver") << true;
    QTest::newRow("show while the main window is active") << false;
}

void TestHelpWin::shownCentredOverMainWindow()
{
    QFETCH(bool, byShowOver);
    QWidget mainWindow;
    mainWindow.setGeometry(60, 40, 700, 520);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    THelpWindow w;
    if (byShowOver) {
        w.showOver(&mainWindow);
    } else {
        mainWindow.activateWindow();
        // Activation is answered by the window system in its own time, so this waits for it. The
        // plain show() that follows is given no window to centre on and must find the main one
        // active.
        QTRY_VERIFY(mainWindow.isActiveWindow());
        w.show();
    }
    settle(w);

    const QPoint offset = w.geometry().center() - mainWindow.geometry().center();
    // Centres are whole pixels, so odd and even sizes can differ by rounding. The two distances
    // are added: 1 and 1 pass, 2 and 1 don't.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
    // Modeless: the main window stays usable beside it.
    QVERIFY(!w.isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(mainWindow.isEnabled());
}

void TestHelpWin::movedWindowStaysWhenShownAgain()
{
    QWidget mainWindow;
    mainWindow.setGeometry(60, 40, 700, 520);
    mainWindow.show();
    THelpWindow w;
    w.showOver(&mainWindow);
    settle(w);
    w.move(3, 5);
    // Read back instead of assuming 3, 5, because a window system may adjust the place asked for.
    // Only the second showOver() is under test.
    const QPoint placed = w.pos();
    w.showOver(&mainWindow);
    QCOMPARE(w.pos(), placed);
    QVERIFY(w.isVisible());
}

void TestHelpWin::quotedSentencesVerbatim_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("sentence");
    // Names each row by its topic and the first 40 characters of the sentence, so a failure shows
    // which text is missing. The sentence may be just part of a label's text.
    const auto add = [](int topic, const char16_t* sentence) {
        const QString s = QString::fromUtf16(sentence);
        QTest::addRow("%d: %s", topic, qPrintable(s.left(40))) << topic << s;
    };
    add(0, u"Welcome to Cordale Traywise Help. Click on the topics to the left to display.");
    add(1, u"use at least 25-30 containers with at least 5 each way");
    add(1, u"of identical diameter over 100mm");
    add(1, u"Record the diameter to the nearest mm.");
    add(1, u"Pot saucers 20mm deep or more are fine");
    add(1, u"eg 5-15mm of irrigation");
    add(1, u"The software takes run times in whole minutes.");
    add(1, u"capable of reading to 1g");
    add(1, u"1g of water is equivalent to 1ml");
    add(1, u"You are now ready to enter the data and process the results.");
    // The bed diagram's rows at the ends of the graphs' along axis, and where Export Trays counts from.
    add(2, u"the last row lies at 0 m along and row a furthest along");
    add(6, u"along from the last row, so that row a lies furthest along");
    add(5, u"It is recommended that MAR be kept below 15 mm/hr to avoid excessive run-through.");
    add(5, u"It is recommended that this be kept above 85%");
    add(5, u"95% in calm conditions");
    add(5, u"should not exceed 1.5");
    add(6, u"*.cuf");
    add(7, u"When in this view, only a screen print is available.");
}

void TestHelpWin::quotedSentencesVerbatim()
{
    QFETCH(int, topic);
    QFETCH(QString, sentence);
    // Never shown: the labels must hold their texts as soon as the window is constructed.
    THelpWindow w;
    // Within one label, so the sentence is read as one piece.
    const auto labels = panel(w, topic)->findChildren<QLabel*>();
    const bool found = std::any_of(labels.begin(), labels.end(),
                                   [&](QLabel* l) { return l->text().contains(sentence); });
    QVERIFY2(found, qPrintable(sentence));
}

void TestHelpWin::stepsAreNumbered()
{
    THelpWindow w;
    w.show();
    settle(w);
    clickTopic(w, 1);
    QCoreApplication::processEvents();
    const auto labels = panel(w, 1)->findChildren<QLabel*>();
    // Returns the first label that matches, or null. Step numbers need the exact match, since a
    // text such as "1." could also occur inside a longer sentence.
    auto find = [&](const QString& text, bool exact) -> QLabel* {
        for (QLabel* l : labels)
            if (exact ? l->text() == text : l->text().contains(text))
                return l;
        return nullptr;
    };
    // Starts below 0 so that the first number may stand at the very top; each later one must stand
    // lower than the one before.
    int lastTop = -1;
    for (int n = 1; n <= 7; ++n) {
        QLabel* number = find(QString::number(n) + u'.', true);
        QVERIFY2(number, qPrintable(QString::number(n)));
        QVERIFY(number->y() > lastTop);
        lastTop = number->y();
    }
    // The first and the last step stand beside their numbers.
    QCOMPARE(find(QStringLiteral("Choose an area"), false)->y(), find(QStringLiteral("1."), true)->y());
    QCOMPARE(find(QStringLiteral("You are now ready"), false)->y(), find(QStringLiteral("7."), true)->y());
    // The steps, numbers included, in the window's font; the introduction in the topic's larger one.
    QCOMPARE(w.font().pixelSize(), 11);
    for (const char* text : {"1.", "7.", "Choose an area", "You are now ready"}) {
        // The second character decides the kind of match: "7." has a dot there and is compared
        // whole, "Choose an area" has an h and is searched for as part of a text.
        QLabel* label = find(QString::fromLatin1(text), text[1] == '.');
        QCOMPARE(label->font().pixelSize(), 11);
    }
    QCOMPARE(find(QStringLiteral("Pot saucers"), false)->font().pixelSize(), 11);
    QCOMPARE(find(QStringLiteral("Put out a good number"), false)->font().pixelSize(), 13);
}

void TestHelpWin::nothingClipped_data()
{
    QTest::addColumn<int>("topic");
    for (int i = 0; i < THelpWindow::TopicCount; ++i)
        QTest::addRow("%s", qPrintable(topicNames[i])) << i;
}

void TestHelpWin::nothingClipped()
{
    QFETCH(int, topic);
    THelpWindow w;
    w.show();
    settle(w);
    clickTopic(w, topic);
    QCoreApplication::processEvents();

    QLabel* t = title(w);
    QVERIFY(t->contentsRect().width() >= t->fontMetrics().horizontalAdvance(t->text()));
    QVERIFY(t->contentsRect().height() >= t->fontMetrics().height());
    QListWidget* l = list(w);
    const QRect item = l->visualItemRect(l->item(topic));
    QVERIFY(l->viewport()->rect().contains(item));
    // The row must be wider than its text by at least one pixel, measured in the list's own font.
    QVERIFY2(item.width() > l->fontMetrics().horizontalAdvance(topicNames[topic]), "item text cut off");

    auto* scroll = panel(w, topic)->findChild<QScrollArea*>();
    QWidget* page = scroll->widget();
    const int viewWidth = scroll->viewport()->width();
    const auto labels = panel(w, topic)->findChildren<QLabel*>();
    QVERIFY(!labels.isEmpty());
    for (QLabel* label : labels) {
        // Taken in the page's coordinates, as a label may sit inside another widget. QRect's right
        // and bottom are the last pixels inside: a label at 0 with a width of 100 ends at 99 and
        // just fits a view of 100, hence the strict comparisons below.
        const QRect r(label->mapTo(page, QPoint(0, 0)), label->size());
        QVERIFY2(r.right() < viewWidth, qPrintable(label->text()));
        // Everything inside the page can be scrolled into view.
        QVERIFY2(r.bottom() < page->height(), qPrintable(label->text()));
        // A wrapped label needs more height the narrower it is, so its need is worked out for the
        // width it really got. An unwrapped one is held to its size hint, and further down to its
        // width as well.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                             : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, qPrintable(label->text()));
        if (!label->wordWrap())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
}

void TestHelpWin::trayLayoutPictureIsDrawn()
{
    THelpWindow w;
    w.show();
    settle(w);
    clickTopic(w, 2);
    QCoreApplication::processEvents();
    auto* image = w.findChild<QWidget*>(QStringLiteral("Image1"));
    QVERIFY(image->isVisibleTo(&w));
    const QImage picture = image->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The bed is grey, the trays white and the writing dark: all three must be there.
    int grey = 0, white = 0, dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The value is the largest of red, green and blue. The three ranges below don't
            // overlap, and pixels between them, such as smoothed edges, count for none.
            const int v = c.value();
            if (c.saturation() < 20 && v > 170 && v < 220)
                ++grey;
            else if (v > 245)
                ++white;
            else if (v < 90)
                ++dark;
        }
    }
    // Taken from the grabbed picture, so the shares hold at any device pixel ratio. At 296 by 321
    // there are 95016 pixels: more than 19003 must be grey and more than 9501 white. Writing
    // covers little, so it has a plain count instead.
    const int all = picture.width() * picture.height();
    QVERIFY2(grey > all / 5, qPrintable(QString::number(grey)));
    QVERIFY2(white > all / 10, qPrintable(QString::number(white)));
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
}

void TestHelpWin::pagesComeFromTheResources_data()
{
    QTest::addColumn<int>("topic");
    for (int i = 0; i < THelpWindow::TopicCount; ++i)
        QTest::addRow("%s", qPrintable(topicNames[i])) << i;
}

void TestHelpWin::pagesComeFromTheResources()
{
    QFETCH(int, topic);
    const std::vector<HelpTopic> topics = helpTopics();
    // Checked before the list is indexed by topic below.
    QCOMPARE(int(topics.size()), THelpWindow::TopicCount);
    QCOMPARE(topics[topic].name, topicNames[topic]);
    QCOMPARE(topics[topic].page.scheme(), QStringLiteral("qrc"));
    QVERIFY(QFile::exists(helpResourceFile(topics[topic].page)));

    const HelpPage page = readHelpPage(topics[topic].page);
    QCOMPARE(page.title, topicNames[topic]);
    QVERIFY(!page.blocks.empty());
    for (const HelpBlock& block : page.blocks)
        QVERIFY(!block.text.isEmpty());
    // Every page and picture it refers to is there.
    for (const QUrl& link : page.links) {
        // Links can lead to pictures or to other pages. A picture must load as SVG; anything else
        // is read as a help page and must have a title, which a page that can't be read doesn't
        // have.
        const QString file = helpResourceFile(link);
        QVERIFY2(QFile::exists(file), qPrintable(link.toString()));
        if (file.endsWith(QLatin1String(".svg")))
            QVERIFY2(QSvgRenderer(file).isValid(), qPrintable(file));
        else
            QVERIFY2(!readHelpPage(link).title.isEmpty(), qPrintable(file));
    }

    // The window shows the page's texts, each in a label of its own.
    THelpWindow w;
    const auto labels = panel(w, topic)->findChildren<QLabel*>();
    for (const HelpBlock& block : page.blocks) {
        // A picture block's text is the path of its file, not words to be shown, so no label is
        // expected for it.
        if (block.kind == HelpBlock::Picture)
            continue;
        const bool shown =
            std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == block.text; });
        QVERIFY2(shown, qPrintable(block.text));
    }
}

// Reads a small page written here, so that each rule of the reader can be checked against known
// input: order of blocks, white space, numbering and links.
void TestHelpWin::pageReadAsBlocks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title> A page </title></head><body>\n"
               "<p><img src=\"pictures/bed.svg\" width=\"120\" height=\"80\"></p>\n"
               "<p>First\n   paragraph, \xe2\x80\x9cquoted\xe2\x80\x9d.</p>\n"
               "<h2>A heading</h2>\n"
               "<ol><li>Step one</li><li>Step two, see <a href=\"other.html\">the other page</a></li></ol>\n"
               "</body></html>\n");
    // Closing writes out what is still buffered, so the reader finds the whole page.
    file.close();
    const QUrl url = QUrl::fromLocalFile(file.fileName());

    const HelpPage page = readHelpPage(url);
    // The spaces around the title in the page are gone.
    QCOMPARE(page.title, QStringLiteral("A page"));
    QCOMPARE(int(page.blocks.size()), 5);
    QCOMPARE(page.blocks[0].kind, HelpBlock::Picture);
    // The relative address in the page is resolved against the folder the page lies in, giving a
    // full path.
    QCOMPARE(page.blocks[0].text, dir.filePath(QStringLiteral("pictures/bed.svg")));
    QCOMPARE(page.blocks[0].size, QSize(120, 80));
    QCOMPARE(page.blocks[1].kind, HelpBlock::Paragraph);
    // The line break and three spaces after "First" become a single space, and the UTF-8 bytes of
    // the quotation marks become one character each.
    QCOMPARE(page.blocks[1].text, QStringLiteral("First paragraph, \u201cquoted\u201d."));
    QCOMPARE(page.blocks[2].kind, HelpBlock::Heading);
    QCOMPARE(page.blocks[2].text, QStringLiteral("A heading"));
    QCOMPARE(page.blocks[3].kind, HelpBlock::Step);
    // The page holds no numbers; they come from the place of each item in its list.
    QCOMPARE(page.blocks[3].number, 1);
    QCOMPARE(page.blocks[3].text, QStringLiteral("Step one"));
    QCOMPARE(page.blocks[4].number, 2);
    // The link's words stay in the sentence as plain text, and its address goes to the page's
    // links.
    QCOMPARE(page.blocks[4].text, QStringLiteral("Step two, see the other page"));
    // Pictures and linked pages share one list of full addresses, in the order in which they stand
    // in the page.
    const std::vector<QUrl> links {QUrl::fromLocalFile(dir.filePath(QStringLiteral("pictures/bed.svg"))),
                                   QUrl::fromLocalFile(dir.filePath(QStringLiteral("other.html")))};
    QCOMPARE(page.links, links);
}

// A missing page gives an empty HelpPage rather than a partly filled one, so callers can take an
// empty title as the sign of failure.
void TestHelpWin::unreadablePageIsEmpty()
{
    const HelpPage page = readHelpPage(QUrl(QStringLiteral("qrc:/help/no-such-page.html")));
    QVERIFY(page.title.isEmpty());
    QVERIFY(page.blocks.empty());
    QVERIFY(page.links.empty());
}

// Supplies main() with the application object that widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestHelpWin)
#include "tst_helpwin.moc"

// The test being edited has one home: what the page shows, what Undo and Redo bring back and
// what a file holds agree. Driven on a real X display with real keys and, where a question is
// the subject, the program's own message and file dialogs.
#include "MainWindowHarness.h"
#include "Controls.h"

#include "HistoryPage.h"
#include "OpenedTest.h"
#include "RecoveryFile.h"
#include "TestDocument.h"
#include "TestFile.h"
#include "SampleTests.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace {

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

bool typeText(const QString& text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `answer` on the next modal window of type T once it is up and has the keyboard, from
// inside that window's own event loop.
template <class T>
void whenShown(QObject* context, std::function<void(T*)> answer)
{
    auto* poll = new QTimer(context);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, context, [poll, answer] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isActiveWindow() || !QApplication::focusWidget())
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

// The next file dialog gets the name typed into its file name box, then Enter.
void typeIntoFileDialog(QObject* context, const QString& fileName)
{
    whenShown<QFileDialog>(context, [fileName](QFileDialog* dialog) {
        pressKeys({QStringLiteral("ctrl+a")});
        typeText(fileName);
        pressKeys({QStringLiteral("Return")});
        for (int i = 0; i < 3 && !QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 1000); ++i)
            pressKeys({QStringLiteral("Return")});
        if (dialog->isVisible())
            dialog->reject();   // the test fails, but does not hang
    });
}

}  // namespace

class TestRealDocument : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowHarness> h;
    QTemporaryDir m_dir;

    bool activate()
    {
        h->w->show();
        h->w->raise();
        h->w->activateWindow();
        if (QTest::qWaitForWindowActive(h->w, 3000))
            return true;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(h->w->winId())});
        return QTest::qWaitForWindowActive(h->w, 3000);
    }
    // Puts the keyboard into the field, as a click there would.
    bool focus(QWidget* field)
    {
        field->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([field] { return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()); }, 3000);
    }
    QString mar() const { return control<QLabel>(h->w, "MARLab")->text(); }
    bool resultsGreyed() const { return !control<QLabel>(h->w, "MARLab")->isEnabled(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The program's settings in a folder of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        h = std::make_unique<MainWindowHarness>();
        h->w->move(0, 0);
        QVERIFY(h->showActive());
    }
    void init()
    {
        // Each case starts on a new test, nothing unsaved.
        Dialogs::install(&h->dialogs);
        h->dialogs.choiceAnswers = {QStringLiteral("Discard")};
        h->w->New1Click();
        h->dialogs.choiceAnswers.clear();
        h->dialogs.errors.clear();
        QVERIFY(!h->w->isModified());
        QVERIFY(activate());
    }
    void cleanupTestCase()
    {
        Dialogs::install(&h->dialogs);
        h.reset();
    }

    // A file with one bad line: Enter on the question keeps the page; opening what was read gives
    // a test without a file, so Ctrl+S asks for a name and never offers the damaged file.
    void aPartlyReadFileIsNeverThePagesFile()
    {
        const QString damaged = m_dir.filePath(QStringLiteral("damaged.cuf"));
        core::CatchTest test = samples::onePerTray(0);
        test.nursery = "Damaged";
        QVERIFY(writeTestFile(damaged, test));
        QByteArray bytes = bytesOf(damaged);
        QList<QByteArray> lines = bytes.split('\n');
        lines[100] = "abc\r";   // a volume line in the middle
        bytes = lines.join('\n');
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        // Ctrl+O with the program's own dialogs; Enter on the question.
        Dialogs::install(nullptr);
        bool questioned = false;
        typeIntoFileDialog(h->w, damaged);
        whenShown<QMessageBox>(h->w, [&questioned](QMessageBox* box) {
            questioned = box->text().contains(QLatin1String("damaged.cuf"));
            pressKeys({QStringLiteral("Return")});
        });
        QVERIFY(pressKeys({QStringLiteral("ctrl+o")}));
        QTRY_VERIFY_WITH_TIMEOUT(questioned, 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(control<QLineEdit>(h->w, "NurseryEdit")->text(), QString());   // the page as it was
        QVERIFY(!h->w->FileOpened());

        // Again, and this time open what was read.
        bool opened = false;
        typeIntoFileDialog(h->w, damaged);
        whenShown<QMessageBox>(h->w, [&opened](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QLatin1String("Open What Was Read")) {
                    button->click();
                    opened = true;
                }
        });
        QVERIFY(pressKeys({QStringLiteral("ctrl+o")}));
        QTRY_VERIFY_WITH_TIMEOUT(opened, 10000);
        QTRY_COMPARE(control<QLineEdit>(h->w, "NurseryEdit")->text(), QStringLiteral("Damaged"));
        QVERIFY(!h->w->FileOpened());
        QVERIFY(h->w->isModified());

        // Ctrl+S: the save dialog offers no name of the damaged file; it is cancelled.
        QString offered;
        whenShown<QFileDialog>(h->w, [&offered](QFileDialog* dialog) {
            offered = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        QVERIFY(pressKeys({QStringLiteral("ctrl+s")}));
        QTRY_VERIFY_WITH_TIMEOUT(!offered.isNull(), 10000);
        QVERIFY2(!offered.endsWith(QLatin1String("damaged.cuf")), qPrintable(offered));
        QCOMPARE(bytesOf(damaged), bytes);
        Dialogs::install(&h->dialogs);
    }

    // Typed, calculated, typed again: Undo and Redo show each bed with its own results, greyed
    // only where they are not that bed's.
    void undoAndRedoShowTheResultsOfTheirBed()
    {
        h->setCounts(5, 5);
        h->fillBlock(5, 5, [](int row, int column) { return 20.0 + row + 2 * column; });
        QVERIFY(h->w->ApplyBtnClick());
        h->w->document()->undoStack()->clear();
        const QString before = mar();

        TExtendEdit* a1 = trayField(h->w, 0);
        QVERIFY(focus(a1));
        QVERIFY(pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0")}));
        QTRY_COMPARE(a1->text(), QStringLiteral("250"));
        QTRY_VERIFY(resultsGreyed());
        QVERIFY(h->w->ApplyBtnClick());
        const QString typed = mar();
        QVERIFY(typed != before);
        QVERIFY(!resultsGreyed());

        QVERIFY(pressKeys({QStringLiteral("ctrl+z")}));
        QTRY_COMPARE(a1->text(), QStringLiteral("20"));
        QCOMPARE(mar(), before);
        QVERIFY(!resultsGreyed());
        QVERIFY(pressKeys({QStringLiteral("ctrl+shift+z")}));
        QTRY_COMPARE(a1->text(), QStringLiteral("250"));
        QCOMPARE(mar(), typed);
        QVERIFY(!resultsGreyed());
    }

    // A file that cannot be opened changes nothing, and the results are worked out for the page.
    void aFailedOpenRecalculates()
    {
        h->dialogs.openAnswers = {m_dir.filePath(QStringLiteral("missing.cuf"))};
        h->markResults();
        QVERIFY(pressKeys({QStringLiteral("ctrl+o")}));
        QTRY_VERIFY(h->recalculated());
        QVERIFY(!h->dialogs.errors.isEmpty());
        QVERIFY(!h->w->FileOpened());
    }

    // Ctrl+Shift+S: the program's own save dialog in the test's folder, no name filled in, so Enter
    // cannot write over the file that is open.
    void saveAsOffersNoName()
    {
        const QString file = m_dir.filePath(QStringLiteral("as.cuf"));
        QVERIFY(writeTestFile(file, samples::onePerTray(0)));
        QVERIFY(h->w->LoadFile(file));
        Dialogs::install(nullptr);
        QString offered, folder;
        whenShown<QFileDialog>(h->w, [&offered, &folder](QFileDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        QVERIFY(pressKeys({QStringLiteral("ctrl+shift+s")}));
        QTRY_VERIFY_WITH_TIMEOUT(!folder.isEmpty(), 10000);
        Dialogs::install(&h->dialogs);
        QCOMPARE(offered, QString());
        QCOMPARE(folder, QFileInfo(file).absolutePath());
    }

    // Turning to the Comparison page with unsaved changes: the program's own question, and Escape
    // (Cancel) stays on the Normal page with the changes kept.
    void comparisonQuestionCancelStays()
    {
        auto* nursery = control<QLineEdit>(h->w, "NurseryEdit");
        QVERIFY(focus(nursery));
        QVERIFY(typeText(QStringLiteral("Kept")));
        QTRY_VERIFY(h->w->isModified());
        Dialogs::install(nullptr);
        QStringList buttons;
        whenShown<QMessageBox>(h->w, [&buttons](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons())
                buttons << button->text().remove(u'&');
            pressKeys({QStringLiteral("Escape")});
        });
        auto* pages = control<QTabWidget>(h->w, "PageControl1");
        const QTabBar* tabs = pages->tabBar();
        const QPoint tab = tabs->mapToGlobal(tabs->tabRect(1).center());
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(tab.x()), QString::number(tab.y())}));
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(!buttons.isEmpty(), 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        Dialogs::install(&h->dialogs);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")}));
        QCOMPARE(pages->currentWidget(), control<QWidget>(h->w, "FrontTabSheet"));
        QVERIFY(nursery->text().endsWith(QLatin1String("Kept")));
        QVERIFY(h->w->isModified());
    }

    void historyRunsForTheTypedDepth();
    void longDetailsAreKeptWhole();

    // A minus typed before the diameter: calculated with its size, as the area squares it.
    void aNegativeDiameterRecalculates()
    {
        h->setCounts(5, 5);
        h->fillBlock(5, 5, [](int row, int column) { return 20.0 + row + 2 * column; });
        QVERIFY(h->w->ApplyBtnClick());
        const QString positive = mar();
        auto* diameter = control<SpinEdit>(h->w, "DiameterSE");
        QVERIFY(focus(diameter));
        QVERIFY(pressKeys({QStringLiteral("Home"), QStringLiteral("minus")}));
        QTRY_COMPARE(diameter->value(), -170);
        QTRY_VERIFY(!resultsGreyed());
        QCOMPARE(mar(), positive);
        QVERIFY(pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
        QTRY_VERIFY(resultsGreyed());   // emptied: waits for a diameter
        QVERIFY(control<QLabel>(h->w, "StatusBar1")->text().contains(QLatin1String("Tray Diameter")));
    }
};

// What a test the History page shows runs for is the depth the grower typed on the Normal page.
void TestRealDocument::historyRunsForTheTypedDepth()
{
    const QString folder = m_dir.filePath(QStringLiteral("bed"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeTestFile(QDir(folder).filePath(QStringLiteral("a.cuf")), samples::onePerTray(0)));
    auto* depth = control<SpinEdit>(h->w, "TargetDepthSE");
    QVERIFY(focus(depth));
    QVERIFY(pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Tab")}));
    QTRY_COMPARE(depth->value(), 12);
    h->w->openFromCommandLine({folder});
    auto* page = h->w->findChild<HistoryPage*>(QStringLiteral("historyPage"));
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isReading(), 30000);
    const QAbstractItemModel* table = control<QTableView>(page, "HistoryGrid")->model();
    QCOMPARE(table->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Min. for 12 mm, driest quarter"));
}

// Long details typed with real keys are kept for recovery whole, however long they are.
void TestRealDocument::longDetailsAreKeptWhole()
{
    const QString nursery = QString(130, u'N') + QString(120, u'm');
    auto* field = control<QLineEdit>(h->w, "NurseryEdit");
    QVERIFY(focus(field));
    QVERIFY(pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
    QTRY_VERIFY(field->text().isEmpty());
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("2"), nursery}));
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), nursery, 20000);
    // Kept within a second or so of the change.
    const QDir kept(RecoveryFile::folder());
    QString copy;
    QTRY_VERIFY_WITH_TIMEOUT(!(copy = kept.entryList({QStringLiteral("*.cuf")}).value(0)).isEmpty(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(
        QString::fromStdString(openTestFile(kept.filePath(copy), LineLength::Whole).read.test.nursery), nursery, 5000);

    // The program is gone (its copy stays, its lock does not): the next start restores it whole.
    const QString id = QFileInfo(copy).completeBaseName();
    QVERIFY(QFile::copy(kept.filePath(id + QStringLiteral(".cuf")), kept.filePath(QStringLiteral("gone.cuf"))));
    QVERIFY(QFile::copy(kept.filePath(id + QStringLiteral(".ini")), kept.filePath(QStringLiteral("gone.ini"))));
    h->dialogs.choiceAnswers = {QStringLiteral("Discard")};
    h->w->New1Click();
    field->clear();
    h->w->document()->markSaved(QString());
    h->dialogs.choiceAnswers = {QStringLiteral("Restore")};
    h->w->offerRecovery();
    QCOMPARE(field->text(), nursery);
    QVERIFY(h->w->isModified());
}

QTEST_MAIN(TestRealDocument)
#include "tst_realdocument.moc"

// New, Open, Save and LoadFile, and the main window as the reader's sink: each value read goes
// into its control at once, so that control's change reaction runs as a user's edit would.
#include "MainWindow.h"

#include "Evaluation.h"
#include "RegionalForms.h"

#include "SpinEdit.h"
#include "TestFile.h"
#include "TextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QString FileFilterText = QStringLiteral("calculator file *.cuf)");
const QString FileFilterPattern = QStringLiteral("*.cuf");

QString shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

}  // namespace

FileDialogRequest TMainWin::openDialogRequest() const
{
    return {QStringLiteral("Open Data File"), FileFilterText, FileFilterPattern, QString(), m_lastOpenName};
}

FileDialogRequest TMainWin::saveDialogRequest() const
{
    return {QStringLiteral("Save Data As"), FileFilterText, FileFilterPattern, QStringLiteral("cuf"),
            m_lastSaveName};
}

void TMainWin::New1Click()
{
    ClearAllBtnClick();
    BlockEdit->clear();
    DateDTP->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC));
    CommentsMemo->clear();
    showStatus(QStringLiteral("New test"));
    ApplyBtnClick();
}

void TMainWin::OpenSBClick()
{
    const QString fileName = Dialogs::current().openFileName(this, openDialogRequest());
    if (fileName.isEmpty()) {
        ApplyBtnClick();
        return;
    }
    openFile(fileName);
}

void TMainWin::openFile(const QString& fileName)
{
    m_lastOpenName = fileName;
    m_openedFileName = fileName;
    m_fileOpened = true;
    LoadFile(fileName);
}

void TMainWin::SaveSBClick()
{
    const QString fileName = Dialogs::current().saveFileName(this, saveDialogRequest());
    if (fileName.isEmpty())
        return;
    m_lastSaveName = fileName;
    // Written beside the old file and swapped in only when complete: a failure leaves it intact.
    const core::Expected<void> saved = writeTestFile(fileName, currentTest());
    if (saved) {
        showStatus(QStringLiteral("Saved ") + shown(fileName));
        return;
    }
    QString message = QString::fromStdString(saved.error().message);
    if (!message.contains(shown(fileName)) && !message.contains(fileName))
        message = QStringLiteral("\"%1\" could not be saved: %2").arg(shown(fileName), message);
    showStatus(message);
    showGeneralError(this, message);
}

core::Expected<void> TMainWin::LoadFile(const QString& fileName)
{
    m_reading = true;
    const core::Expected<void> read = readTestFile(fileName, *this);
    m_reading = false;

    // A partial read must never pass for a whole test: say where and why it stopped.
    if (read) {
        showStatus(QStringLiteral("Opened ") + shown(fileName));
    } else {
        const core::Error& error = read.error();
        const QString reason = QString::fromStdString(error.message);
        if (error.code == core::ErrorCode::ReadStopped)
            showStatus(QStringLiteral("Read stopped at line %1 of %2: %3")
                           .arg(error.line)
                           .arg(shown(fileName), reason));
        else
            showStatus(QStringLiteral("Could not open %1: %2").arg(shown(fileName), reason));
    }
    return ApplyBtnClick();
}

QStringList TMainWin::displayedNoteLines() const
{
    QStringList lines;
    const QTextDocument* document = CommentsMemo->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout* lineLayout = block.layout();
        if (!lineLayout || lineLayout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < lineLayout->lineCount(); ++i) {
            const QTextLine line = lineLayout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    // Notes that end in a line break show an empty last line, which is not a note.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

template <class Change>
core::Expected<void> TMainWin::applyWatched(Change change)
{
    m_calcFailure.reset();
    change();
    if (m_calcFailure)
        return *m_calcFailure;
    return {};
}

core::Expected<void> TMainWin::setNursery(const QString& text)
{
    NurseryEdit->setText(text);
    return {};
}

core::Expected<void> TMainWin::setBlock(const QString& text)
{
    BlockEdit->setText(text);
    return {};
}

core::Expected<void> TMainWin::setDate(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    if (!regional::isTestDate(date))
        return core::Error{core::ErrorCode::ValueRefused, "the date cannot be shown"};
    DateDTP->setDateTime(QDateTime(date, dateTime.time(), Qt::UTC));
    return {};
}

core::Expected<void> TMainWin::setDiameter(int mm)
{
    return applyWatched([&] { DiameterSE->setValue(mm); });
}

core::Expected<void> TMainWin::setSpacingAcross(int cm)
{
    return applyWatched([&] { SpacingAcrossSE->setValue(cm); });
}

core::Expected<void> TMainWin::setSpacingAlong(int cm)
{
    return applyWatched([&] { SpacingAlongSE->setValue(cm); });
}

core::Expected<void> TMainWin::setTraysAcross(int count)
{
    return applyWatched([&] { NumTraysAcrossSE->setValue(count); });
}

core::Expected<void> TMainWin::setTraysAlong(int count)
{
    return applyWatched([&] { NumTraysAlongSE->setValue(count); });
}

core::Expected<void> TMainWin::setRunTime(int minutes)
{
    return applyWatched([&] { RunTimeSE->setValue(minutes); });
}

core::Expected<void> TMainWin::setVolume(int field, double ml)
{
    if (field < 1 || field > core::TrayFieldCount)
        return core::Error{core::ErrorCode::ValueRefused, {}};
    // The whole number the field shows, by the same rule the command-line evaluator uses.
    ExtendEdit[field - 1]->setValue(core::shownVolume(ml));
    return {};
}

core::Expected<void> TMainWin::setGraphType(int index)
{
    return applyWatched([&] {
        setGraphTypeIndex(index);
        GraphTypeRGClick();
    });
}

core::Expected<void> TMainWin::clearNotes()
{
    CommentsMemo->clear();
    m_notesAppended = 0;
    m_noteLineOpen = false;
    return {};
}

core::Expected<void> TMainWin::appendNote(const QString& line)
{
    // Each note its own paragraph, empty ones included (appendPlainText would merge a leading
    // empty note into the next one).
    QTextCursor cursor(CommentsMemo->document());
    cursor.movePosition(QTextCursor::End);
    if (!m_noteLineOpen && (m_notesAppended > 0 || !CommentsMemo->document()->isEmpty()))
        cursor.insertBlock();
    cursor.insertText(line);
    ++m_notesAppended;
    // Notes that end in an empty note end in a line break and one empty paragraph more: the box
    // would otherwise look like notes ending in a line break, whose last empty line is no note,
    // and the next save would drop the note. The next note goes into that open paragraph.
    m_noteLineOpen = line.isEmpty();
    if (m_noteLineOpen)
        cursor.insertBlock();
    return {};
}

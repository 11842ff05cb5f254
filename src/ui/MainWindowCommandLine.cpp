// Test files given when the program starts (from a shell, or from the file manager's "Open With").
#include "MainWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

void TMainWin::openFromCommandLine(const QStringList& fileNames)
{
    if (fileNames.isEmpty())
        return;
    // The remembered file is a full path, so the Comparison page's restore does not depend on the
    // folder the program was started from.
    QStringList files, folders;
    for (const QString& name : fileNames) {
        const QFileInfo info(name);
        (info.isDir() ? folders : files) << info.absoluteFilePath();
    }

    if (!folders.isEmpty()) {
        // A folder is a history of its own: the first is read, anything else is left.
        showHistory(folders.constFirst());
        QStringList leftOut = folders.mid(1) + files;
        if (!leftOut.isEmpty()) {
            for (QString& name : leftOut)
                name = QDir::toNativeSeparators(name);
            showStatus(QStringLiteral("Reading %1 as a history; not opened: %2")
                           .arg(QDir::toNativeSeparators(folders.constFirst()), leftOut.join(QStringLiteral(", "))));
        }
        return;
    }

    if (files.size() == 1) {
        // Work restored just before may not be lost to it either.
        if (maybeSaveChanges())
            (void)openFile(files.constFirst());   // a failure is shown where it happens
        return;
    }

    // Nothing has been entered yet, so there is nothing to offer to save: switch pages quietly.
    {
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentWidget(BackTabSheet);
    }
    setFileCommandsEnabled(false);

    loadBothSides(files.at(0), files.at(1));
    QString status = StatusBar1->text();
    if (files.size() > 2) {
        QStringList leftOut;
        for (qsizetype i = 2; i < files.size(); ++i)
            leftOut << QDir::toNativeSeparators(files.at(i));
        status += QStringLiteral("; only two tests can be compared, not opened: ") + leftOut.join(QStringLiteral(", "));
    }
    showStatus(status);
}

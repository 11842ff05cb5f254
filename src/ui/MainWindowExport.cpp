// File > Export Trays: every tray of the active bed as a comma-separated file for a spreadsheet.
#include "MainWindow.h"

#include "NormalPage.h"
#include "StaleResults.h"
#include "TestFile.h"
#include "TrayTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

FileDialogRequest TMainWin::exportDialogRequest() const
{
    // Beside the open test and named after it, as the printed report is; else the last export.
    QString offered = m_lastExportName;
    if (m_fileOpened && !m_openedFileName.isEmpty()) {
        const QFileInfo opened(m_openedFileName);
        offered =
            QDir(opened.absolutePath()).filePath(opened.completeBaseName() + QStringLiteral(" trays.csv"));
    } else if (offered.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
        offered = QDir(folder).filePath(QStringLiteral("Traywise trays.csv"));
    }
    return {QStringLiteral("Export Trays"), QStringLiteral("Comma-separated values"), QStringLiteral("*.csv"),
            QStringLiteral("csv"), offered};
}

void TMainWin::ExportTrays1Click()
{
    // A spreadsheet file carries no out-of-date mark: the trays go out as the inputs stand now.
    if (staleResults->isStale() && !ApplyBtnClick())
        return;  // the calculation's error is shown already
    if (staleResults->isStale()) {
        showStatus(QStringLiteral("Not exported: the tray counts are still being typed"));
        return;
    }
    const QString fileName = Dialogs::current().saveFileName(this, exportDialogRequest());
    if (fileName.isEmpty())
        return;
    if (!mayReplaceFile(this, fileName))
        return;
    m_lastExportName = fileName;
    const core::Evaluation& evaluation = normalPage->shownEvaluation();
    const std::string csv = core::trayCsv(evaluation);
    const core::Expected<void> written =
        writeFileWhole(fileName, QByteArray(csv.data(), qsizetype(csv.size())));
    if (!written) {
        const QString message = fileErrorText(fileName, written.error());
        showStatus(message);
        showGeneralError(this, message);
        return;
    }
    showStatus(QStringLiteral("Exported %1 trays to %2").arg(evaluation.trays.size()).arg(shownFileName(fileName)));
}

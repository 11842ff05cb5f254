// The History page: the tests of a folder grouped by bed; for the chosen bed a table of its tests
// in date order and their time line. The folder is read off the window's thread, with a progress
// bar and a Cancel button. Opening and comparing tests go through the main window (signals).
#pragma once

#include "TestFolder.h"

#include <QHash>
#include <QWidget>

#include <optional>

class BedTestsModel;
class BedTimeLine;
class FolderReader;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

class HistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPage(QWidget* parent = nullptr);
    ~HistoryPage() override;

    // Reads the folder's tests; afterwards the bed of `preferredFile` is chosen when it is among
    // them, else the bed chosen before, else the first.
    void readFolder(const QString& folder, const QString& preferredFile = {});
    // MAR and the depth in the units now chosen (settings::units()), the selection kept.
    void showUnits();
    bool isReading() const;
    QString folder() const { return m_folder; }
    const FolderHistory& history() const { return m_history; }

    // Files of the selected rows, oldest first.
    QStringList selectedFiles() const;
    // The tests of the selected rows, oldest first.
    std::vector<FolderTest> selectedTests() const;

public slots:
    void ReloadBtnClick();
    void CancelReadBtnClick();
    void BedCBChange();
    void OpenTestBtnClick();
    void CompareBtnClick();

signals:
    // A test of the table to open, as the page has read it: it is not read again.
    void openTestRequested(const FolderTest& test);
    // The older test for the left side, the newer for the right.
    void compareRequested(const FolderTest& left, const FolderTest& right);
    void chooseFolderRequested();
    // A reading ended (read whole, or cancelled) and the page shows its outcome.
    void readingFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showProgress(int filesRead, int fileCount);
    void showHistory(const FolderHistory& history);
    // The history with its open dates settled in the order the grower gives for the folder,
    // asked once per folder; as it is when the grower leaves them open.
    FolderHistory withDatesSettled(const FolderHistory& history);
    void selectionChanged();
    void updateTargetDepth();
    void updateSummary();

    // Controls, named as their objectName.
    QLabel* FolderLab = nullptr;
    QPushButton *ChooseFolderBtn = nullptr, *ReloadBtn = nullptr, *CancelReadBtn = nullptr;
    QProgressBar* ReadProgressBar = nullptr;
    QLabel* SummaryLab = nullptr;
    QComboBox* BedCB = nullptr;
    QTableView* HistoryGrid = nullptr;
    QPushButton *OpenTestBtn = nullptr, *CompareBtn = nullptr;
    BedTimeLine* HistoryChart = nullptr;
    QLabel* UnreadableLab = nullptr;
    QListWidget* UnreadableLB = nullptr;

    BedTestsModel* m_model = nullptr;
    FolderReader* m_reader = nullptr;
    QString m_folder;
    QString m_preferredFile;
    FolderHistory m_history;
    // The grower's answer for each folder whose dates do not show their order: the order, or none
    // when the dates were left open. Not asked again when the folder is read again.
    QHash<QString, std::optional<regional::DateOrder>> m_dateOrders;
};

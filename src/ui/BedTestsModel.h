// The table of one bed's tests on the History page: a row per test, oldest first.
#pragma once

#include "Units.h"

#include "TestFolder.h"

#include <QAbstractTableModel>
#include <QCoreApplication>

#include <array>
#include <vector>

class BedTestsModel final : public QAbstractTableModel {
    Q_DECLARE_TR_FUNCTIONS(BedTestsModel)
public:
    enum Column {
        DateColumn,
        FileColumn,
        TraysColumn,
        MarColumn,
        CuColumn,
        DuLqColumn,
        ScMinColumn,
        Sc5Column,
        MinutesColumn,
        UnderTargetColumn,
        DuLhColumn,
        CvColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The tests shown (none for nullptr); they must stay where they are while shown.
    void setTests(const std::vector<FolderTest>* tests);
    // The depth the minutes column is worked out for, in mm.
    void setTargetDepth(int depthMm);
    int targetDepth() const { return m_depthMm; }
    // The units MAR and the depth are shown in.
    void setUnits(core::Units units);
    const FolderTest* test(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    using RowTexts = std::array<QString, ColumnCount>;
    // Worked out once a row: a column sized to its contents asks every row, on every layout.
    RowTexts rowTexts(const FolderTest& test) const;
    // The two figures that follow the target depth: the driest quarter's minutes, the bed under target.
    void setDepthTexts(RowTexts& texts, const FolderTest& test) const;
    // Why a figure shows "–"; empty when it has a value.
    QString missingReason(const FolderTest& test, Column column) const;

    const std::vector<FolderTest>* m_tests = nullptr;
    std::vector<RowTexts> m_texts;
    int m_depthMm = 10;
    core::Units m_units = core::Units::Metric;
};

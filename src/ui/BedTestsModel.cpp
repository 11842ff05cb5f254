// Each test's date, file, trays, indicators as the results panel shows them, DUlh and CV, and
// for the target depth the minutes its driest quarter needs and the share of the bed left under it.
#include "BedTestsModel.h"

#include "Evaluation.h"
#include "RegionalForms.h"
#include "RunTime.h"

#include <QCoreApplication>
#include "UnitTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

// Shows the tests of one bed as table rows, with the cell texts worked out ahead and kept in
// m_texts, one entry per test in the same order. Setting the tests fills all the texts; changing
// the target depth or the units rewrites just the columns that depend on it and signals the views.
// The model keeps the pointer and does not copy the tests, so the caller must leave the vector
// alive and unchanged until setTests is called again. A null pointer empties the table. Tool tips
// are made on request from the tests themselves.
void BedTestsModel::setTests(const std::vector<FolderTest>* tests)
{
    beginResetModel();
    m_tests = tests;
    m_texts.clear();
    if (tests) {
        m_texts.reserve(tests->size());
        for (const FolderTest& t : *tests) {
            m_texts.push_back(rowTexts(t));
            setDepthTexts(m_texts.back(), t);
        }
    }
    endResetModel();
}

void BedTestsModel::setTargetDepth(int depthMm)
{
    if (depthMm == m_depthMm)
        return;
    m_depthMm = depthMm;
    // With no tests set m_texts is empty, so the loop does not run and m_tests is not dereferenced
    // while null.
    for (size_t row = 0; row < m_texts.size(); ++row)
        setDepthTexts(m_texts[row], (*m_tests)[row]);
    // The headers name the depth, so they change even when the table has no rows. The range relies
    // on MinutesColumn coming before UnderTargetColumn.
    emit headerDataChanged(Qt::Horizontal, MinutesColumn, UnderTargetColumn);
    if (rowCount() > 0)
        emit dataChanged(index(0, MinutesColumn), index(rowCount() - 1, UnderTargetColumn));
}

// Gives null for a row outside the table. The pointer leads into the caller's vector and is good
// no longer than that vector's elements are.
const FolderTest* BedTestsModel::test(int row) const
{
    if (!m_tests || row < 0 || row >= rowCount())
        return nullptr;
    return &(*m_tests)[static_cast<size_t>(row)];
}

int BedTestsModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent gets 0 rows; views of a table model rely
    // on this.
    return parent.isValid() || !m_tests ? 0 : static_cast<int>(m_tests->size());
}

int BedTestsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

void BedTestsModel::setUnits(core::Units units)
{
    if (units == m_units)
        return;
    m_units = units;
    // rowTexts builds the whole row again, but MAR is the one text taken from it, as the other
    // stored texts are left as they are when the units change.
    for (size_t row = 0; row < m_texts.size(); ++row)
        m_texts[row][MarColumn] = rowTexts((*m_tests)[row])[MarColumn];
    // The header range runs on to the depth columns because their titles give the depth in the
    // chosen units, while the cell range below covers MAR alone.
    emit headerDataChanged(Qt::Horizontal, MarColumn, UnderTargetColumn);
    if (rowCount() > 0)
        emit dataChanged(index(0, MarColumn), index(rowCount() - 1, MarColumn));
}

BedTestsModel::RowTexts BedTestsModel::rowTexts(const FolderTest& t) const
{
    const QLocale locale;
    RowTexts texts;
    const core::DateTime& d = t.test.date;
    QString date = locale.toString(QDate(d.year, d.month, d.day), regional::shortDateFormat());
    // A test without a time of day shows its date alone, not a midnight nobody entered.
    if (d.hasTimeOfDay())
        date += u' ' + locale.toString(QTime(d.hour, d.minute, d.second), QLocale::ShortFormat);
    // A date that could be read two ways stands out; its tool tip tells the other way.
    if (t.ambiguousDate)
        date += QStringLiteral(" (?)");
    texts[DateColumn] = date;
    texts[FileColumn] = QFileInfo(t.fileName).fileName();
    texts[TraysColumn] = QStringLiteral("%1 x %2").arg(t.test.traysAcross).arg(t.test.traysAlong);
    const core::IndicatorTexts indicators =
        core::indicatorTexts(t.evaluation.uniformity, locale.decimalPoint().toStdString(), m_units);
    texts[MarColumn] = QString::fromStdString(indicators.mar);
    texts[CuColumn] = QString::fromStdString(indicators.cu);
    texts[DuLqColumn] = QString::fromStdString(indicators.duLq);
    texts[ScMinColumn] = QString::fromStdString(indicators.scMin);
    texts[Sc5Column] = QString::fromStdString(indicators.sc5);
    texts[DuLhColumn] = QString::fromStdString(indicators.duLh);
    texts[CvColumn] = QString::fromStdString(indicators.cv);
    return texts;
}

// Kept apart from rowTexts so that a new target depth rewrites two cells per row and leaves the
// date and indicators alone.
void BedTestsModel::setDepthTexts(RowTexts& texts, const FolderTest& t) const
{
    const core::RunTimes times = core::runTimes(t.evaluation.uniformity, m_depthMm);
    const core::RunTimeTexts shown = core::runTimeTexts(times, QLocale().decimalPoint().toStdString());
    texts[MinutesColumn] = QString::fromStdString(shown.minutesLowQuarter);
    texts[UnderTargetColumn] = QString::fromStdString(shown.underTargetPercent);
}

QString BedTestsModel::missingReason(const FolderTest& t, Column column) const
{
    const core::UniformityResult& u = t.evaluation.uniformity;
    // This share depends on the target depth, so it is worked out anew here, and core::runTimes
    // supplies the reason when there is no figure.
    if (column == UnderTargetColumn) {
        const core::RunTimes times = core::runTimes(u, m_depthMm);
        return times.underTargetPercent
            ? QString()
            : tr("Cannot be worked out: %1").arg(QString::fromStdString(times.reason));
    }
    // Any column other than DuLhColumn is treated as CV here, so callers must pass one of the
    // three columns that data() asks about.
    const std::optional<double>& figure = column == DuLhColumn ? u.duLh : u.cv;
    if (figure)
        return {};
    // Comes before the general answer: with a single tray the CV is put down to the tray count,
    // even if that tray was dry.
    if (column == CvColumn && u.n == 1)
        return tr("Cannot be worked out: a standard deviation needs at least two trays");
    return tr("Cannot be worked out: no water was caught, so MAR is 0");
}

QVariant BedTestsModel::data(const QModelIndex& index, int role) const
{
    // A row outside the tests ends here, which keeps the lookups in m_texts below within its rows.
    const FolderTest* t = index.isValid() ? test(index.row()) : nullptr;
    if (!t)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_texts[size_t(index.row())][size_t(index.column())];
    case Qt::TextAlignmentRole:
        // Relies on the column order: date and file come before TraysColumn and align left, and
        // the figures from there on align right.
        return index.column() >= TraysColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // The cell shows the bare file name, so the tip gives the full path with the platform's
        // separators.
        if (index.column() == FileColumn)
            return QDir::toNativeSeparators(t->fileName);
        if (index.column() == DuLhColumn || index.column() == CvColumn || index.column() == UnderTargetColumn)
            return missingReason(*t, Column(index.column()));
        // At most one of the two date tips applies, since settleDates clears ambiguousDate when it
        // fills settledDate.
        if (index.column() == DateColumn && t->ambiguousDate) {
            const core::DateTime& other = t->ambiguousDate->other;
            return QStringLiteral(
                       "The date line \"%1\" can also be read as %2; the test is placed by the date shown.")
                .arg(t->ambiguousDate->line,
                     QLocale().toString(QDate(other.year, other.month, other.day),
                                        regional::shortDateFormat()));
        }
        if (index.column() == DateColumn && t->settledDate) {
            const core::DateTime& other = t->settledDate->other;
            // takenOrder tells which way the line was read, and the sentence names the opposite
            // order for the other date. For "6/3/2025" read month first, the row stands at 3 June
            // and the tip offers 6 March. Both values go into one arg() call, so a "%2" in the
            // file's own line stays as text.
            const bool monthFirst = t->settledDate->takenOrder == regional::DateOrder::MonthFirst;
            return (monthFirst
                        ? QCoreApplication::translate(
                            "BedTestsModel",
                            "The date line \"%1\" is read with the month first, as the folder's dates are "
                            "written; with the day first it would be %2.")
                        : QCoreApplication::translate(
                            "BedTestsModel",
                            "The date line \"%1\" is read with the day first, as the folder's dates are "
                            "written; with the month first it would be %2."))
                .arg(t->settledDate->line,
                     QLocale().toString(QDate(other.year, other.month, other.day),
                                        regional::shortDateFormat()));
        }
        return {};
    default:
        return {};
    }
}

QVariant BedTestsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class answers for the rest, including the row headers, which it numbers from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DateColumn:
        return QStringLiteral("Date");
    case FileColumn:
        return QStringLiteral("File");
    case TraysColumn:
        return QStringLiteral("Trays");
    case MarColumn:
        return QStringLiteral("MAR ") + unittext::rate(m_units);
    case CuColumn:
        return QStringLiteral("CU %");
    case DuLqColumn:
        return QStringLiteral("DUlq %");
    case ScMinColumn:
        return QStringLiteral("SCmin");
    case Sc5Column:
        return QStringLiteral("SC5%");
    case DuLhColumn:
        return tr("DUlh %");
    case CvColumn:
        return tr("CV %");
    case MinutesColumn:
        // m_depthMm stays in millimetres whatever the units; the conversion is made here, for
        // display.
        return QStringLiteral("Min. for %1 %2, driest quarter")
            .arg(unittext::millimetreValue(m_depthMm, m_units), unittext::millimetres(m_units));
    case UnderTargetColumn:
        // The last "%" has no digit after it, so arg() leaves it in place as the percent sign.
        return tr("Bed under %1 %2 %")
            .arg(unittext::millimetreValue(m_depthMm, m_units), unittext::millimetres(m_units));
    default:
        return {};
    }
}

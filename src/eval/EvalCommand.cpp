// traywise-eval's work: reads test files as the desktop program opens them and prints their
// indicators.
#include "EvalCommand.h"

#include "Evaluation.h"
#include "OpenedTest.h"
#include "RegionalForms.h"
#include "RunTime.h"
#include "TestFolder.h"
#include "TrayTable.h"
#include "Units.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include <optional>

namespace {

// The CSV header stays on one line, to be copied as it is.
// clang-format off
const char* const HelpText =
    "Usage: traywise-eval [--csv] [--depth MM] [--units us] FILE...\n"
    "       traywise-eval [--csv] [--depth MM] [--units us] --history FOLDER\n"
    "       traywise-eval [--units us] --trays FILE\n"
    "\n"
    "Reads each Traywise test file (.cuf) exactly as the desktop program opens it and prints\n"
    "one line per file: file name, nursery, block, date, trays across x along, then the Mean\n"
    "Application Rate (MAR, mm/hr), the Coefficient of Uniformity (CU, %), the Scheduling\n"
    "Coefficients SCmin and SC5% and the low-quarter Distribution Uniformity (DUlq, %: the\n"
    "mean rate of the driest quarter of the bed as a percentage of MAR), each as the results\n"
    "panel shows it, and then the run time for a target depth: the whole minutes, rounded\n"
    "up, for the bed's average and for its driest quarter to receive the depth, and the extra\n"
    "water in per cent that running for the driest quarter costs beyond the average's need,\n"
    "and last the low-half Distribution Uniformity (DUlh, %: the mean rate of the driest\n"
    "half as a percentage of MAR), the Coefficient of Variation (CV, %: the rates' standard\n"
    "deviation, divided by n - 1, as a percentage of MAR) and the share of the trays (%)\n"
    "that get less than the depth when the bed runs for the average's minutes.\n"
    "Where no water was caught (MAR 0), or none in the driest quarter, those figures show\n"
    "\"\u2013\" (an empty field in CSV), and so does CV for a single tray, SCmin where a tray\n"
    "caught no water (it divides MAR by the driest tray's rate) and SC5% where the driest\n"
    "5 % of the trays caught none. Dates and numbers use the regional\n"
    "settings (LC_ALL, LC_TIME, LC_NUMERIC, LANG); a file saved under other settings is read as\n"
    "well where its numbers and date cannot be misread.\n"
    "\n"
    "Options:\n"
    "  --csv        print CSV (RFC 4180) with the header\n"
    "               file,nursery,block,date,trays_across,trays_along,mar_mm_per_hr,cu_percent,sc_min,sc_5pct,du_lq_percent,run_min_average,run_min_low_quarter,extra_water_percent,read_status,date_note,du_lh_percent,cv_percent,under_target_percent,missing_trays\n"
    "               and the date as yyyy-MM-dd; read_status is empty for a file read whole and\n"
    "               names the line and the reason for one whose reading stopped (its other\n"
    "               fields are then empty); date_note is empty unless the file's date reads two\n"
    "               ways (\"4/2/2026\": 4 February or 2 April), and then names the reading taken,\n"
    "               why, and the other reading; missing_trays counts the trays of the bed\n"
    "               marked missing (knocked over), which every figure leaves out\n"
    "  --depth MM   the target depth for the run times, a whole number of mm from 1 to 99\n"
    "               (10 when not given)\n"
    "  --units metric|us\n"
    "               the units rates and lengths are printed in: metric (the default) or US\n"
    "               customary, MAR in in/hr and the depth in inches (still given in mm with\n"
    "               --depth); the CSV headings say so (mar_in_per_hr; with --trays across_ft,\n"
    "               along_ft, rate_in_per_hr). CU, SC and DU do not change\n"
    "  --history FOLDER\n"
    "               every test file (.cuf) in the folder, not in its subfolders, bed by bed:\n"
    "               the beds by nursery and then block (compared without regard to case and\n"
    "               to blanks before and after), each bed's tests by date, oldest first; a\n"
    "               file that gives no test is named on standard error with its reason\n"
    "  --trays      print every active tray of one file as CSV instead, in the order of the grid\n"
    "               (a1, a2, ... then b1, ...), UTF-8 with point decimals whatever the settings:\n"
    "               tray,row,column,across_m,along_m,volume_ml,rate_mm_per_hr,low_quarter,missing\n"
    "               (positions as the graphs place them: across_m from column 1, along_m from\n"
    "               the last row, so row a lies at the far end of the along axis; low_quarter\n"
    "               \"yes\" for the trays of the driest quarter; missing \"yes\" for a tray\n"
    "               marked missing, whose volume_ml and rate_mm_per_hr are empty)\n"
    "  --help       show this text\n"
    "  --           end of options; every later argument is a file\n"
    "\n"
    "Every date that reads two ways gets a line on standard error naming the file and the\n"
    "reading taken.\n"
    "\n"
    "A file that cannot be opened or whose reading stops early gets a message on standard\n"
    "error naming the file (and the line) and the reason, and no figures: with --csv a row\n"
    "with only its name and read_status. A tray diameter or duration of 0 prints\n"
    "\"FILE: Floating point division by zero.\" and no row.\n"
    "\n"
    "Exit status: 0 when every file was read completely and evaluated, 1 otherwise (also\n"
    "for a history folder that cannot be read),\n"
    "2 for wrong usage.\n";
// clang-format on

void print(std::FILE* stream, const QString& text)
{
    // Encodes in the local 8-bit encoding, so file names and messages suit the user's terminal.
    // The tray table, which must stay UTF-8, is therefore written without this function.
    const QByteArray bytes = text.toLocal8Bit();
    // The length is that of the encoded bytes, not of the QString: a letter such as "é" may take
    // two bytes, and counting characters would cut the end off.
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// Quotes a field as RFC 4180 asks, and only where it has to: a text without comma, quote or line
// break comes back as it is, so an empty text stays an empty field. Bed 3, "north" becomes "Bed 3,
// ""north""".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString doubled = text;
    // The inner quotes are doubled before the outer pair is added; the other way round the
    // enclosing quotes would be doubled too and the field would not parse.
    doubled.replace(u"\""_qs, u"\"\""_qs);
    return u'"' + doubled + u'"';
}

// One line per file, so a text that came with control characters is shown with blanks.
QString plainField(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // Covers tab, carriage return and line feed among others. Each is swapped for one blank,
        // so the length stays the same and the text cannot break the line it is printed in.
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return out;
}

// Only the rate heading depends on the units. The 20 names stand in the same order as the fields
// in printFigures and the row for a stopped file in evaluateFile, so a new column has to be added
// in all three places, or the values slide under the wrong headings.
std::string csvHeader(core::Units units)
{
    return std::string("file,nursery,block,date,trays_across,trays_along,mar_") + core::rateKey(units)
        + ",cu_percent,sc_min,sc_5pct,du_lq_percent,run_min_average,run_min_low_quarter,extra_water_percent,"
          "read_status,date_note,du_lh_percent,cv_percent,under_target_percent,missing_trays\r\n";
}

// What the output looks like: CSV or lines, the depth of the run times and the units.
struct Shape {
    bool csv = false;
    // Kept in millimetres whatever the units are; only the text printed for the depth is
    // converted.
    int depthMm = core::DefaultTargetDepth;
    core::Units units = core::Units::Metric;
};

// Where the output goes: standard output and standard error for the program.
struct Streams {
    // Both streams are borrowed from the caller: the code here writes to them and flushes `out`,
    // but does not close either.
    std::FILE* out;
    std::FILE* err;
};

// Why a date that reads two ways was read as it was.
enum class DateReason {
    FileAlone,  // a file on its own: the order this system's settings suggest
    FolderUnsettled,  // a folder whose dates do not show one order
    FolderOrder,  // the order the folder's other dates show
};

QString isoDate(const core::DateTime& d)
{
    // QDate gives an empty string for a date that does not exist, so such a date would show as
    // nothing rather than as a wrong day.
    return QDate(d.year, d.month, d.day).toString(Qt::ISODate);
}

// Names the reading taken of a date line that reads two ways, why, and the other reading.
QString dateNote(const DateReadings& readings, DateReason reason)
{
    const bool dayFirst = readings.takenOrder == regional::DateOrder::DayFirst;
    const QString order = dayFirst ? QCoreApplication::translate("traywise-eval", "day first")
                                   : QCoreApplication::translate("traywise-eval", "month first");
    QString why;
    // There is no default branch, so a compiler that checks enum switches can point here when a
    // reason is added; without a case for it the brackets of the note would stay empty.
    switch (reason) {
    case DateReason::FileAlone:
        why = QCoreApplication::translate("traywise-eval", "the file does not say which");
        break;
    case DateReason::FolderUnsettled:
        why = QCoreApplication::translate("traywise-eval", "the folder's dates do not say which");
        break;
    case DateReason::FolderOrder:
        why = QCoreApplication::translate("traywise-eval", "as the folder's other dates are written");
        break;
    }
    // One arg() call with all five texts fills the places in a single pass. The first text comes
    // from the test file, and with chained calls a "%2" inside it would be taken for a place to
    // fill. For "4/2/2026" taken day first the note reads: "4/2/2026" read as 2026-02-04, day
    // first (the file does not say which); the other way it is 2026-04-02.
    return QCoreApplication::translate("traywise-eval", "\"%1\" read as %2, %3 (%4); the other way it is %5")
        .arg(readings.line, isoDate(readings.taken), order, why, isoDate(readings.other));
}

// The note of a date the evaluator had to choose, also told on standard error; empty for none.
QString noteDate(const QString& fileName, const std::optional<DateReadings>& readings, DateReason reason,
                 const Streams& io)
{
    // The usual case of a date with one reading: nothing is printed, and the empty note becomes
    // the empty date_note field.
    if (!readings)
        return {};
    const QString note = dateNote(*readings, reason);
    print(io.err, fileName + u": "_qs + plainField(note) + u'\n');
    // The note goes back with the characters of the file's date line as they were, since csvField
    // quotes it later; only the copy on standard error had its control characters blanked.
    return note;
}

// Where and why the reading stopped; empty for a file read whole.
QString readStatus(const OpenedTest& opened)
{
    // The reason is dereferenced only after whole() has said no, so this relies on a stopped
    // reading carrying its error.
    return opened.read.whole() ? QString() : unreadableReason(*opened.read.stopped);
}

// Opens one file as the desktop program does, telling standard error what went wrong.
OpenedTest openTest(const QString& fileName, const Streams& io)
{
    // The result is returned whether or not it can be used. The message has been printed by then,
    // so callers need only test complete() and must do so before they take the evaluation's value.
    // The evaluation itself is looked at only for a file read whole.
    OpenedTest opened = openTestFile(fileName);
    if (!opened.read.whole()) {
        // Figures of half a file would pass for a test's: none are given.
        print(io.err, fileName + u": "_qs + readStatus(opened) + u'\n');
    } else if (!opened.evaluation->has_value()) {
        const QString reason = QString::fromStdString(opened.evaluation->error().message);
        // The calculation's message comes without its full stop, which is added here;
        // evaluateFolder does the same for a division by zero, so both modes word it alike.
        print(io.err, fileName + u": "_qs + reason + u".\n"_qs);
    }
    return opened;
}

// Prints every tray of one file; false when it was not read completely or not evaluated.
bool printTrays(const QString& fileName, core::Units units, const Streams& io)
{
    const OpenedTest opened = openTest(fileName, io);
    // Silent, because openTest has already named the file and the reason on standard error.
    if (!opened.complete())
        return false;
    // UTF-8 whatever the user's settings, as a spreadsheet expects it.
    const std::string text = core::trayCsv(opened.evaluation->value(), units);
    // Written directly and not through print(), which would turn the text into the local encoding.
    std::fwrite(text.data(), 1, text.size(), io.out);
    return true;
}

// One evaluated test: a CSV row or a line of text.
void printFigures(const QString& fileName, const core::CatchTest& test,
                  const core::UniformityResult& uniformity, const Shape& shape, const QString& note,
                  const Streams& io)
{
    const bool csv = shape.csv;
    // The user's decimal sign is used in CSV as well. Under German settings a rate reads 12,5, and
    // csvField then puts it in quotes because of the comma.
    const std::string decimalPoint = QLocale().decimalPoint().toStdString();
    const core::IndicatorTexts texts = core::indicatorTexts(uniformity, decimalPoint, shape.units);
    // The run times are worked out from the depth in millimetres, so --units changes how the depth
    // is shown but not the minutes.
    const core::RunTimes times = core::runTimes(uniformity, shape.depthMm);
    // The texts hold a dash where a time has no value. The CSV branch therefore asks the optional
    // values in `times` whether to print the text or leave the field empty.
    const core::RunTimeTexts timeTexts = core::runTimeTexts(times, decimalPoint);
    const QString runAverage = QString::fromStdString(timeTexts.minutesAverage);
    const QString runLowQuarter = QString::fromStdString(timeTexts.minutesLowQuarter);
    const QString extraWater = QString::fromStdString(timeTexts.extraWaterPercent);
    const QString mar = QString::fromStdString(texts.mar);
    const QString cu = QString::fromStdString(texts.cu);
    const QString scMin = QString::fromStdString(texts.scMin);
    const QString sc5 = QString::fromStdString(texts.sc5);
    const QString duLq = QString::fromStdString(texts.duLq);
    const QString duLh = QString::fromStdString(texts.duLh);
    const QString cv = QString::fromStdString(texts.cv);
    const QString underTarget = QString::fromStdString(timeTexts.underTargetPercent);
    const QString nursery = QString::fromStdString(test.nursery);
    const QString block = QString::fromStdString(test.block);

    if (csv) {
        const QDate date(test.date.year, test.date.month, test.date.day);
        // A coefficient without a value is an empty field, as the run times are.
        const QString scMinField = texts.scMinMissing.empty() ? scMin : QString();
        // A text in sc5Missing or scMinMissing means that the coefficient has no value, so here an
        // empty string is the good case.
        const QString sc5Field = texts.sc5Missing.empty() ? sc5 : QString();
        // The order is that of csvHeader. The bare empty field after the extra water is
        // read_status, which has nothing to say here, as a file whose reading stopped gets no
        // figures.
        const QStringList fields {fileName,
                                  nursery,
                                  block,
                                  date.toString(Qt::ISODate),
                                  QString::number(test.traysAcross),
                                  QString::number(test.traysAlong),
                                  mar,
                                  cu,
                                  scMinField,
                                  sc5Field,
                                  duLq,
                                  times.minutesAverage ? runAverage : QString(),
                                  times.minutesLowQuarter ? runLowQuarter : QString(),
                                  times.extraWaterPercent ? extraWater : QString(),
                                  QString(),
                                  note,
                                  uniformity.duLh ? duLh : QString(),
                                  uniformity.cv ? cv : QString(),
                                  times.underTargetPercent ? underTarget : QString(),
                                  QString::number(core::missingInActiveBlock(test))};
        QStringList quoted;
        // Numbers go through csvField like the names do, because a decimal comma would otherwise
        // split one value over two columns.
        for (const QString& f : fields)
            quoted << csvField(f);
        // Rows end in CR LF as the header does, whatever the platform's own line ending.
        print(io.out, quoted.join(u',') + u"\r\n"_qs);
    } else {
        // The names are cleaned with plainField because they come from outside and may hold line
        // breaks. For the optional figures the per cent sign is added only when there is a value,
        // so a dash stands alone. The date note is not part of this line: readers of the text
        // output find it on standard error.
        QStringList fields{plainField(fileName), plainField(nursery), plainField(block),
                                 regional::dateLineText(test.date),
                                 QStringLiteral("%1 x %2").arg(test.traysAcross).arg(test.traysAlong),
                                 u"MAR "_qs + mar + u' ' + QLatin1String(core::rateSymbol(shape.units)),
                                 u"CU "_qs + cu + u" %"_qs,
                                 u"SCmin "_qs + scMin, u"SC5% "_qs + sc5, u"DUlq "_qs + duLq + u" %"_qs,
                                 QStringLiteral("Minutes for %1 %2: average %3, driest quarter %4")
                                     .arg(QString::fromStdString(core::lengthText(
                                              core::shownMillimetres(shape.depthMm, shape.units), shape.units,
                                              decimalPoint)),
                                          QLatin1String(core::millimetreSymbol(shape.units)), runAverage,
                                          runLowQuarter),
                                 u"Extra water "_qs + extraWater
                                     + (times.extraWaterPercent ? u" %"_qs : QString()),
                                 QCoreApplication::translate("EvalCommand", "DUlh %1").arg(duLh)
                                     + (uniformity.duLh ? u" %"_qs : QString()),
                                 QCoreApplication::translate("EvalCommand", "CV %1").arg(cv)
                                     + (uniformity.cv ? u" %"_qs : QString()),
                                 QCoreApplication::translate("EvalCommand", "Under target %1").arg(underTarget)
                                     + (times.underTargetPercent ? u" %"_qs : QString())};
        // Said only where it matters, so the line of a test with every tray is as it was.
        if (const int missing = core::missingInActiveBlock(test); missing > 0)
            fields << QCoreApplication::translate("EvalCommand", "Missing trays %1").arg(missing);
        print(io.out, fields.join(u" | "_qs) + u'\n');
    }
}

// Reads and evaluates one file; false when it was not read completely or not evaluated.
bool evaluateFile(const QString& fileName, const Shape& shape, const Streams& io)
{
    const OpenedTest opened = openTest(fileName, io);
    // Only a stopped reading gets a row, and only in CSV. A file that was read whole but could not
    // be evaluated, as with a duration of 0, falls through to the next check and leaves no row.
    if (!opened.read.whole() && shape.csv) {
        // A row that says the file was not read, so a spreadsheet of many files cannot show it as
        // a dry bed: no figures, the reason in the last column.
        QStringList fields{csvField(fileName)};
        // The name and 13 empty fields make 14, which puts read_status in column 15 under its
        // heading; the five empty fields after it bring the row to the header's 20.
        for (int i = 0; i < 13; ++i)
            fields << QString();
        // The fields are quoted as they are added, so the join below must not pass them through
        // csvField a second time.
        fields << csvField(readStatus(opened)) << QString() << QString() << QString() << QString() << QString();
        print(io.out, fields.join(u',') + u"\r\n"_qs);
        return false;
    }
    // Reached by a stopped reading in text mode and by a failed evaluation in either mode;
    // openTest has already reported both.
    if (!opened.complete())
        return false;
    // Comes after the check above, so a file without figures gets no line about its date.
    const QString note = noteDate(fileName, opened.read.ambiguousDate, DateReason::FileAlone, io);
    printFigures(fileName, opened.read.test, opened.evaluation->value().uniformity, shape, note, io);
    return true;
}

// Every test of a folder, bed by bed and oldest first; false when a file gave no test or the
// folder could not be read.
bool evaluateFolder(const QString& folder, const Shape& shape, const Streams& io)
{
    // Reading, evaluating and sorting are done in this call; the loops below print beds and tests
    // in the order they arrive, so a change of order belongs there and not here.
    const FolderHistory history = readFolderHistory(folder);
    if (history.folderError) {
        print(io.err, folder + u": "_qs + QString::fromStdString(history.folderError->message) + u'\n');
        return false;
    }
    // These messages come before the first figures, wherever the files stand in the folder. Unlike
    // evaluateFile, this mode gives a stopped file no CSV row, so standard error is the only place
    // that names it.
    for (const UnreadableFile& file : history.unreadable) {
        // A division by zero means the file was read but its figures could not be worked out; its
        // message needs the full stop that openTest adds for a single file.
        const bool calculation = file.error.code == core::ErrorCode::DivisionByZero;
        print(io.err, file.fileName + u": "_qs + unreadableReason(file.error) + (calculation ? u"."_qs : QString())
                          + u'\n');
    }
    for (const Bed& bed : history.beds) {
        for (const FolderTest& test : bed.tests) {
            // A date settled by the rest of the folder comes first, as its note can give that as
            // the reason. When neither value is set, noteDate gets an empty optional, prints
            // nothing and returns an empty note.
            const QString note = test.settledDate
                ? noteDate(test.fileName, test.settledDate, DateReason::FolderOrder, io)
                : noteDate(test.fileName, test.ambiguousDate, DateReason::FolderUnsettled, io);
            printFigures(test.fileName, test.test, test.evaluation.uniformity, shape, note, io);
        }
    }
    // One file without a test is enough for exit status 1, though the figures of the others have
    // been printed. A history with no beds and no unreadable files counts as good.
    return history.unreadable.empty();
}

// A whole number of millimetres from 1 to 99, digits only; 0 when the text is not one.
int depthFromText(const QString& text)
{
    // Two characters are enough for 99, and the limit keeps toInt far from overflow. "07" is
    // accepted as 7, while "100" and the empty text give 0, which the caller's range check turns
    // away.
    if (text.isEmpty() || text.size() > 2)
        return 0;
    // Compares with the plain digits 0 to 9, so a sign, a blank, a decimal point or the digits of
    // another script are refused: "+5" and "5." both give 0.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return 0;
    return text.toInt();
}

// Returns the exit status for wrong usage, so that a caller can report and leave in one statement.
int usageError(const Streams& io, const QString& message)
{
    print(io.err, u"traywise-eval: "_qs + message + u"\nTry 'traywise-eval --help'.\n"_qs);
    return 2;
}

}  // namespace

// Works in two stages: the loop reads the whole command line, then one of three modes runs: a
// folder, the trays of one file, or a list of files. No test file is opened before the arguments
// are accepted, so an error in the last argument prints no figures for the earlier ones.
int runEvalCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    const Streams io {out, err};
    const qsizetype argc = arguments.size();
    Shape shape;
    // This and the next line are references into `shape`, so setting them while parsing changes
    // what is handed to the printing functions.
    bool& csv = shape.csv;
    int& depthMm = shape.depthMm;
    bool trays = false;
    // Set by "--" and never cleared. Each option test below asks it first, so that afterwards even
    // "--csv" is taken as a file name.
    bool optionsEnded = false;
    QStringList files;
    std::optional<QString> historyFolder;
    for (qsizetype i = 0; i < argc; ++i) {
        const QString arg = arguments.at(i);
        // Takes effect when the loop reaches it: "--csv --help" prints the help and gives 0, but a
        // wrong option standing before it ends the run with 2 first.
        if (!optionsEnded && arg == u"--help"_qs) {
            std::fputs(HelpText, out);
            return 0;
        }
        if (!optionsEnded && arg == u"--csv"_qs) {
            csv = true;
        } else if (!optionsEnded && arg == u"--trays"_qs) {
            trays = true;
        } else if (!optionsEnded && (arg == u"--depth"_qs || arg.startsWith(u"--depth="_qs))) {
            QString value;
            // "--depth" alone has 7 characters, so anything longer is the form with "=", whose
            // value starts at position 8. "--depth=" with nothing after it gives an empty value,
            // which the range check refuses.
            if (arg.size() > 7) {
                value = arg.mid(8);
            } else if (i + 1 < argc) {
                // Moving `i` on uses up the value, so the loop does not meet it again as a file.
                // It is taken even if it looks like an option: "--depth --csv" complains about the
                // depth "--csv".
                value = arguments.at(++i);
            } else {
                return usageError(io, u"--depth needs a value: a whole number of mm from 1 to 99"_qs);
            }
            depthMm = depthFromText(value);
            // A text that is not a number arrives here as 0 and gets the same message as a number
            // out of range. When the option is given twice, the later value stands.
            if (depthMm < core::MinTargetDepth || depthMm > core::MaxTargetDepth)
                return usageError(io, u"the target depth must be a whole number of mm from 1 to 99, not \""_qs
                                  + value + u'"');
        } else if (!optionsEnded && (arg == u"--units"_qs || arg.startsWith(u"--units="_qs))) {
            QString value;
            // "--units" has 7 characters as well, so the same positions hold as for --depth.
            if (arg.size() > 7)
                value = arg.mid(8);
            else if (i + 1 < argc)
                value = arguments.at(++i);
            else
                return usageError(io, u"--units needs a value: metric or us"_qs);
            // The value is compared exactly, with regard to case: "US" is refused.
            if (value == u"us"_qs)
                shape.units = core::Units::UsCustomary;
            else if (value == u"metric"_qs)
                shape.units = core::Units::Metric;
            else
                return usageError(io, u"the units must be metric or us, not \""_qs + value + u'"');
        } else if (!optionsEnded && (arg == u"--history"_qs || arg.startsWith(u"--history="_qs))) {
            // A second folder is refused rather than replacing the first, unlike a repeated
            // --depth or --units.
            if (historyFolder)
                return usageError(io, u"--history takes one folder"_qs);
            // "--history" has 9 characters, so with "=" the folder's name starts at position 10.
            if (arg.size() > 9)
                historyFolder = arg.mid(10);
            else if (i + 1 < argc)
                historyFolder = arguments.at(++i);
            else
                return usageError(io, u"--history needs a folder"_qs);
        } else if (!optionsEnded && arg == u"--"_qs) {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg != u"-"_qs) {
            // A lone "-" does not come here but is taken as a file name. A file whose name starts
            // with a dash has to follow "--".
            return usageError(io, u"unknown option "_qs + arg);
        } else {
            files << arg;
        }
    }
    // Checked before the test for an empty file list, since this mode is used without any files
    // and would otherwise be refused.
    if (historyFolder) {
        if (trays || !files.isEmpty())
            return usageError(io, u"--history takes a folder and no test file or --trays"_qs);
        // The header goes out before the folder is read, so a folder that cannot be read still
        // leaves a header line, with the reason on standard error and status 1.
        if (csv)
            std::fputs(csvHeader(shape.units).c_str(), out);
        const bool good = evaluateFolder(*historyFolder, shape, io);
        // Flushed here because the caller owns the stream and may look at what was written while
        // the process goes on.
        std::fflush(out);
        return good ? 0 : 1;
    }
    if (files.isEmpty())
        return usageError(io, u"no test file given"_qs);
    if (trays) {
        // --csv is refused because the tray table is CSV already, with columns of its own; a
        // second file would put two tables with separate headers into one output.
        if (csv || files.size() > 1)
            return usageError(io, u"--trays takes exactly one test file and no --csv"_qs);
        const bool good = printTrays(files.first(), shape.units, io);
        std::fflush(out);
        return good ? 0 : 1;
    }

    // Printed once for the whole list, ahead of the first file, so it is there even when none of
    // the files gives a row.
    if (csv)
        std::fputs(csvHeader(shape.units).c_str(), out);
    bool allGood = true;
    for (const QString& file : files)
        allGood = evaluateFile(file, shape, io) && allGood;
    std::fflush(out);
    return allGood ? 0 : 1;
}

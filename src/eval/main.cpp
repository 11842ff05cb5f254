// traywise-eval: reads test files as the desktop program opens them and prints their indicators.
#include "Evaluation.h"
#include "RegionalForms.h"
#include "TestFile.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QStringList>

#include <cstdio>

namespace {

const char* const HelpText =
    "Usage: traywise-eval [--csv] FILE...\n"
    "\n"
    "Reads each Traywise test file (.cuf) exactly as the desktop program opens it and prints\n"
    "one line per file: file name, nursery, block, date, trays across x along, then the Mean\n"
    "Application Rate (MAR, mm/hr), the Coefficient of Uniformity (CU, %), the Scheduling\n"
    "Coefficients SCmin and SC5% and the low-quarter Distribution Uniformity (DUlq, %: the\n"
    "mean rate of the driest quarter of the bed as a percentage of MAR), each as the results\n"
    "panel shows it. Dates and numbers use the regional settings (LC_ALL, LC_TIME,\n"
    "LC_NUMERIC, LANG), which must be those the files were saved under.\n"
    "\n"
    "Options:\n"
    "  --csv     print CSV (RFC 4180) with the header\n"
    "            file,nursery,block,date,trays_across,trays_along,mar_mm_per_hr,cu_percent,sc_min,sc_5pct,du_lq_percent\n"
    "            and the date as yyyy-MM-dd\n"
    "  --help    show this text\n"
    "  --        end of options; every later argument is a file\n"
    "\n"
    "A file that cannot be opened gets a message on standard error and no row. A file whose\n"
    "reading stops early gets a message naming the file, the line and the reason, and its row\n"
    "shows what was read, as the desktop program would. A tray diameter or duration of 0\n"
    "prints \"FILE: Floating point division by zero.\" and no row.\n"
    "\n"
    "Exit status: 0 when every file was read completely and evaluated, 1 otherwise,\n"
    "2 for wrong usage.\n";

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString doubled = text;
    doubled.replace(u"\""_qs, u"\"\""_qs);
    return u'"' + doubled + u'"';
}

// One line per file, so a text that came with control characters is shown with blanks.
QString plainField(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return out;
}

// Reads and evaluates one file; false when it was not read completely or not evaluated.
bool evaluateFile(const QString& fileName, bool csv)
{
    const TestFileRead read = readTestRecord(fileName);
    if (!read.whole()) {
        const core::Error& error = *read.stopped;
        QString where = fileName + u": "_qs;
        if (error.code == core::ErrorCode::ReadStopped)
            where += QStringLiteral("line %1: ").arg(error.line);
        print(stderr, where + QString::fromStdString(error.message) + u'\n');
        if (error.code == core::ErrorCode::CannotOpen)
            return false;
    }

    // The desktop program recalculates after every read, also after one that stopped early.
    const core::CatchTest& test = read.test;
    const core::Expected<core::Evaluation> evaluation = core::evaluate(test);
    if (!evaluation) {
        print(stderr, fileName + u": "_qs + QString::fromStdString(evaluation.error().message) + u".\n"_qs);
        return false;
    }

    const core::IndicatorTexts texts =
        core::indicatorTexts(evaluation->uniformity, QLocale().decimalPoint().toStdString());
    const QString mar = QString::fromStdString(texts.mar);
    const QString cu = QString::fromStdString(texts.cu);
    const QString scMin = QString::fromStdString(texts.scMin);
    const QString sc5 = QString::fromStdString(texts.sc5);
    const QString duLq = QString::fromStdString(texts.duLq);
    const QString nursery = QString::fromStdString(test.nursery);
    const QString block = QString::fromStdString(test.block);

    if (csv) {
        const QDate date(test.date.year, test.date.month, test.date.day);
        const QStringList fields{fileName, nursery, block, date.toString(Qt::ISODate),
                                 QString::number(test.traysAcross), QString::number(test.traysAlong),
                                 mar, cu, scMin, sc5, duLq};
        QStringList quoted;
        for (const QString& f : fields)
            quoted << csvField(f);
        print(stdout, quoted.join(u',') + u"\r\n"_qs);
    } else {
        const QStringList fields{plainField(fileName), plainField(nursery), plainField(block),
                                 regional::dateLineText(test.date),
                                 QStringLiteral("%1 x %2").arg(test.traysAcross).arg(test.traysAlong),
                                 u"MAR "_qs + mar + u" mm/hr"_qs, u"CU "_qs + cu + u" %"_qs,
                                 u"SCmin "_qs + scMin, u"SC5% "_qs + sc5, u"DUlq "_qs + duLq + u" %"_qs};
        print(stdout, fields.join(u" | "_qs) + u'\n');
    }
    return read.whole();
}

}  // namespace

int main(int argc, char* argv[])
{
    bool csv = false;
    bool optionsEnded = false;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (!optionsEnded && arg == u"--help"_qs) {
            std::fputs(HelpText, stdout);
            return 0;
        }
        if (!optionsEnded && arg == u"--csv"_qs) {
            csv = true;
        } else if (!optionsEnded && arg == u"--"_qs) {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(u'-') && arg != u"-"_qs) {
            print(stderr, u"traywise-eval: unknown option "_qs + arg + u"\nTry 'traywise-eval --help'.\n"_qs);
            return 2;
        } else {
            files << arg;
        }
    }
    if (files.isEmpty()) {
        std::fputs("traywise-eval: no test file given\nTry 'traywise-eval --help'.\n", stderr);
        return 2;
    }

    if (csv)
        std::fputs("file,nursery,block,date,trays_across,trays_along,mar_mm_per_hr,cu_percent,sc_min,sc_5pct,du_lq_percent\r\n", stdout);
    bool allGood = true;
    for (const QString& file : files)
        allGood = evaluateFile(file, csv) && allGood;
    std::fflush(stdout);
    return allGood ? 0 : 1;
}

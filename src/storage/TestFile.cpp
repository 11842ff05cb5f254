// The .cuf writer and reader: one value per line, lines 1..155 + N, in the regional forms.
#include "TestFile.h"

#include "NumberText.h"
#include "RecordSink.h"
#include "RegionalForms.h"
#include "Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr qsizetype MaxLineLength = 200;
constexpr char EndOfData = 26;
// Empty lines appended for a notes count that runs past the end of the data; beyond this the
// count is taken as what it is, a damaged number, and no more lines are added.
constexpr int MaxNotesPastEnd = 1000;
// The missing trays' line is the program's own and kept whole: all 144 names take 492
// characters, more than the cut of the other lines would leave.
constexpr qsizetype MissingTraysLineLength = 1024;

// Empty for the real thing, a QFile; see setTestFileOpener.
TestFileOpener fileOpener;

// ---------------------------------------------------------------- writing

QByteArray textLine(const std::string& utf8)
{
    // A CR or an LF would end the line early and code 26 would end the whole file when read
    // back, shifting or losing every value after it; a blank keeps the file's layout intact.
    QString text = QString::fromStdString(utf8);
    text.replace(QChar(u'\r'), QChar(u' '));
    text.replace(QChar(u'\n'), QChar(u' '));
    text.replace(QChar(char16_t(EndOfData)), QChar(u' '));
    return cp1252::encode(text);
}

// ---------------------------------------------------------------- reading

// Splits the data into lines: CR LF, a lone CR and a lone LF each end a line (a file written
// here, edited on another system and brought back may have all three), code 26 ends the data.
// Test files keep only the first 200 characters of a line. Works from memory or streams from a
// device.
class LineReader {
public:
    LineReader(QByteArrayView data, LineLength length)
        : m_data(data.data()), m_size(data.size()), m_maxLength(maxLength(length))
    {}
    LineReader(QIODevice* device, LineLength length) : m_device(device), m_maxLength(maxLength(length)) {}

    bool atEnd()
    {
        return peek() < 0;
    }

    // `limit`: how much of the line to keep, when not the reader's own cut.
    QByteArray next(qsizetype limit = -1)
    {
        const qsizetype keep = limit < 0 ? m_maxLength : limit;
        QByteArray line;
        for (;;) {
            const int b = take();
            if (b < 0)
                break;
            if (b == '\r') {
                if (peek() == '\n')
                    take();
                break;
            }
            if (b == '\n')
                break;
            if (line.size() < keep)
                line.append(char(b));
        }
        return line;
    }

    const QString& error() const { return m_error; }

private:
    static qsizetype maxLength(LineLength length)
    {
        return length == LineLength::Cut ? MaxLineLength : std::numeric_limits<qsizetype>::max();
    }

    int peek()
    {
        if (m_ended)
            return -1;
        if (m_pos == m_size && !refill())
            return -1;
        const char c = m_data[m_pos];
        if (c == EndOfData) {
            m_ended = true;
            return -1;
        }
        return static_cast<unsigned char>(c);
    }

    int take()
    {
        const int b = peek();
        if (b >= 0)
            ++m_pos;
        return b;
    }

    bool refill()
    {
        if (!m_device) {
            m_ended = true;
            return false;
        }
        m_chunk.resize(64 * 1024);
        const qint64 got = m_device->read(m_chunk.data(), m_chunk.size());
        if (got <= 0) {
            if (got < 0)
                m_error = m_device->errorString();
            m_ended = true;
            return false;
        }
        m_data = m_chunk.constData();
        m_size = got;
        m_pos = 0;
        return true;
    }

    const char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_ended = false;
    QIODevice* m_device = nullptr;
    qsizetype m_maxLength = MaxLineLength;
    QByteArray m_chunk;
    QString m_error;
};

bool isBlankByte(char c) { return c == ' '; }

// Optional leading blanks, an optional sign, digits to the end; a signed 32-bit value.
bool parseInteger(QByteArrayView line, int& value)
{
    qsizetype i = 0;
    while (i < line.size() && isBlankByte(line[i]))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    if (i == line.size())
        return false;
    long long magnitude = 0;
    for (; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9')
            return false;
        magnitude = magnitude * 10 + (line[i] - '0');
        if (magnitude > 2147483648LL)
            return false;
    }
    const long long v = negative ? -magnitude : magnitude;
    if (v > 2147483647LL)
        return false;
    value = int(v);
    return true;
}

// Blanks, sign, digits with at most one regional separator, an optional exponent, blanks.
bool parseDecimal(QStringView line, QStringView separator, double& value)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && line[i] == u' ')
        ++i;
    std::string ascii;
    if (i < n && (line[i] == u'+' || line[i] == u'-')) {
        if (line[i] == u'-')
            ascii += '-';
        ++i;
    }
    bool seenSeparator = false;
    bool seenDigit = false;
    int leadingIntegerDigits = 0;   // significant digits before the separator
    int zerosAfterSeparator = 0;    // zeros before the first significant digit after it
    bool significant = false;
    while (i < n) {
        const QChar c = line[i];
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            seenDigit = true;
            if (c != u'0')
                significant = true;
            if (!seenSeparator && significant)
                ++leadingIntegerDigits;
            else if (seenSeparator && !significant)
                ++zerosAfterSeparator;
            ++i;
        } else if (!seenSeparator && !separator.isEmpty() && line.sliced(i).startsWith(separator)) {
            ascii += '.';
            seenSeparator = true;
            i += separator.size();
        } else {
            break;
        }
    }
    if (!seenDigit && !seenSeparator)
        return false;
    long long exponent = 0;
    if (i < n && (line[i] == u'e' || line[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (line[i] == u'+' || line[i] == u'-'))
            negativeExponent = line[i++] == u'-';
        bool exponentDigit = false;
        while (i < n && line[i] >= u'0' && line[i] <= u'9') {
            exponent = std::min(exponent * 10 + (line[i].unicode() - u'0'), 1000000000LL);
            exponentDigit = true;
            ++i;
        }
        if (!exponentDigit)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && line[i] == u' ')
        ++i;
    if (i != n)
        return false;
    if (!seenDigit || !significant) {
        value = 0.0;   // "0", "-0.0" and a separator alone are all nothing
        return true;
    }
    ascii += 'e';
    char exponentDigits[24];
    ascii.append(exponentDigits, std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, exponent).ptr);
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is no volume at all.
        const long long magnitude = exponent + (leadingIntegerDigits > 0 ? leadingIntegerDigits - 1 : -zerosAfterSeparator - 1);
        if (magnitude >= 0)
            return false;
        value = 0.0;
        return true;
    }
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The file's own separator first. A point or a comma, from a file written under other regional
// settings, cannot be misread either: the writer never writes a group separator.
bool parseVolume(QStringView line, const QString& separator, double& value)
{
    if (parseDecimal(line, separator, value))
        return true;
    for (const QStringView other : {u".", u","}) {
        if (other != separator && parseDecimal(line, other, value))
            return true;
    }
    return false;
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

class Reading {
public:
    Reading(LineReader& lines, TestFileSink& sink) : m_lines(lines), m_sink(sink) {}

    core::Expected<void> run()
    {
        if (readAll())
            return {};
        return core::Error{core::ErrorCode::ReadStopped, m_reason.toStdString(), m_lineNumber};
    }

private:
    bool readAll()
    {
        // Each line is read before its value is handed over: a line that could not be read must
        // not empty the field it was meant for.
        const QString nursery = textLine();
        if (!readOk() || !take(m_sink.setNursery(nursery)))
            return false;
        const QString block = textLine();
        if (!readOk() || !take(m_sink.setBlock(block)))
            return false;

        const QString dateText = textLine();
        if (!readOk())
            return false;
        const auto date = regional::readDateLine(dateText);
        if (!date)
            return fail(quoted(dateText) + QStringLiteral(" is not a date"));
        const core::DateTime& taken = date->date;
        if (!take(m_sink.setDate(QDateTime(QDate(taken.year, taken.month, taken.day),
                                           QTime(taken.hour, taken.minute, taken.second)))))
            return false;
        if (date->other && !take(m_sink.setAmbiguousDate({taken, *date->other, dateText, date->order})))
            return false;
        if (date->shows && !take(m_sink.setDateOrderShown(*date->shows)))
            return false;

        int value = 0;
        if (!integerLine(value) || !take(m_sink.setDiameter(value)))
            return false;
        if (!integerLine(value) || !take(m_sink.setSpacingAcross(value)))
            return false;
        if (!integerLine(value) || !take(m_sink.setSpacingAlong(value)))
            return false;
        if (!integerLine(value) || !take(m_sink.setTraysAcross(std::clamp(value, core::MinTrays, core::MaxTrays))))
            return false;
        if (!integerLine(value) || !take(m_sink.setTraysAlong(std::clamp(value, core::MinTrays, core::MaxTrays))))
            return false;
        if (!integerLine(value) || !take(m_sink.setRunTime(value)))
            return false;

        const QString separator = regional::fileDecimalSeparator();
        for (int field = 1; field <= core::TrayFieldCount; ++field) {
            const QString text = textLine();
            if (!readOk())
                return false;
            double ml = 0.0;
            if (!parseVolume(text, separator, ml))
                return fail(quoted(text) + QStringLiteral(" is not a number"));
            if (!take(m_sink.setVolume(field, ml)))
                return false;
        }

        if (!integerLine(value) || !take(m_sink.setGraphType(std::clamp(value, -1, 2))))
            return false;

        // The notes go before their count is read, so a damaged count leaves them empty.
        ++m_lineNumber;
        if (const core::Expected<void> cleared = m_sink.clearNotes(); !cleared)
            return refused(cleared.error());
        --m_lineNumber;
        int count = 0;
        if (!integerLine(count))
            return false;
        int pastEnd = 0;
        for (int i = 0; i < count; ++i) {
            const bool atEnd = m_lines.atEnd();
            if (!readOk())
                return false;
            if (atEnd && ++pastEnd > MaxNotesPastEnd)
                break;
            const QString note = textLine();
            if (!readOk() || !take(m_sink.appendNote(note)))
                return false;
        }
        if (!readOk())
            return false;
        // The missing trays' line, if the file has one; anything else after the notes is ignored.
        // A device that fails right after the notes has given the whole test, as it always did.
        if (pastEnd == 0 && !m_lines.atEnd()) {
            ++m_lineNumber;
            const QByteArray line = m_lines.next(MissingTraysLineLength);
            if (!readOk())
                return false;
            if (const std::vector<int> fields = readMissingTraysLine(line); !fields.empty())
                return take(m_sink.setMissingTrays(fields));
        }
        return true;
    }

    QString textLine()
    {
        ++m_lineNumber;
        return cp1252::decode(m_lines.next());
    }

    bool integerLine(int& value)
    {
        ++m_lineNumber;
        const QByteArray line = m_lines.next();
        if (!readOk())
            return false;
        if (!parseInteger(line, value))
            return fail(quoted(cp1252::decode(line)) + QStringLiteral(" is not a whole number"));
        return true;
    }

    bool readOk()
    {
        if (m_lines.error().isEmpty())
            return true;
        return fail(QStringLiteral("the file could not be read: ") + m_lines.error());
    }

    // The outcome of handing the value of the current line to the sink.
    bool take(const core::Expected<void>& accepted)
    {
        if (!readOk())
            return false;
        return accepted || refused(accepted.error());
    }

    bool refused(const core::Error& error)
    {
        return fail(error.message.empty() ? QStringLiteral("the value was not accepted")
                                          : QString::fromStdString(error.message));
    }

    bool fail(const QString& reason)
    {
        m_reason = reason;
        return false;
    }

    LineReader& m_lines;
    TestFileSink& m_sink;
    int m_lineNumber = 0;
    QString m_reason;
};

}  // namespace

QByteArray testFileBytes(const core::CatchTest& test)
{
    QByteArray out;
    out.reserve(2048);
    const auto line = [&out](QByteArrayView bytes) {
        out += bytes;
        out += "\r\n";
    };
    line(textLine(test.nursery));
    line(textLine(test.block));
    line(cp1252::encode(regional::dateLineText(test.date)));
    for (const int value : {test.diameter, test.spacingAcross, test.spacingAlong, test.traysAcross,
                            test.traysAlong, test.runTime})
        line(QByteArray::number(value));
    const std::string separator = regional::fileDecimalSeparator().toStdString();
    for (const double ml : test.volumes)
        line(cp1252::encode(QString::fromStdString(core::volumeText(ml, separator))));
    line(QByteArray::number(test.graphType));
    line(QByteArray::number(qsizetype(test.notes.size())));
    for (const std::string& note : test.notes)
        line(textLine(note));
    if (const QByteArray missing = missingTraysLine(test); !missing.isEmpty())
        line(missing);
    return out;
}

QByteArray missingTraysLine(const core::CatchTest& test)
{
    QByteArray text;
    for (int k = 1; k <= core::TrayFieldCount; ++k) {
        if (!test.missing[std::size_t(k - 1)])
            continue;
        text += ' ';
        text += char('a' + (k - 1) / core::GridSize);
        text += QByteArray::number((k - 1) % core::GridSize + 1);
    }
    return text.isEmpty() ? text : QByteArray(MissingTraysPrefix) + text;
}

std::vector<int> readMissingTraysLine(QByteArrayView line)
{
    std::vector<int> fields;
    const QByteArrayView prefix(MissingTraysPrefix);
    if (!line.startsWith(prefix))
        return fields;
    const QList<QByteArray> names = line.sliced(prefix.size()).toByteArray().split(' ');
    for (const QByteArray& name : names) {
        if (name.size() < 2 || name.size() > 3 || name.at(0) < 'a' || name.at(0) > 'l')
            continue;
        bool whole = false;
        const int column = name.mid(1).toInt(&whole);
        // Plain digits only: "b07" or "b+7" is not a name this writer makes.
        if (!whole || column < 1 || column > core::GridSize || name.at(1) == '0' || name.at(1) == '+')
            continue;
        const int field = core::fieldNumber(name.at(0) - 'a', column - 1);
        if (std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.push_back(field);
    }
    return fields;
}

core::Expected<void> writeFileWhole(const QString& fileName, const QByteArray& bytes)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    const auto failure = [&shownName](const QString& why) {
        return core::Error{core::ErrorCode::CannotSave,
                           QStringLiteral("\"%1\" could not be saved: %2").arg(shownName, why).toStdString()};
    };
    QSaveFile file(fileName);
    // Write-then-replace needs a new file beside the target; in a folder that allows no new files
    // a writable file is written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failure(why);
    }
    if (!file.commit())
        return failure(file.errorString());
    return {};
}

core::Expected<void> writeTestFile(const QString& fileName, const core::CatchTest& test)
{
    return writeFileWhole(fileName, testFileBytes(test));
}

core::Expected<void> readTestData(const QByteArray& data, TestFileSink& sink, LineLength length)
{
    LineReader lines(QByteArrayView(data), length);
    return Reading(lines, sink).run();
}

core::Expected<void> readTestFile(const QString& fileName, TestFileSink& sink, LineLength length)
{
    const auto notOpened = [](const QString& why) {
        return core::Error{core::ErrorCode::CannotOpen,
                           (QStringLiteral("the file could not be opened: ") + why).toStdString()};
    };
    if (QFileInfo(fileName).isDir())
        return notOpened(QStringLiteral("it is a folder"));
    const std::unique_ptr<QIODevice> file = fileOpener ? fileOpener(fileName) : std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        return notOpened(file->errorString());
    LineReader lines(file.get(), length);
    return Reading(lines, sink).run();
}

TestFileOpener setTestFileOpener(TestFileOpener opener)
{
    std::swap(opener, fileOpener);
    return opener;
}

TestFileRead readTestRecord(const QString& fileName, const core::CatchTest& start, LineLength length)
{
    RecordSink sink(RecordSink::Mode::AsShown, start);
    core::Expected<void> read = readTestFile(fileName, sink, length);
    TestFileRead result {sink.record(), std::nullopt, sink.ambiguousDate(), sink.dateOrderShown()};
    if (read) {
        // The notes were emptied before their count was read: those in the record are the file's.
        result.linesRead = TestFileRead::NotesCountLine + int(result.test.notes.size());
    } else {
        result.stopped = read.error();
        // A file that could not be opened gave no line.
        result.linesRead = read.error().code == core::ErrorCode::ReadStopped ? read.error().line - 1 : 0;
    }
    return result;
}

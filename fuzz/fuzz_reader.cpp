// libFuzzer target for the test file reader: any bytes, under four regional settings.
// Besides surviving, a file that reads completely must write and read back to the same record.
#include "Evaluation.h"
#include "RecordSink.h"
#include "TestFile.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QLocale& localeFor(std::uint8_t selector)
{
    static const QLocale locales[] = {QLocale(QStringLiteral("en_GB")), QLocale(QStringLiteral("en_US")),
                                      QLocale(QStringLiteral("de_DE")), QLocale(QLocale::C)};
    return locales[selector % 4];
}

bool writableVolumes(const core::CatchTest& t)
{
    // 4 significant digits of a value near the largest double overflow when read back.
    for (const double v : t.volumes) {
        if (!(std::fabs(v) < 1e307))
            return false;
    }
    return true;
}

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_reader: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    QLocale::setDefault(localeFor(data[0]));
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    RecordSink plain;
    const core::Expected<void> first = readTestData(bytes, plain);
    if (!first) {
        check(first.error().code == core::ErrorCode::ReadStopped, "data reported as not opened");
        check(first.error().line > 0, "a stopped reading names no line");
        check(!first.error().message.empty(), "a stopped reading gives no reason");
    }
    check(plain.record().notes.size() <= std::size_t(size) + 1000, "notes grew past the data");

    if (first && writableVolumes(plain.record())) {
        RecordSink again;
        const core::Expected<void> second = readTestData(testFileBytes(plain.record()), again);
        check(second.has_value(), "a record that was read could not be read back");
        core::CatchTest a = plain.record();
        core::CatchTest b = again.record();
        a.volumes = {};
        b.volumes = {};
        check(a == b, "a record changed on its way through the writer");
    }

    RecordSink shownSink(RecordSink::Mode::AsShown);
    (void)readTestData(bytes, shownSink);
    // Whatever was read evaluates, or fails only for a diameter or duration of 0.
    const core::Expected<core::Evaluation> evaluation = core::evaluate(shownSink.record());
    check(evaluation.has_value() || evaluation.error().code == core::ErrorCode::DivisionByZero,
          "a test that was read fails to evaluate for another reason");
    return 0;
}

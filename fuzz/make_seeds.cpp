// Writes the fuzzer's seed files: writer output under each regional setting the target selects.
#include "TestFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdio>

// Writes eight seeds, a default record and a filled one under each of four locales. Each file
// starts with one selector byte, which the fuzz target takes modulo 4 to choose its locale, and
// the rest is the test file itself. The locale order here must therefore match the target's table.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: make_seeds DIR\n", stderr);
        return 2;
    }
    const QString dir = QFile::decodeName(argv[1]);
    QDir().mkpath(dir);

    core::CatchTest full;
    full.nursery = "G\xc3\xa4rtnerei \xe2\x82\xac";
    full.block = "Bed 7";
    full.date = {2023, 11, 30, 15, 4, 59};
    full.notes = {"Windy.", "", "Nozzle 3 blocked"};
    full.traysAcross = 7;
    full.traysAlong = 5;
    for (int k = 0; k < core::TrayFieldCount; ++k)
        full.volumes[std::size_t(k)] = (k * 37) % 999 + (k % 4) * 0.25;
    // A large and a very small volume replace two of the patterned ones, which run in quarter
    // steps.
    full.volumes[5] = 12345;
    full.volumes[6] = 0.00002;
    full.graphType = 0;

    const char* locales[] = {"en_GB", "en_US", "de_DE", "C"};
    int written = 0;
    for (int i = 0; i < 4; ++i) {
        // Set before testFileBytes runs, so that the seed is written under the locale its first
        // byte selects.
        QLocale::setDefault(QLocale(QString::fromLatin1(locales[i])));
        int variant = 0;
        for (const core::CatchTest& t : {core::CatchTest{}, full}) {
            QFile file(QStringLiteral("%1/seed-%2-%3.cuf").arg(dir).arg(QString::fromLatin1(locales[i])).arg(variant++));
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(QByteArray(1, char(i)) + testFileBytes(t));
            ++written;
        }
    }
    std::printf("%d seed files in %s\n", written, argv[1]);
    return 0;
}

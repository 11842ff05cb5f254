// A test run registered under a real regional setting fails at once when the C library could not
// take that setting (the locale is not installed): in the C locale it would pass without proving
// anything.
#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void checkRequiredLocale()
{
    const char* wanted = std::getenv("TRAYWISE_REQUIRED_LOCALE");
    if (!wanted || !*wanted)
        return;
    // As QCoreApplication does, and as the program runs; also for tests without an application object.
    std::setlocale(LC_ALL, "");
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (!numeric || std::strcmp(numeric, wanted) != 0) {
        std::fprintf(stderr, "FAIL: this run needs the locale %s, but the C library is in %s: install it "
                             "(scripts/setup generates it)\n", wanted, numeric ? numeric : "(none)");
        std::exit(1);
    }
}

// Before main, so that tests without an application object run in the locale too; again once the
// application object exists, in case it changed anything.
[[maybe_unused]] const bool checkedAtStart = (checkRequiredLocale(), true);

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(checkRequiredLocale)

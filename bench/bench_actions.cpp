// Milliseconds a user waits for each everyday action, end to end through the windows on the
// offscreen platform, next to one 60 Hz frame: Open of a 12 x 12 test, Calculate All (with the
// contour shown and with the 3-D surface shown), one step of the 3-D rotation bar and a 12 x 12
// paste, with Tray Results shown beside the main window. Each action is timed up to the end of
// the paint it causes: Qt's posted update requests and the work the action queued run at once,
// so the windows paint what the action changed, as they would before the next frame. The paints
// each run made are counted, so a figure that left its graph unpainted shows. A last row draws
// the whole main window into a pixmap, about what uncovering it costs.
//
// Wall-clock milliseconds (median and max of 50 runs) and the main thread's processor time
// (median). The two differ on a busy machine: other programs take the processor, and Qt's raster
// engine hands large span fills to its own worker thread and waits for it. "--profile ACTION"
// (open, calculate, calculate3d, rotate, paste, grab) runs 50 of one action untimed, for
// valgrind --tool=callgrind. How to run it and past figures: bench/README.md.
#include "MainWindowHarness.h"
#include "SampleTests.h"
#include "SprinklerField.h"

#include "TestFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHash>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr double FrameBudgetMs = 1000.0 / 60.0;
constexpr int Runs = 50;
constexpr int WarmUpRuns = 5;

// Millilitres caught on the benchmarks' two-sprinkler field. `variant` moves the small unevenness,
// so each run changes what the graphs show (the contour keeps its frame while its data stays the same).
double caught(int row, int column, int variant)
{
    return std::round(20 + 5 * sprinklerRate(row, column, variant));
}

core::CatchTest sampleTest(int variant, int graphType)
{
    core::CatchTest test =
        samples::bed(12, 12, [variant](int row, int column) { return caught(row, column, variant); });
    test.nursery = "Bench Nursery";
    test.block = "Block 7";
    test.date = {2024, 3, 14, 9, 30, 0};
    test.notes = {"Morning run, light wind from the west.", "Two sprinklers, new nozzles."};
    test.graphType = graphType;
    return test;
}

// A block as a spreadsheet copies it: 12 rows of 12 tab-separated volumes.
QString pasteBlock(int variant)
{
    QString text;
    for (int row = 0; row < 12; ++row) {
        QStringList cells;
        for (int column = 0; column < 12; ++column)
            cells << QString::number(caught(row, column, variant + 2));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Counts the paint events each widget gets ("MainWin/Chart1"), to show what an action made Qt paint.
class PaintCounter : public QObject {
public:
    QHash<QString, int> counts;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            ++counts[widget->window()->objectName() + QLatin1Char('/') + widget->objectName()];
        }
        return false;
    }
};

// The posted update requests and queued work, until none is left.
void settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

struct Action {
    const char* key;
    const char* name;
    std::function<void(int)> prepare;  // untimed, before each run
    std::function<void()> run;  // timed, with the paint it causes
    QStringList watched;  // widgets whose paints are counted
};

struct Figures {
    double median = 0;
    double max = 0;
    double cpuMedian = 0;
    QHash<QString, int> paints;  // per widget, over the timed runs
};

Figures measure(const Action& action, PaintCounter& counter)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> wall, cpu;
    QHash<QString, int> paints;
    for (int run = 0; run < WarmUpRuns + Runs; ++run) {
        action.prepare(run);
        counter.counts.clear();
        const double cpuStart = threadCpuMs();
        const auto start = Clock::now();
        action.run();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double cpuMs = threadCpuMs() - cpuStart;
        if (run < WarmUpRuns)
            continue;
        wall.push_back(ms);
        cpu.push_back(cpuMs);
        for (const QString& name : action.watched)
            paints[name] += counter.counts.value(name);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], wall.back(), cpu[cpu.size() / 2], paints};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The unsaved work the windows keep for recovery goes to a home of the benchmark's own, apart
    // from the window tests, which may run beside it and clear their data folder.
    QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype profileAt = arguments.indexOf(QStringLiteral("--profile"));
    const QString profiled =
        profileAt >= 0 && profileAt + 1 < arguments.size() ? arguments.at(profileAt + 1) : QString();

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // Two files of each graph type, opened by turns.
    QStringList files[2];
    for (int graphType : {0, 1})
        for (int variant : {0, 1}) {
            const QString name =
                folder.filePath(QStringLiteral("bench-%1-%2.cuf").arg(graphType).arg(variant));
            if (!writeTestFile(name, sampleTest(variant, graphType))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                return 1;
            }
            files[graphType] << name;
        }

    MainWindowHarness h;
    TMainWin* window = h.w;
    // As MainWindowHarness::showActive, but a profiler may slow the program past the splash's
    // three seconds, so the splash need not come.
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 60000)) {
        std::fprintf(stderr, "the main window did not come up\n");
        return 1;
    }
    QWidget* splash = h.app.SplashScreen();
    if (QTest::qWaitFor([splash] { return splash->isVisible(); }, 3000))
        splash->hide();
    window->activateWindow();
    TResultsDlg* results = window->trayResults();
    results->showCentredOn(window);
    settle();

    PaintCounter counter;
    application.installEventFilter(&counter);

    // Untimed: nothing left to paint or to run before the timed action starts.
    const auto paintEverything = [&] {
        settle();
        window->repaint();
        results->repaint();
        settle();
    };
    const auto open = [&](const QString& fileName) {
        (void)window->LoadFile(fileName);
        paintEverything();
    };
    auto* rotation = control<QSlider>(window, "RotTrackBar");
    QAction* paste = window->findChild<QAction*>(QStringLiteral("PasteVolumes1"));
    QAction* undo = window->findChild<QAction*>(QStringLiteral("Undo1"));
    const QStringList charts {QStringLiteral("MainWin/Chart1"), QStringLiteral("MainWin/Chart2"),
                              QStringLiteral("ResultsDlg/ResultsDlg")};

    int turn = 0;
    const std::vector<Action> actions {
        {"open", "Open a 12 x 12 test (LoadFile)",
         [&](int run) {
             turn = run;
             paintEverything();
         },
         [&] {
             (void)window->LoadFile(files[0].at(turn % 2));
             settle();
         },
         charts},
        {"calculate", "Calculate All, contour shown",
         [&](int run) {
             if (run == 0)
                 open(files[0].at(0));
             h.setVolume(1, 40 + run % 2);  // a change the calculation then draws
             paintEverything();
         },
         [&] {
             (void)window->ApplyBtnClick();
             settle();
         },
         charts},
        {"calculate3d", "Calculate All, 3-D surface shown",
         [&](int run) {
             if (run == 0)
                 open(files[1].at(0));
             h.setVolume(1, 40 + run % 2);
             paintEverything();
         },
         [&] {
             (void)window->ApplyBtnClick();
             settle();
         },
         charts},
        {"rotate", "One step of the 3-D rotation bar",
         [&](int run) {
             if (run == 0)
                 open(files[1].at(0));
             turn = run;
             paintEverything();
         },
         [&] {
             rotation->setValue(rotation->value() + (turn % 2 ? -1 : 1));
             settle();
         },
         charts},
        {"paste",
         "Paste Volumes, a 12 x 12 block",
         [&](int run) {
             if (run == 0)
                 open(files[0].at(0));
             // From results that follow the inputs, which the paste then marks out of date.
             (void)window->ApplyBtnClick();
             QGuiApplication::clipboard()->setText(pasteBlock(run % 2));
             control<QWidget>(window, "ApplyBtn")->setFocus(Qt::OtherFocusReason);  // pasted from a1
             paintEverything();
         },
         [&] {
             paste->trigger();
             settle();
         },
         {QStringLiteral("MainWin/ExtendEdit1"), QStringLiteral("MainWin/StaleOverlay"),
          QStringLiteral("ResultsDlg/ResultsDlg")}},
        {"undo",
         "Undo a 12 x 12 Paste Volumes",
         [&](int run) {
             if (run == 0)
                 open(files[0].at(0));
             QGuiApplication::clipboard()->setText(pasteBlock(run % 2));
             control<QWidget>(window, "ApplyBtn")->setFocus(Qt::OtherFocusReason);
             paste->trigger();
             paintEverything();
         },
         [&] {
             undo->trigger();
             settle();
         },
         {QStringLiteral("MainWin/ExtendEdit1"), QStringLiteral("MainWin/StaleOverlay"),
          QStringLiteral("ResultsDlg/ResultsDlg")}},
        {"grab", "The whole main window drawn (grab)", [&](int) { paintEverything(); },
         [&] { (void)window->grab(); }, charts},
    };

    if (!profiled.isEmpty()) {
        const auto chosen = std::find_if(actions.begin(), actions.end(),
                                         [&](const Action& a) { return profiled == QLatin1String(a.key); });
        if (chosen == actions.end()) {
            std::fprintf(stderr, "--profile takes open, calculate, calculate3d, rotate, paste, undo or grab\n");
            return 1;
        }
        for (int run = 0; run < Runs; ++run) {
            chosen->prepare(run);
            chosen->run();
        }
        return 0;
    }

    std::printf("milliseconds per action, %d runs, offscreen, main window %d x %d, Tray Results shown\n",
                Runs, window->width(), window->height());
    std::printf("%-36s %8s %8s %8s   %-26s %s\n", "action", "median", "max", "cpu",
                "one 60 Hz frame = 16.7 ms", "paints per run");
    for (const Action& action : actions) {
        const Figures f = measure(action, counter);
        QStringList painted;
        for (const QString& name : action.watched)
            painted << QStringLiteral("%1 %2").arg(name).arg(double(f.paints.value(name)) / Runs);
        const char* verdict = f.median > FrameBudgetMs ? "OVER"
            : f.max > FrameBudgetMs                    ? "within (max over)"
                                                       : "within";
        std::printf("%-36s %8.2f %8.2f %8.2f   %-26s %s\n", action.name, f.median, f.max, f.cpuMedian,
                    verdict, qPrintable(painted.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }
    // A question or an error box would have changed what was measured.
    if (!h.dialogs.asked.isEmpty())
        std::printf("the windows asked: %s\n", qPrintable(h.dialogs.asked.join(QStringLiteral("; "))));
    return 0;
}

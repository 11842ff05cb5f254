// The yardstick for start-up: a bare Qt program that shows an empty 1000 x 760 main window. Like
// traywise under TRAYWISE_FIRST_PAINT, it prints the monotonic clock at its first paint and ends.
#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

class BareWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        if (m_painted)
            return;
        m_painted = true;
        // After this paint has reached the screen: the first event posted from here runs once the
        // window's painting has been flushed (traywise's probe does the same).
        QMetaObject::invokeMethod(this, [] {
            // The clock, and the processor time the process has used so far (all its threads).
            timespec now{}, used{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
            std::printf("first-paint %lld.%09ld %lld.%09ld\n", static_cast<long long>(now.tv_sec),
                        now.tv_nsec, static_cast<long long>(used.tv_sec), used.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    }

private:
    bool m_painted = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(1000, 760);
    window.show();
    return QApplication::exec();
}

// What the program does before and around building its windows so that the first picture comes
// sooner. Each step only changes when work happens, never what the user sees.
//
// On the machines measured (virtual machines) a first touch of a memory page costs about 10
// microseconds, and the windows touch some 3000 pages before their first paint. Mapping a range in
// one request halves that; the rest is paid on the first write, best where the main thread waits.
#pragma once

#include <QThread>

#include <cstddef>
#include <memory>

class QWidget;

namespace startup {

// Lets a helper thread finish before it goes.
struct FinishThenDelete {
    void operator()(QThread* thread) const
    {
        thread->wait();
        delete thread;
    }
};
using HelperThread = std::unique_ptr<QThread, FinishThenDelete>;

// Reads the installed fonts on a helper thread while the program goes on. The first text the
// windows measure then finds the list read. Keep the result until before QApplication goes.
HelperThread readFontsAside();

// Starts the session bus connection on a helper thread; call it first, before QApplication and
// any other thread. The accessibility bridge asks for that connection, and without a session bus
// the attempt forks a launcher and waits for it to fail, 8 ms in which the program would otherwise
// stand still. Started here it runs while QApplication is made, and the fork finds the program at
// its smallest: after a fork every page the program had written costs a fault again on its next
// write. Where no bus can be reached at all (sessionBusUnreachable()) the attempt fails at once,
// without the fork. Hand the result to finishSessionBus().
HelperThread connectSessionBusAside();

// Whether connecting to the session bus is bound to fail: no address is set, there is no user bus
// socket, and the launcher libdbus would start to get one is not installed.
bool sessionBusUnreachable();

// Waits until the connection attempt has been made and leaves the environment as it was. Call it
// after QApplication, before starting other helper threads.
void finishSessionBus(HelperThread& connector);

// Asks for the accessibility bridge now, which takes the session bus connection made by
// connectSessionBusAside(). (Qt asks for it anyway with the first caption a control gets.)
void connectAccessibility();

// Takes `bytes` of heap from the system, maps them in one request and writes each page once, so
// the objects of the windows land on pages that are already there. Call after finishSessionBus():
// the pages of a fork's parent have to be faulted in again; and while the font list is being read.
void reserveHeap(std::size_t bytes);

// Qt splits a fill taller than about a hundred rows into pieces for its thread pool, whose
// threads (one per processor) start on first use and are woken for every piece. The first paint
// has some 240 such pieces, mostly short, and the hand-overs cost more than they save: 3 ms of
// some 100 on a two-processor machine. While a limit is held the pool keeps a single thread;
// lift() gives it back its own count.
class FillThreadLimit {
public:
    FillThreadLimit();
    ~FillThreadLimit() { lift(); }
    FillThreadLimit(const FillThreadLimit&) = delete;
    FillThreadLimit& operator=(const FillThreadLimit&) = delete;
    void lift();

private:
    int m_previous = 0;   // the pool's own count; 0 once lifted
};

// Sizes the shown top-level window's pixel buffer now, maps it in one request and writes each page
// once. Its first paint would otherwise fault in every page of it while filling the background;
// done right after show(), this runs while the window manager maps the window.
void mapPixelBuffer(QWidget* window);

}  // namespace startup

#pragma once
// Waits for a worker thread's end while delivering this thread's events (the
// signals the worker sent, queued here). No spy on the thread's finished
// signal: it is sent from the ending thread itself, and a spy touched from two
// threads races.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

inline bool WaitForThreadEnd(QThread &thread, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (!thread.wait(10)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return true;
}

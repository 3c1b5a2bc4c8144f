// Turns SIGTERM, SIGINT and SIGHUP (log-out, Ctrl+C, a closed terminal) into a
// call on the GUI thread, so that the program ends through its orderly exit
// (settings saved, log closed) instead of being cut off. One per process.
#pragma once

#include <functional>

class QelQuitSignals
{
public:
    QelQuitSignals() = delete;

    // Installs the handlers; onQuit runs in the event loop of the calling thread.
    static bool Install(std::function<void()> onQuit);
};

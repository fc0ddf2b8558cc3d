#include "platform/StopEvents.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace vesk::platform {

namespace {

StopHandler stopHandler = nullptr;
StopPending stopPending = nullptr;

// A second request ends the program at once, by the signal's own default action.
void onStopSignal(int signal) {
    if (stopPending() != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopHandler(signal);
}

} // namespace

void installStopHandlers(StopHandler handler, StopPending pending) {
    stopHandler = handler;
    stopPending = pending;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
    // A file-size limit becomes an ordinary write error (EFBIG, "File too large").
    std::signal(SIGXFSZ, SIG_IGN);
}

void raiseStop(int number) { ::kill(::getpid(), number); }

} // namespace vesk::platform

#include "platform/StopEvents.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace vesk::platform {

namespace {

StopHandler stopHandler = nullptr;
StopPending stopPending = nullptr;
// The stop pipe's ends (installStopPipe), -1 until it is made.
int pipeRead = -1;
int pipeWrite = -1;

// A second request ends the program at once, by the signal's own default action.
void onStopSignal(int signal) {
    if (stopPending() != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopHandler(signal);
    if (pipeWrite >= 0) {
        const int saved = errno;  // write() may change it under the interrupted code
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &number, 1);  // a full pipe: one is waiting
        errno = saved;
    }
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

int installStopPipe(StopHandler handler, StopPending pending) {
    if (pipeRead < 0) {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
        pipeRead = ends[0];
        pipeWrite = ends[1];
    }
    installStopHandlers(handler, pending);
    return pipeRead;
}

int takeStopFromPipe(int readEnd) {
    unsigned char number = 0;
    ssize_t got;
    do {
        got = ::read(readEnd, &number, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? number : 0;
}

void raiseStop(int number) { ::kill(::getpid(), number); }

} // namespace vesk::platform

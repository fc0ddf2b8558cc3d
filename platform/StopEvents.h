#pragma once
// Requests to stop from outside the program: SIGINT, SIGTERM and SIGHUP on Linux; Ctrl-C,
// Ctrl-Break and closing the console on Windows, given the numbers of SIGINT, SIGINT and
// SIGHUP (2, 2, 1), and for a window program the end of the Windows session
// (WM_QUERYENDSESSION, WM_ENDSESSION) with SIGTERM's (15), so an exit status of 128 + the
// number reads the same on both.

namespace vesk::platform {

// Called with the request's number; must be safe in a signal handler.
using StopHandler = void (*)(int number) noexcept;
// Tells whether a stop was already requested (then a second request ends the program at once).
using StopPending = int (*)() noexcept;

// Installs the handlers. Also makes a file-size limit an ordinary write error (Linux).
void installStopHandlers(StopHandler handler, StopPending pending);

// For a program with an event loop (vesk): installs the handlers, which also write the
// request's number into a pipe whose read end (non-blocking) is returned for the loop to
// watch with a socket notifier, so that an idle window or an open box answers a request: a
// pipe on Linux, a connected pair of loopback sockets on Windows, where a hidden window on a
// thread of its own also hears the end of the session and holds it until the program has
// ended by itself. The pipe is made once; a later call installs the handlers given and
// returns the same read end. -1 when it cannot be made.
int installStopPipe(StopHandler handler, StopPending pending);

// The next number the handlers wrote into the pipe, or 0 when none waits.
int takeStopFromPipe(int readEnd);

// Sends this process the request of the number given, as a user would, and returns once it is
// handled (tests). Windows: 2 is Ctrl-C into the process's console (one made when it has
// none), 15 the end of the session asked of the hidden window and then called off, others Ctrl-Break.
void raiseStop(int number);

} // namespace vesk::platform

#pragma once
// Requests to stop from outside the program: SIGINT, SIGTERM and SIGHUP on Linux; Ctrl-C,
// Ctrl-Break and closing the console on Windows, given the numbers of SIGINT, SIGINT and
// SIGHUP (2, 2, 1), so an exit status of 128 + the number reads the same on both.

namespace vesk::platform {

// Called with the request's number; must be safe in a signal handler.
using StopHandler = void (*)(int number) noexcept;
// Tells whether a stop was already requested (then a second request ends the program at once).
using StopPending = int (*)() noexcept;

// Installs the handlers. Also makes a file-size limit an ordinary write error (Linux).
void installStopHandlers(StopHandler handler, StopPending pending);

// For a program with an event loop (vesk): installs the handlers, which also write the
// request's number into a pipe whose read end (non-blocking) is returned for the loop to
// watch, so that an idle window or an open box answers a request. The pipe is made once; a
// later call installs the handlers given and returns the same read end. -1 where there is
// none (Windows: the window program gets no console control events, nothing is installed).
int installStopPipe(StopHandler handler, StopPending pending);

// The next number the handlers wrote into the pipe, or 0 when none waits.
int takeStopFromPipe(int readEnd);

// Sends this process the request of the number given, as a user would (tests).
void raiseStop(int number);

} // namespace vesk::platform

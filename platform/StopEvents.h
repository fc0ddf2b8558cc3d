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

// Sends this process the request of the number given, as a user would (tests).
void raiseStop(int number);

} // namespace vesk::platform

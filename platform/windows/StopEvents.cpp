#include "platform/StopEvents.h"

#include <windows.h>

namespace vesk::platform {

namespace {

constexpr int kInterrupt = 2;  // SIGINT's number: Ctrl-C and Ctrl-Break
constexpr int kHangUp = 1;     // SIGHUP's number: the console closed

StopHandler stopHandler = nullptr;
StopPending stopPending = nullptr;

BOOL WINAPI onControl(DWORD event) {
    int number;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: number = kInterrupt; break;
    case CTRL_CLOSE_EVENT: number = kHangUp; break;
    default: return FALSE;
    }
    if (stopPending() != 0) ExitProcess(128 + number);  // a second request ends the program at once
    stopHandler(number);
    // Closing the console ends the process once this returns: wait for the job to reach its
    // file boundary and the program to exit by itself.
    if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
    return TRUE;
}

} // namespace

void installStopHandlers(StopHandler handler, StopPending pending) {
    stopHandler = handler;
    stopPending = pending;
    SetConsoleCtrlHandler(onControl, TRUE);
}

int installStopPipe(StopHandler, StopPending) { return -1; }

int takeStopFromPipe(int) { return 0; }

void raiseStop(int number) {
    GenerateConsoleCtrlEvent(number == kInterrupt ? CTRL_C_EVENT : CTRL_BREAK_EVENT, 0);
}

} // namespace vesk::platform

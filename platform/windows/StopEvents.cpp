#include "platform/StopEvents.h"

// winsock2.h before windows.h, which would bring the older winsock.h.
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <thread>

namespace vesk::platform {

namespace {

constexpr int kInterrupt = 2;    // SIGINT's number: Ctrl-C and Ctrl-Break
constexpr int kHangUp = 1;       // SIGHUP's number: the console closed
constexpr int kSessionEnd = 15;  // SIGTERM's number: the Windows session ends

StopHandler stopHandler = nullptr;
StopPending stopPending = nullptr;
// The stop pipe's ends (installStopPipe): a connected pair of loopback sockets, since a
// window's event loop watches sockets, not pipes. INVALID_SOCKET until made.
SOCKET pipeRead = INVALID_SOCKET;
SOCKET pipeWrite = INVALID_SOCKET;
// The hidden window that hears the end of the session (installStopPipe), on a thread of its own.
HWND sessionWindow = nullptr;
constexpr wchar_t kSessionWindowClass[] = L"vesk.SessionEnd";

// Requests handled so far (raiseStop waits for its own).
std::atomic<int> handled{0};

// A request: the handler, then the number into the stop pipe when there is one. A second
// request ends the program at once.
void request(int number) {
    if (stopPending() != 0) ExitProcess(128 + number);
    stopHandler(number);
    if (pipeWrite != INVALID_SOCKET) {
        const char byte = static_cast<char>(number);
        send(pipeWrite, &byte, 1, 0);  // a full buffer: one is waiting
    }
    ++handled;
}

BOOL WINAPI onControl(DWORD event) {
    int number;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: number = kInterrupt; break;
    case CTRL_CLOSE_EVENT: number = kHangUp; break;
    default: return FALSE;
    }
    request(number);
    // Closing the console ends the process once this returns: wait for the job to reach its
    // file boundary and the program to exit by itself.
    if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
    return TRUE;
}

// The session window: the end of the session is a request, made when Windows asks whether it
// may end (WM_QUERYENDSESSION, answered yes) or, unasked, when it ends (WM_ENDSESSION). Windows
// ends the process once every window has answered WM_ENDSESSION, so this one answers only when
// the process ends by itself: the job stops at its file boundary and the program exits first.
bool sessionEndRequested = false;

LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_QUERYENDSESSION:
        if (!sessionEndRequested) {
            sessionEndRequested = true;
            request(kSessionEnd);
        }
        return TRUE;
    case WM_ENDSESSION:
        if (wParam == FALSE) {  // the end was called off: a later one is a request again
            sessionEndRequested = false;
            return 0;
        }
        if (!sessionEndRequested) {
            sessionEndRequested = true;
            request(kSessionEnd);
        }
        Sleep(INFINITE);
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A top-level window that is never shown (a message-only window hears no session messages),
// with its own message loop on its own thread, so it answers while the program's thread runs a job.
void runSessionWindow(HANDLE made) {
    WNDCLASSW kind{};
    kind.lpfnWndProc = sessionWindowProc;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = kSessionWindowClass;
    RegisterClassW(&kind);
    sessionWindow = CreateWindowExW(0, kSessionWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    kind.hInstance, nullptr);
    SetEvent(made);
    if (!sessionWindow) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

// A connected pair of loopback TCP sockets, the read end non-blocking.
bool makeSocketPair() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int size = sizeof address;
    bool made = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
                listen(listener, 1) == 0;
    SOCKET writer = INVALID_SOCKET, reader = INVALID_SOCKET;
    if (made) {
        writer = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        made = writer != INVALID_SOCKET &&
               connect(writer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    if (made) {
        reader = accept(listener, nullptr, nullptr);
        u_long nonBlocking = 1;
        made = reader != INVALID_SOCKET && ioctlsocket(reader, FIONBIO, &nonBlocking) == 0;
    }
    closesocket(listener);
    if (!made) {
        if (writer != INVALID_SOCKET) closesocket(writer);
        if (reader != INVALID_SOCKET) closesocket(reader);
        return false;
    }
    pipeRead = reader;
    pipeWrite = writer;
    return true;
}

} // namespace

void installStopHandlers(StopHandler handler, StopPending pending) {
    stopHandler = handler;
    stopPending = pending;
    SetConsoleCtrlHandler(onControl, TRUE);
}

int installStopPipe(StopHandler handler, StopPending pending) {
    installStopHandlers(handler, pending);
    if (pipeRead == INVALID_SOCKET) {
        if (!makeSocketPair()) return -1;
        HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread(runSessionWindow, made).detach();
        WaitForSingleObject(made, INFINITE);
        CloseHandle(made);
    }
    return static_cast<int>(pipeRead);
}

int takeStopFromPipe(int readEnd) {
    char number = 0;
    const int got = recv(static_cast<SOCKET>(readEnd), &number, 1, 0);
    return got == 1 ? static_cast<unsigned char>(number) : 0;
}

void raiseStop(int number) {
    if (number == kSessionEnd) {
        // As Windows asks at the end of a session (answered once the request is made), then
        // calls it off, since the process goes on.
        if (sessionWindow) {
            SendMessageW(sessionWindow, WM_QUERYENDSESSION, 0, 0);
            SendMessageW(sessionWindow, WM_ENDSESSION, FALSE, 0);
        }
        return;
    }
    // Ctrl-C or Ctrl-Break into the process's console (one made when it has none). Windows
    // runs the handler on a thread of its own: wait for it, as a signal to oneself is handled
    // before kill returns.
    if (!GetConsoleWindow()) AllocConsole();
    const int before = handled.load();
    GenerateConsoleCtrlEvent(number == kInterrupt ? CTRL_C_EVENT : CTRL_BREAK_EVENT, 0);
    for (int i = 0; i < 500 && handled.load() == before; ++i) Sleep(10);
}

} // namespace vesk::platform

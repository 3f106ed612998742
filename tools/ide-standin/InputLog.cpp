/*
 * Writes one line of text for a listed message that a hooked thread takes from its queue or that
 * is sent to one of its windows. StartInputLog opens the file and hooks the calling thread; the
 * hook procedures pass what they get to LogTaken and LogSent, which unpack it for Write. They
 * share logFile: while it is null, Write does nothing, so hooks set up elsewhere may call in
 * before OpenInputLog.
 */
#include "InputLog.h"

#include <cstdio>

#include "StandinWindows.h"

namespace kelvadin::standin {

namespace {

std::FILE* logFile = nullptr;

struct Named {
    UINT message;
    const char* name;
};

// The messages the log keeps: keys, clicks, menus, activation and focus.
constexpr Named kLogged[] = {
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_MENUCHAR, "WM_MENUCHAR"},
    {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
    {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_COPYDATA, "WM_COPYDATA"},
    {BM_SETSTATE, "BM_SETSTATE"},
};

// A null result makes the log drop the message, unless NameOf can give it a number.
const char* MessageName(UINT message) {
    for (const Named& named : kLogged) {
        if (named.message == message)
            return named.name;
    }
    return nullptr;
}

// The thread's entries of Shift, Ctrl and Alt: D down, T toggled.
void KeyStates(char (&text)[10]) {
    // Three keys take three characters each; the last blank becomes the NUL. With just Ctrl held
    // and nothing toggled the text reads "-- D- --".
    int at = 0;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        SHORT state = GetKeyState(key);
        text[at++] = (state & 0x8000) != 0 ? 'D' : '-';
        text[at++] = (state & 0x0001) != 0 ? 'T' : '-';
        text[at++] = ' ';
    }
    text[at - 1] = '\0';
}

// A program's own messages (WM_USER up to the registered ones) by number.
const char* NameOf(UINT message, char (&number)[24]) {
    if (const char* name = MessageName(message))
        return name;
    if (message < WM_USER || message >= 0xC000)
        return nullptr;
    // WM_USER + 5 becomes "WM_USER+0x5". The longest, "WM_USER+0xbbff", fits the 24 characters
    // easily.
    std::snprintf(number, sizeof number, "WM_USER+%#x", message - WM_USER);
    return number;
}

void Write(const char* how, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    char number[24];
    const char* name = NameOf(message, number);
    if (logFile == nullptr || name == nullptr)
        return;
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    char keys[10];
    KeyStates(keys);
    std::fprintf(
        logFile,
        "%lu %s %s %s wParam=%#llx lParam=%#llx shift,ctrl,alt=%s window=%#llx thread=%lu\n",
        GetTickCount(), how, className, name, static_cast<unsigned long long>(wParam),
        static_cast<unsigned long long>(lParam), keys,
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
        static_cast<unsigned long>(GetCurrentThreadId()));
    // Flushed line by line, so the log is complete up to the last message even if the process is
    // killed.
    std::fflush(logFile);
}

LRESULT CALLBACK OnTaken(int code, WPARAM wParam, LPARAM lParam) {
    LogTaken(code, wParam, lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
    LogSent(code, wParam, lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool OpenInputLog(const std::string& path) {
    logFile = std::fopen(path.c_str(), "a");
    return logFile != nullptr;
}

void LogTaken(int code, WPARAM wParam, LPARAM lParam) {
    // A message that is peeked at and left in the queue comes by the hook again when it is
    // removed; taking PM_REMOVE alone logs it once.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* taken = reinterpret_cast<const MSG*>(lParam);
        Write("taken", taken->hwnd, taken->message, taken->wParam, taken->lParam);
    }
}

void LogSent(int code, WPARAM, LPARAM lParam) {
    // This hook runs before the window procedure, so the line stands ahead of whatever the message
    // sets off.
    if (code == HC_ACTION) {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        Write("sent", sent->hwnd, sent->message, sent->wParam, sent->lParam);
    }
}

bool StartInputLog(const std::string& path) {
    if (!OpenInputLog(path))
        return false;
    // The hooks cover this one thread, so the call must come from the thread that owns the
    // windows.
    DWORD thread = GetCurrentThreadId();
    return SetWindowsHookExA(WH_GETMESSAGE, OnTaken, nullptr, thread) != nullptr &&
           SetWindowsHookExA(WH_CALLWNDPROC, OnSent, nullptr, thread) != nullptr;
}

}  // namespace kelvadin::standin

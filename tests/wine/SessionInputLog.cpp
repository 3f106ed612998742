/*
 * Sets two message hooks across the desktop and, inside each process they run in, passes the
 * messages they see to an input log. HookEveryThread runs in the installing process, OnTaken and
 * OnSent in the hooked ones. Both callbacks share LogIsOpen's answer and hand the message on
 * whether or not it is logged.
 */
#include "SessionInputLog.h"

#include <string>

#include "InputLog.h"

namespace {

constexpr char FolderVariable[] = "KELVADIN_E2E_INPUT_LOGS";

// PROGRAM-PID.log in the folder the environment names; empty without one.
std::string LogPathOfThisProgram() {
    char folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(FolderVariable, folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return {};
    char program[MAX_PATH] = {};
    const DWORD programLength = GetModuleFileNameA(nullptr, program, sizeof program);
    std::string name(program, programLength < sizeof program ? programLength : 0);
    // Without a separator, npos + 1 wraps to 0 and keeps the whole name. C:\t\app.exe as process
    // 42 ends as app-42.log.
    name = name.substr(name.find_last_of("\\/") + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return std::string(folder) + '\\' + name + '-' + std::to_string(GetCurrentProcessId()) + ".log";
}

// Opened at the first message the program takes, once.
bool LogIsOpen() {
    // A failure is remembered too: a process without a folder never tries again.
    static const bool open = [] {
        const std::string path = LogPathOfThisProgram();
        return !path.empty() && kelvadin::standin::OpenInputLog(path);
    }();
    return open;
}

LRESULT CALLBACK OnTaken(int code, WPARAM wParam, LPARAM lParam) {
    if (LogIsOpen())
        kelvadin::standin::LogTaken(code, wParam, lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
    if (LogIsOpen())
        kelvadin::standin::LogSent(code, wParam, lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

KELVADIN_SESSION_INPUT_LOG_API bool HookEveryThread() {
    HMODULE self = nullptr;
    // Looked up by address, since a null name would give the program's module, not this library,
    // which must hold the hook procedures.
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&HookEveryThread), &self)) {
        return false;
    }
    return SetWindowsHookExA(WH_GETMESSAGE, OnTaken, self, 0) != nullptr &&
           SetWindowsHookExA(WH_CALLWNDPROC, OnSent, self, 0) != nullptr;
}

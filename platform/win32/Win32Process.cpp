// Menus and the process: command line, named mutexes, exit, the desktop.

#include <string>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::win32 {

MenuHandle Win32Desktop::CreateMenu() {
    return FromHmenu(::CreateMenu());
}

// An id that is a menu made by CreateMenu appends that menu as a drop-down;
// the text "-" appends a separator. A command id has 16 bits (WM_COMMAND
// carries no more) and is never taken for a menu: the system matches a
// 16-bit value against a handle of any generation, so IsMenu can say yes
// to a command id.
bool Win32Desktop::AppendMenu(MenuHandle menu, std::uintptr_t id, std::string_view text) {
    std::string copy(text);
    if (copy == "-")
        return AppendMenuA(ToHmenu(menu), MF_SEPARATOR, 0, nullptr) != FALSE;
    UINT flags = MF_STRING;
    if (id > 0xFFFF && IsMenu(reinterpret_cast<HMENU>(id)))
        flags |= MF_POPUP;
    return AppendMenuA(ToHmenu(menu), flags, id, copy.c_str()) != FALSE;
}

MenuHandle Win32Desktop::CreatePopupMenu() {
    return FromHmenu(::CreatePopupMenu());
}

std::uintptr_t Win32Desktop::TrackPopupMenu(MenuHandle menu, Point at, WindowHandle owner) {
    const BOOL chosen =
        ::TrackPopupMenu(ToHmenu(menu), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.x, at.y, 0,
                         ToHwnd(owner), nullptr);
    return chosen > 0 ? static_cast<std::uintptr_t>(chosen) : 0;
}

bool Win32Desktop::SetMenu(WindowHandle window, MenuHandle menu) {
    return ::SetMenu(ToHwnd(window), ToHmenu(menu)) != FALSE;
}

void Win32Desktop::DestroyMenu(MenuHandle menu) {
    ::DestroyMenu(ToHmenu(menu));
}

std::string Win32Desktop::CommandLine() {
    const char* line = GetCommandLineA();
    return line != nullptr ? std::string(line) : std::string();
}

namespace {

std::wstring WideOf(UINT codePage, std::string_view text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
    return wide;
}

// Without flags, as the system gives the ANSI command line: what the code
// page cannot hold becomes its default character.
std::string BytesOf(UINT codePage, std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int length = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(codePage, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::string Win32Desktop::CommandLineUtf8() {
    const wchar_t* line = GetCommandLineW();
    return line != nullptr ? BytesOf(CP_UTF8, line) : std::string();
}

std::string Win32Desktop::AnsiOfUtf8(std::string_view text) {
    return BytesOf(CP_ACP, WideOf(CP_UTF8, text));
}

std::string Win32Desktop::Utf8OfAnsi(std::string_view text) {
    return BytesOf(CP_UTF8, WideOf(CP_ACP, text));
}

MutexHandle Win32Desktop::CreateMutex(std::string_view name, bool& existed) {
    std::string copy(name);
    HANDLE mutex = CreateMutexA(nullptr, FALSE, copy.c_str());
    existed = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
    return reinterpret_cast<MutexHandle>(mutex);
}

void Win32Desktop::CloseMutex(MutexHandle mutex) {
    if (mutex != 0)
        CloseHandle(reinterpret_cast<HANDLE>(mutex));
}

void Win32Desktop::ExitProcess(int exitCode) {
    ::ExitProcess(static_cast<UINT>(exitCode));
}

bool JoinDesktop(std::string_view name) {
    std::string copy(name);
    HDESK desktop = OpenDesktopA(copy.c_str(), 0, FALSE, GENERIC_ALL);
    return desktop != nullptr && SetThreadDesktop(desktop);
}

}  // namespace kelvadin::platform::win32

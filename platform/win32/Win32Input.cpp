// Focus, activation and the keyboard, on our own input state or, between
// AttachInput and DetachInput, on the input state of another program's thread.

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::win32 {

Win32Desktop::Win32Desktop() = default;

Win32Desktop::~Win32Desktop() {
    DetachInput();
}

WindowHandle Win32Desktop::SetFocus(WindowHandle window) {
    return FromHwnd(::SetFocus(ToHwnd(window)));
}

WindowHandle Win32Desktop::GetFocus() {
    return FromHwnd(::GetFocus());
}

WindowHandle Win32Desktop::GetForegroundFocus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(0, &info) == FALSE)
        return 0;
    return FromHwnd(info.hwndFocus);
}

WindowHandle Win32Desktop::GetForegroundWindow() {
    return FromHwnd(::GetForegroundWindow());
}

Win32Desktop::ThreadWindows Win32Desktop::GetThreadWindows(WindowHandle window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    DWORD thread = GetWindowThreadProcessId(ToHwnd(window), nullptr);
    if (thread == 0 || GetGUIThreadInfo(thread, &info) == FALSE)
        return {};
    return {FromHwnd(info.hwndActive), FromHwnd(info.hwndFocus), FromHwnd(info.hwndCapture),
            FromHwnd(info.hwndMenuOwner)};
}

namespace {
BOOL CALLBACK HasNoUpdate(HWND window, LPARAM painted) {
    if (GetUpdateRect(window, nullptr, FALSE) != FALSE)
        *reinterpret_cast<bool*>(painted) = false;
    return *reinterpret_cast<bool*>(painted) ? TRUE : FALSE;
}
}  // namespace

bool Win32Desktop::IsPainted(WindowHandle window) {
    bool painted = true;
    HasNoUpdate(ToHwnd(window), reinterpret_cast<LPARAM>(&painted));
    if (painted)
        ::EnumChildWindows(ToHwnd(window), HasNoUpdate, reinterpret_cast<LPARAM>(&painted));
    return painted;
}

WindowHandle Win32Desktop::SetActiveWindow(WindowHandle window) {
    return FromHwnd(::SetActiveWindow(ToHwnd(window)));
}

WindowHandle Win32Desktop::GetActiveWindow() {
    return FromHwnd(::GetActiveWindow());
}

bool Win32Desktop::GetKeyboardState(KeyboardState& state) {
    return ::GetKeyboardState(state.data()) != FALSE;
}

bool Win32Desktop::SetKeyboardState(const KeyboardState& state) {
    KeyboardState copy = state;  // the system's signature takes a writable table
    return ::SetKeyboardState(copy.data()) != FALSE;
}

std::int16_t Win32Desktop::GetKeyState(int virtualKey) {
    return ::GetKeyState(virtualKey);
}

std::int16_t Win32Desktop::VkKeyScan(char character) {
    return VkKeyScanA(character);
}

bool Win32Desktop::AttachInput(WindowHandle target) {
    DetachInput();
    HWND window = target != 0 ? ToHwnd(target) : ::GetForegroundWindow();
    DWORD thread = window != nullptr ? GetWindowThreadProcessId(window, nullptr) : 0;
    if (thread == 0)
        return false;
    DWORD ours = GetCurrentThreadId();
    if (thread == ours)
        return true;  // our own input state already
    if (AttachThreadInput(ours, thread, TRUE) == FALSE)
        return false;
    attachedThread_ = thread;
    return true;
}

// Attaching zeroes the shared key-state table and detaching leaves the
// target with the table as it is: a modifier left down would stay down there.
void Win32Desktop::ReleaseModifierKeys() {
    KeyboardState state{};
    if (::GetKeyboardState(state.data()) == FALSE)
        return;
    bool changed = false;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL,
                    VK_LMENU, VK_RMENU}) {
        if ((state[key] & 0x80) != 0) {
            state[key] &= 0x7F;
            changed = true;
        }
    }
    if (changed)
        ::SetKeyboardState(state.data());
}

void Win32Desktop::DetachInput() {
    if (attachedThread_ == 0)
        return;
    ReleaseModifierKeys();
    AttachThreadInput(GetCurrentThreadId(), attachedThread_, FALSE);
    attachedThread_ = 0;
}

WindowHandle Win32Desktop::SetCapture(WindowHandle window) {
    return FromHwnd(::SetCapture(ToHwnd(window)));
}

void Win32Desktop::ReleaseCapture() {
    ::ReleaseCapture();
}

Point Win32Desktop::GetCursorPos() {
    POINT p{};
    ::GetCursorPos(&p);
    return {p.x, p.y};
}

WindowHandle Win32Desktop::WindowFromPoint(Point screenPoint) {
    return FromHwnd(::WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

}  // namespace kelvadin::platform::win32

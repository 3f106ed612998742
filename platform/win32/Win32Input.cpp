// Focus, activation and the keyboard, on our own input state or, between
// AttachInput and DetachInput, on the input state of another program's thread.

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::win32 {

Win32Desktop::Win32Desktop() = default;

Win32Desktop::~Win32Desktop() {
    while (attachDepth_ > 0)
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

// A send nested in another one (a handler run while keys are posted) keeps
// the outer send's attachment, and with it the outer send's key-state table.
bool Win32Desktop::AttachInput(WindowHandle target) {
    if (attachDepth_ > 0) {
        ++attachDepth_;
        return true;
    }
    HWND window = target != 0 ? ToHwnd(target) : ::GetForegroundWindow();
    DWORD thread = window != nullptr ? GetWindowThreadProcessId(window, nullptr) : 0;
    if (thread == 0)
        return false;
    DWORD ours = GetCurrentThreadId();
    if (thread != ours) {  // else our own input state already
        if (AttachThreadInput(ours, thread, TRUE) == FALSE)
            return false;
        attachedThread_ = thread;
    }
    attachDepth_ = 1;
    if (::GetKeyboardState(keysAtAttach_.data()) == FALSE)
        keysAtAttach_.fill(0);
    return true;
}

// Shift, Ctrl and Alt read as the keyboard holds them: those the key
// sender pressed are up, and one the user holds is down. The table may hold
// a stale entry when the send begins (a key the target has not taken yet),
// so the keyboard, not that table, says which. A left or right entry is put
// back only where it changed during the send, as the system may change it
// with the plain entry; the others stay as they are.
void Win32Desktop::PutBackModifierKeys() {
    KeyboardState state{};
    if (::GetKeyboardState(state.data()) == FALSE)
        return;
    KeyboardState wanted = state;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        const bool held = (GetAsyncKeyState(key) & 0x8000) != 0;
        wanted[key] = static_cast<std::uint8_t>((keysAtAttach_[key] & 0x01) | (held ? 0x80 : 0));
    }
    for (int key : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU})
        wanted[key] = keysAtAttach_[key];
    if (wanted != state)
        ::SetKeyboardState(wanted.data());
}

void Win32Desktop::DetachInput() {
    if (attachDepth_ == 0 || --attachDepth_ > 0)
        return;
    PutBackModifierKeys();
    if (attachedThread_ == 0)
        return;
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

// Windows: creation, messages, texts, geometry, state and enumeration.

#include <algorithm>
#include <exception>
#include <string>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/WindowProcedures.h"

namespace kelvadin::platform::win32 {

namespace {

// An enumeration callback of the system: no exception unwinds through the
// system's frames; the first one stops the enumeration and is thrown again
// once the system has returned.
struct Enumeration {
    // Borrowed: the function must outlive the enumeration call that uses it.
    const EnumProc* proc;
    // Stays null unless the callback threw, which tells an exception apart from a callback that
    // merely returned false; both end the enumeration with FALSE.
    std::exception_ptr error;
};

BOOL CALLBACK EnumerationStep(HWND window, LPARAM state) {
    // The state is the address of a local in the calling method; it is valid here because the
    // system finishes enumerating before that call returns.
    auto& enumeration = *reinterpret_cast<Enumeration*>(state);
    try {
        return (*enumeration.proc)(FromHwnd(window)) ? TRUE : FALSE;
    } catch (...) {
        enumeration.error = std::current_exception();
        return FALSE;
    }
}

}  // namespace

// Messages reach proc while the window is still being made, so it must be ready to handle them
// before this returns the handle. The result is 0 when the class cannot be registered or the
// window cannot be made.
WindowHandle Win32Desktop::CreateWindow(const CreateParams& params, WindowProcedure* proc) {
    return CreateProcedureWindow(params, proc);
}

bool Win32Desktop::DestroyWindow(WindowHandle window) {
    return ::DestroyWindow(ToHwnd(window)) != FALSE;
}

bool Win32Desktop::IsWindow(WindowHandle window) {
    return window != 0 && ::IsWindow(ToHwnd(window)) != FALSE;
}

// The answer is left in message.result. An lParam that was swapped for our own copy of a system
// block is turned back into the system's pointer first.
void Win32Desktop::CallDefaultProcedure(WindowHandle window, Message& message) {
    CallDefaultWindowProcedure(window, message);
}

// Returns only after the target has handled the message, so unlike PostMessage it leaves nothing
// for ProcessPendingMessages to wait for.
std::intptr_t Win32Desktop::SendMessage(WindowHandle window, std::uint32_t msg,
                                        std::uintptr_t wParam, std::intptr_t lParam) {
    return SendMessageA(ToHwnd(window), msg, wParam, lParam);
}

bool Win32Desktop::PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    if (PostMessageA(ToHwnd(window), msg, wParam, lParam) == FALSE)
        return false;
    // Noted only after the post succeeded; windows of our own thread are ignored there, and the
    // others get their turn in ProcessPendingMessages.
    RememberForeignPost(window);
    return true;
}

// Sent rather than posted, because the system keeps the receiver's view of the data valid only
// during the call. A result of 0 means either a failure or timeout, or a receiver that answered 0.
std::intptr_t Win32Desktop::SendCopyData(WindowHandle target, WindowHandle sender,
                                         const CopyData& data, std::uint32_t timeoutMilliseconds) {
    COPYDATASTRUCT block{data.tag, data.size, const_cast<void*>(data.data)};
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(ToHwnd(target), WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&block),
                            SMTO_NORMAL, timeoutMilliseconds, &result) == 0) {
        return 0;
    }
    return static_cast<std::intptr_t>(result);
}

void Win32Desktop::SetWindowText(WindowHandle window, std::string_view text) {
    // A string_view need not end in a zero byte, which the system call requires; the copy does.
    std::string copy(text);
    SetWindowTextA(ToHwnd(window), copy.c_str());
}

std::string Win32Desktop::GetWindowText(WindowHandle window) {
    HWND hwnd = ToHwnd(window);
    int length = GetWindowTextLengthA(hwnd);
    if (length <= 0)
        return {};
    // One byte more for the terminator the system writes. The reported length is an upper bound:
    // with length 10 the buffer has 11 bytes, and if only 8 characters are copied the text is cut
    // to 8 below.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    return text;
}

int Win32Desktop::GetClassName(WindowHandle window, char* buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0)
        return 0;
    // The count leaves out the terminator, and a longer name is cut to fit: a buffer of 8 holds at
    // most 7 characters.
    int count = GetClassNameA(ToHwnd(window), buffer, bufferSize);
    // On failure the caller still finds a terminated, empty string.
    if (count <= 0)
        buffer[0] = '\0';
    return std::max(count, 0);
}

WindowHandle Win32Desktop::GetParent(WindowHandle window) {
    return FromHwnd(::GetParent(ToHwnd(window)));
}

void Win32Desktop::MoveWindow(WindowHandle window, const Rect& bounds, bool repaint) {
    ::MoveWindow(ToHwnd(window), bounds.left, bounds.top, bounds.Width(), bounds.Height(),
                 repaint ? TRUE : FALSE);
}

Rect Win32Desktop::GetWindowRect(WindowHandle window) {
    // Zeroed first, so a failed call yields an empty rectangle instead of stray values.
    RECT r{};
    ::GetWindowRect(ToHwnd(window), &r);
    return FromRect(r);
}

// In client coordinates: left and top are 0, so right and bottom are the width and height.
Rect Win32Desktop::GetClientRect(WindowHandle window) {
    RECT r{};
    ::GetClientRect(ToHwnd(window), &r);
    return FromRect(r);
}

// Systems before the frame was drawn per resolution measure it at the
// screen's own; a program that reads its layout there gets that one.
Rect Win32Desktop::WindowRectForClient(const Rect& client, std::uint32_t style, bool hasMenu,
                                       int pixelsPerInch) {
    using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    // Looked up by name once, since a direct import would keep the program from starting on a
    // system without this function.
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
    // The rectangle grows outwards from the client area: with a frame 8 wide at each side, 0 to
    // 100 becomes -8 to 108.
    RECT r{client.left, client.top, client.right, client.bottom};
    const BOOL menu = hasMenu ? TRUE : FALSE;
    if (forDpi != nullptr && pixelsPerInch > 0) {
        forDpi(&r, style, menu, 0, static_cast<UINT>(pixelsPerInch));
    } else {
        AdjustWindowRectEx(&r, style, menu, 0);
    }
    return FromRect(r);
}

Point Win32Desktop::ClientToScreen(WindowHandle window, Point point) {
    POINT p{point.x, point.y};
    ::ClientToScreen(ToHwnd(window), &p);
    return {p.x, p.y};
}

// Tells whether the window was visible before the call, not whether the call succeeded.
bool Win32Desktop::ShowWindow(WindowHandle window, int command) {
    return ::ShowWindow(ToHwnd(window), command) != FALSE;
}

bool Win32Desktop::IsWindowVisible(WindowHandle window) {
    return ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32Desktop::IsIconic(WindowHandle window) {
    return ::IsIconic(ToHwnd(window)) != FALSE;
}

bool Win32Desktop::BringWindowToTop(WindowHandle window) {
    return ::BringWindowToTop(ToHwnd(window)) != FALSE;
}

// The zero position and size are ignored because of the flags; only the stacking order changes,
// and no window is activated.
void Win32Desktop::SendToBack(WindowHandle window) {
    ::SetWindowPos(ToHwnd(window), HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Win32Desktop::SetForegroundWindow(WindowHandle window) {
    return ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

bool Win32Desktop::AllowSetForegroundWindow(std::uint32_t processId) {
    return ::AllowSetForegroundWindow(processId) != FALSE;
}

// True means the window was disabled before the call; it is no sign of success.
bool Win32Desktop::EnableWindow(WindowHandle window, bool enable) {
    return ::EnableWindow(ToHwnd(window), enable ? TRUE : FALSE) != FALSE;
}

bool Win32Desktop::IsWindowEnabled(WindowHandle window) {
    return ::IsWindowEnabled(ToHwnd(window)) != FALSE;
}

void Win32Desktop::InvalidateRect(WindowHandle window, const Rect* rect, bool erase) {
    RECT r{};
    // A null rect stands for the whole client area and is passed on as null, not as the empty r.
    if (rect != nullptr)
        r = ToRect(*rect);
    ::InvalidateRect(ToHwnd(window), rect != nullptr ? &r : nullptr, erase ? TRUE : FALSE);
}

// Paints before returning, bypassing the queue; without an update region nothing is sent.
void Win32Desktop::UpdateWindow(WindowHandle window) {
    ::UpdateWindow(ToHwnd(window));
}

// Only asks whether a paint is due; the region stays pending and the background is not erased.
bool Win32Desktop::GetUpdateRect(WindowHandle window) {
    return ::GetUpdateRect(ToHwnd(window), nullptr, FALSE) != FALSE;
}

// Replaces all style bits, so a caller changing one starts from GetStyle.
void Win32Desktop::SetStyle(WindowHandle window, std::uint32_t style) {
    SetWindowLongPtrA(ToHwnd(window), GWL_STYLE, static_cast<LONG_PTR>(style));
}

std::uint32_t Win32Desktop::GetStyle(WindowHandle window) {
    return static_cast<std::uint32_t>(GetWindowLongPtrA(ToHwnd(window), GWL_STYLE));
}

std::uint32_t Win32Desktop::GetExStyle(WindowHandle window) {
    return static_cast<std::uint32_t>(GetWindowLongPtrA(ToHwnd(window), GWL_EXSTYLE));
}

void Win32Desktop::EnumWindows(const EnumProc& proc) {
    Enumeration enumeration{&proc, nullptr};
    ::EnumWindows(EnumerationStep, reinterpret_cast<LPARAM>(&enumeration));
    // The system's return value is not used, as it is also FALSE when the callback simply stops
    // early.
    if (enumeration.error)
        std::rethrow_exception(enumeration.error);
}

ProcInstance Win32Desktop::MakeProcInstance(EnumProc proc) {
    auto stored = std::make_unique<EnumProc>(std::move(proc));
    // The heap address serves as the handle. It stays the same when ownership moves into the map,
    // and is unique until FreeProcInstance erases the entry.
    auto instance = reinterpret_cast<ProcInstance>(stored.get());
    procInstances_.emplace(instance, std::move(stored));
    return instance;
}

void Win32Desktop::FreeProcInstance(ProcInstance instance) {
    procInstances_.erase(instance);
}

void Win32Desktop::EnumChildWindows(WindowHandle parent, ProcInstance instance) {
    auto found = procInstances_.find(instance);
    // The handle is looked up, never dereferenced, so an unknown or freed one does nothing. A
    // parent of 0 must stop here, because the system would enumerate the top-level windows
    // instead.
    if (found == procInstances_.end() || parent == 0)
        return;
    // Points into the map's entry, so the instance may be freed only after the enumeration has
    // ended.
    Enumeration enumeration{found->second.get(), nullptr};
    ::EnumChildWindows(ToHwnd(parent), EnumerationStep, reinterpret_cast<LPARAM>(&enumeration));
    if (enumeration.error)
        std::rethrow_exception(enumeration.error);
}

std::uint32_t Win32Desktop::GetWindowProcessId(WindowHandle window) {
    DWORD processId = 0;
    // A thread id of 0 means there is no such window; the answer is then process 0.
    if (GetWindowThreadProcessId(ToHwnd(window), &processId) == 0)
        return 0;
    return processId;
}

std::uint32_t Win32Desktop::CurrentProcessId() {
    return GetCurrentProcessId();
}

}  // namespace kelvadin::platform::win32

// The message queue, the processing of pending messages (which also gives
// another program we posted to its turn), timers and message boxes.

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::win32 {

namespace {

constexpr UINT WaitForAnswerMs = 2000;
constexpr auto WaitForPaint = std::chrono::milliseconds(2000);
constexpr auto WaitForShow = std::chrono::milliseconds(500);

QueuedMessage FromSystem(const MSG& msg) {
    return {FromHwnd(msg.hwnd), {msg.message, msg.wParam, msg.lParam, 0}};
}

MSG ToSystem(const QueuedMessage& queued) {
    MSG msg{};
    msg.hwnd = ToHwnd(queued.window);
    msg.message = queued.message.msg;
    msg.wParam = queued.message.wParam;
    msg.lParam = queued.message.lParam;
    msg.time = static_cast<DWORD>(GetMessageTime());
    DWORD position = GetMessagePos();
    msg.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    return msg;
}

bool OwnedByOtherThread(HWND window) {
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return thread != 0 && thread != GetCurrentThreadId();
}

// Answers messages other threads send us, leaving our posted ones queued.
void AnswerSentMessages() {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Waits, answering what is sent to us meanwhile, until done() holds or the
// time is up; false then.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        AnswerSentMessages();
    }
    return true;
}

// Answers what other threads send until the deadline; wakes only for a send.
void AnswerSentMessagesUntil(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        AnswerSentMessages();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()),
                                  QS_SENDMESSAGE);
    }
}

// A sent message is handled before posted ones, so an answered WM_NULL alone
// does not prove the posted messages were taken. A paint comes only once no
// posted message waits: once the invalidated window has been painted, the
// other thread has taken everything posted before. A window that was not yet
// on the screen when the key went to it (a dialog given the focus before it
// shows) is waited for; one that went from the screen took the key that hid
// it.
void WaitUntilTaken(HWND window, bool visibleWhenPosted) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, WaitForAnswerMs,
                        &ignored);
    auto shown = [window] { return ::IsWindowVisible(window) != FALSE; };
    if (!shown() && (visibleWhenPosted || !WaitUntil(shown, WaitForShow)))
        return;
    ::InvalidateRect(window, nullptr, FALSE);
    WaitUntil([&] { return !shown() || GetUpdateRect(window, nullptr, FALSE) == FALSE; },
              WaitForPaint);
}

// The box this thread is opening and the window it is to stand over; the
// hook that places it, until it has.
struct BoxPlacement {
    HWND owner = nullptr;
    HHOOK hook = nullptr;
};
thread_local BoxPlacement* placing = nullptr;

// Over the middle of the owner, kept within the work area of its monitor.
void CentreOverOwner(HWND box, HWND owner) {
    RECT over{};
    RECT own{};
    if (!GetWindowRect(owner, &over) || !GetWindowRect(box, &own))
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& area = monitor.rcWork;
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    const LONG x = over.left + (over.right - over.left - width) / 2;
    const LONG y = over.top + (over.bottom - over.top - height) / 2;
    SetWindowPos(box, nullptr, std::clamp(x, area.left, std::max(area.left, area.right - width)),
                 std::clamp(y, area.top, std::max(area.top, area.bottom - height)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box is activated once it has its size and before it is drawn.
LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
    BoxPlacement* placement = placing;
    if (code == HCBT_ACTIVATE && placement != nullptr && placement->hook != nullptr) {
        HWND box = reinterpret_cast<HWND>(wParam);
        if (GetWindow(box, GW_OWNER) == placement->owner) {
            CentreOverOwner(box, placement->owner);
            UnhookWindowsHookEx(std::exchange(placement->hook, nullptr));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// An owner the user sees: on the screen, not an icon, not an empty window.
bool ShowsOnTheScreen(HWND window) {
    RECT bounds{};
    return window != nullptr && ::IsWindowVisible(window) && !::IsIconic(window) &&
           GetWindowRect(window, &bounds) && bounds.right > bounds.left &&
           bounds.bottom > bounds.top;
}

bool IsPress(UINT msg) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Win32Desktop::GetMessage(QueuedMessage& message) {
    MSG msg{};
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0)
        return false;
    message = FromSystem(msg);
    return true;
}

bool Win32Desktop::PeekMessage(QueuedMessage& message) {
    MSG msg{};
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) == FALSE)
        return false;
    message = FromSystem(msg);
    return true;
}

void Win32Desktop::TranslateMessage(const QueuedMessage& message) {
    MSG msg = ToSystem(message);
    ::TranslateMessage(&msg);
}

void Win32Desktop::DispatchMessage(QueuedMessage& message) {
    MSG msg = ToSystem(message);
    message.message.result = DispatchMessageA(&msg);
}

void Win32Desktop::PostQuitMessage(int exitCode) {
    ::PostQuitMessage(exitCode);
}

void Win32Desktop::RememberForeignPost(WindowHandle window) {
    HWND hwnd = ToHwnd(window);
    if (!OwnedByOtherThread(hwnd))
        return;
    auto known = [window](const ForeignPost& post) { return post.window == window; };
    if (std::none_of(postedTo_.begin(), postedTo_.end(), known))
        postedTo_.push_back({window, ::IsWindowVisible(hwnd) != FALSE});
}

void Win32Desktop::GiveForeignWindowsTheirTurn() {
    std::vector<ForeignPost> posts;
    posts.swap(postedTo_);
    for (const ForeignPost& post : posts) {
        if (::IsWindow(ToHwnd(post.window)))
            WaitUntilTaken(ToHwnd(post.window), post.visible);
    }
}

void Win32Desktop::RunOwnPendingMessages() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the message loop to see
            return;
        }
        ::TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Win32Desktop::ProcessPendingMessages() {
    GiveForeignWindowsTheirTurn();
    if (holdOwnMessages_)
        return;
    if (processor_) {
        processor_();
    } else {
        RunOwnPendingMessages();
    }
}

void Win32Desktop::SetPendingMessageProcessor(std::function<void()> processor) {
    processor_ = std::move(processor);
}

void Win32Desktop::HoldOwnMessages(bool hold) {
    holdOwnMessages_ = hold;
}

// Under Wine a mouse message goes to the window under its point when it is
// taken, not when it was made: taken now, while our window is still there,
// it cannot land in another program's window raised over that point later.
bool Win32Desktop::DiscardQueuedInput() {
    MSG msg{};
    bool pressed = false;
    for (auto [first, last] : {std::pair<UINT, UINT>{WM_KEYFIRST, WM_KEYLAST},
                               {WM_MOUSEFIRST, WM_MOUSELAST},
                               {WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK}}) {
        while (PeekMessageA(&msg, nullptr, first, last, PM_REMOVE | PM_NOYIELD) != FALSE)
            pressed = pressed || IsPress(msg.message);
    }
    return pressed;
}

bool Win32Desktop::SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) {
    return ::SetTimer(ToHwnd(window), id, milliseconds, nullptr) != 0;
}

void Win32Desktop::KillTimer(WindowHandle window, std::uintptr_t id) {
    ::KillTimer(ToHwnd(window), id);
}

// Every wait of the program's thread answers what other programs send to it
// meanwhile: a later copy's hand-over is taken at once, even in the middle of
// a GoTo, and a program that asks one of our windows something is answered.
void Win32Desktop::Sleep(std::uint32_t milliseconds) {
    AnswerSentMessagesUntil(std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(milliseconds));
}

int Win32Desktop::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                             std::uint32_t flags) {
    std::string textCopy(text);
    std::string captionCopy(caption);
    HWND ownerWindow = ToHwnd(owner);
    BoxPlacement placement{ownerWindow, nullptr};
    BoxPlacement* outer = std::exchange(placing, &placement);
    if (ShowsOnTheScreen(ownerWindow))
        placement.hook = SetWindowsHookExA(WH_CBT, PlaceBox, nullptr, GetCurrentThreadId());
    const int pressed = MessageBoxA(ownerWindow, textCopy.c_str(), captionCopy.c_str(), flags);
    if (placement.hook != nullptr)
        UnhookWindowsHookEx(placement.hook);
    placing = outer;
    return pressed;
}

WindowHandle Win32Desktop::GetLastActivePopup(WindowHandle owner) {
    return FromHwnd(::GetLastActivePopup(ToHwnd(owner)));
}

}  // namespace kelvadin::platform::win32

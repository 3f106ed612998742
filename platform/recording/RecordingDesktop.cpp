#include "platform/recording/RecordingDesktop.h"

#include <utility>

#include "platform/Constants.h"

namespace kelvadin::platform::recording {

using Kind = LogEntry::Kind;

// Walks the whole log and copies the matches in call order. The result is the caller's own, so a
// later ClearLog or new entry does not change it; no match gives an empty vector.
std::vector<LogEntry> RecordingDesktop::LogOf(LogEntry::Kind kind) const {
    std::vector<LogEntry> entries;
    for (const LogEntry& e : log_) {
        if (e.kind == kind)
            entries.push_back(e);
    }
    return entries;
}

// --- Recorded calls ----------------------------------------------------------

std::intptr_t RecordingDesktop::SendMessage(WindowHandle window, std::uint32_t msg,
                                            std::uintptr_t wParam, std::intptr_t lParam) {
    // Logged before forwarding because a send can run the window's procedure before it returns. If
    // that procedure posts a message through this object, the log reads Send, Post; logging
    // afterwards would turn the two around.
    Record({.kind = Kind::Send, .window = window, .msg = msg, .wParam = wParam, .lParam = lParam});
    return inner_.SendMessage(window, msg, wParam, lParam);
}

bool RecordingDesktop::PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    // The entry shows that a post was asked for. A false result from the inner desktop reaches the
    // caller but leaves the entry as it is.
    Record({.kind = Kind::Post, .window = window, .msg = msg, .wParam = wParam, .lParam = lParam});
    return inner_.PostMessage(window, msg, wParam, lParam);
}

std::intptr_t RecordingDesktop::SendCopyData(WindowHandle target, WindowHandle sender,
                                             const CopyData& data,
                                             std::uint32_t timeoutMilliseconds) {
    // Logged as a Send, with the sender's handle in wParam and the address of the data in lParam.
    // That address is the caller's object, which may be gone when the log is read, so it must not
    // be followed then. The timeout is not logged.
    Record({.kind = Kind::Send,
            .window = target,
            .msg = WM_COPYDATA,
            .wParam = sender,
            .lParam = reinterpret_cast<std::intptr_t>(&data)});
    return inner_.SendCopyData(target, sender, data, timeoutMilliseconds);
}

// The system sets a window's text by sending it WM_SETTEXT.
void RecordingDesktop::SetWindowText(WindowHandle window, std::string_view text) {
    // The view may point to a buffer that changes or ends after the call, so the entry takes its
    // own copy of the text.
    Record({.kind = Kind::Send, .window = window, .msg = WM_SETTEXT, .text = std::string(text)});
    inner_.SetWindowText(window, text);
}

bool RecordingDesktop::DestroyWindow(WindowHandle window) {
    Record({.kind = Kind::Destroy, .window = window});
    return inner_.DestroyWindow(window);
}

WindowHandle RecordingDesktop::SetFocus(WindowHandle window) {
    Record({.kind = Kind::Focus, .window = window});
    return inner_.SetFocus(window);
}

WindowHandle RecordingDesktop::SetActiveWindow(WindowHandle window) {
    Record({.kind = Kind::Activate, .window = window});
    return inner_.SetActiveWindow(window);
}

bool RecordingDesktop::GetKeyboardState(KeyboardState& state) {
    // Logged before the table is read, so the entry's own state stays at its default and does not
    // show what was read.
    Record({.kind = Kind::GetKeyState});
    return inner_.GetKeyboardState(state);
}

bool RecordingDesktop::SetKeyboardState(const KeyboardState& state) {
    // Copies the whole table into the entry, so the caller can go on changing the same
    // KeyboardState for the next write without altering this one.
    Record({.kind = Kind::SetKeyState, .state = state});
    return inner_.SetKeyboardState(state);
}

bool RecordingDesktop::AttachInput(WindowHandle target) {
    Record({.kind = Kind::AttachInput, .window = target});
    return inner_.AttachInput(target);
}

void RecordingDesktop::DetachInput() {
    Record({.kind = Kind::DetachInput});
    inner_.DetachInput();
}

void RecordingDesktop::ProcessPendingMessages() {
    // Marks where processing starts. Calls made through this object by the code it runs follow the
    // Pump entry.
    Record({.kind = Kind::Pump});
    inner_.ProcessPendingMessages();
}

int RecordingDesktop::MessageBox(WindowHandle owner, std::string_view text,
                                 std::string_view caption, std::uint32_t flags) {
    // The flags travel in wParam, as LogEntry has no field for them. Logging first puts the box
    // ahead of calls made while it is open; the button chosen is returned but not logged.
    Record({.kind = Kind::MessageBox,
            .window = owner,
            .wParam = flags,
            .text = std::string(text),
            .caption = std::string(caption)});
    return inner_.MessageBox(owner, text, caption, flags);
}

WindowHandle RecordingDesktop::GetLastActivePopup(WindowHandle owner) {
    return inner_.GetLastActivePopup(owner);
}

void RecordingDesktop::Sleep(std::uint32_t milliseconds) {
    Record({.kind = Kind::Sleep, .wParam = milliseconds});
    inner_.Sleep(milliseconds);
}

// --- Painting, with what each device context draws with ----------------------

DeviceContext RecordingDesktop::GetDC(WindowHandle window) {
    DeviceContext dc = inner_.GetDC(window);
    // Assignment rather than insertion: a handle may come back after an earlier release, and
    // whatever is still stored for it must give way to the defaults. The inner call has to come
    // first, since its result is the key.
    dcs_[dc] = DcState{};
    return dc;
}

void RecordingDesktop::ReleaseDC(WindowHandle window, DeviceContext dc) {
    dcs_.erase(dc);
    inner_.ReleaseDC(window, dc);
}

DeviceContext RecordingDesktop::BeginPaint(WindowHandle window, Rect& paintRect) {
    DeviceContext dc = inner_.BeginPaint(window, paintRect);
    dcs_[dc] = DcState{};
    return dc;
}

void RecordingDesktop::EndPaint(WindowHandle window, DeviceContext dc) {
    dcs_.erase(dc);
    inner_.EndPaint(window, dc);
}

void RecordingDesktop::FillRect(DeviceContext dc, const Rect& rect, Color color) {
    Record({.kind = Kind::FillRect, .rect = rect, .color = color});
    inner_.FillRect(dc, rect, color);
}

void RecordingDesktop::DrawFocusRect(DeviceContext dc, const Rect& rect) {
    Record({.kind = Kind::DrawFocusRect, .rect = rect});
    inner_.DrawFocusRect(dc, rect);
}

Color RecordingDesktop::SetTextColor(DeviceContext dc, Color color) {
    // Leaves no entry of its own; the colour shows in the next TextOut on the same context. The
    // previous colour returned is the inner desktop's, not the tracked one.
    Dc(dc).textColor = color;
    return inner_.SetTextColor(dc, color);
}

Color RecordingDesktop::SetBkColor(DeviceContext dc, Color color) {
    Dc(dc).bkColor = color;
    return inner_.SetBkColor(dc, color);
}

int RecordingDesktop::SetBkMode(DeviceContext dc, int mode) {
    // Any mode other than OPAQUE_MODE counts as transparent and makes TextOut log NoBackground.
    Dc(dc).opaque = mode == OPAQUE_MODE;
    return inner_.SetBkMode(dc, mode);
}

Point RecordingDesktop::MoveToEx(DeviceContext dc, std::int32_t x, std::int32_t y) {
    Record({.kind = Kind::MoveTo, .point = {x, y}});
    Dc(dc).position = {x, y};
    return inner_.MoveToEx(dc, x, y);
}

std::uint32_t RecordingDesktop::SetTextAlign(DeviceContext dc, std::uint32_t flags) {
    Record({.kind = Kind::SetTextAlign, .wParam = flags});
    // Replaces all flags at once: a call without TA_UPDATECP switches TextOut back to its own x
    // and y.
    Dc(dc).textAlign = flags;
    return inner_.SetTextAlign(dc, flags);
}

// With TA_UPDATECP the text is drawn at the current position, which moves
// on by the text's width.
bool RecordingDesktop::TextOut(DeviceContext dc, std::int32_t x, std::int32_t y,
                               std::string_view text) {
    // A reference, because the position is changed further down and must last until the next
    // TextOut. A context not seen before gets the defaults here.
    DcState& state = Dc(dc);
    bool updateCp = (state.textAlign & TA_UPDATECP) != 0;
    // Built before the position moves, so the entry holds where this text starts. After MoveToEx
    // to (10, 20) with TA_UPDATECP, text 14 wide is logged at (10, 20) and the next one at (24,
    // 20), whatever x and y are passed.
    Record({.kind = Kind::TextOut,
            .wParam = state.opaque ? state.bkColor : NoBackground,
            .text = std::string(text),
            .point = updateCp ? state.position : Point{x, y},
            .color = state.textColor});
    if (updateCp) {
        Size extent;
        // Asked of inner_ directly, with the font selected there. The tracked position has to be
        // moved here, as the inner desktop knows nothing of it; if measuring fails it stays and
        // the next entry repeats the same point.
        if (inner_.GetTextExtentPoint(dc, text, extent))
            state.position.x += extent.cx;
    }
    return inner_.TextOut(dc, x, y, text);
}

// --- Forwarded as they are -----------------------------------------------------

WindowHandle RecordingDesktop::CreateWindow(const CreateParams& params, WindowProcedure* proc) {
    // proc goes to the inner desktop unwrapped, so messages that desktop delivers to it by itself
    // leave no entry.
    return inner_.CreateWindow(params, proc);
}

bool RecordingDesktop::IsWindow(WindowHandle window) {
    return inner_.IsWindow(window);
}

void RecordingDesktop::CallDefaultProcedure(WindowHandle window, Message& message) {
    inner_.CallDefaultProcedure(window, message);
}

std::string RecordingDesktop::GetWindowText(WindowHandle window) {
    return inner_.GetWindowText(window);
}

int RecordingDesktop::GetClassName(WindowHandle window, char* buffer, int bufferSize) {
    return inner_.GetClassName(window, buffer, bufferSize);
}

WindowHandle RecordingDesktop::GetParent(WindowHandle window) {
    return inner_.GetParent(window);
}

void RecordingDesktop::MoveWindow(WindowHandle window, const Rect& bounds, bool repaint) {
    inner_.MoveWindow(window, bounds, repaint);
}

Rect RecordingDesktop::GetWindowRect(WindowHandle window) {
    return inner_.GetWindowRect(window);
}

Rect RecordingDesktop::GetClientRect(WindowHandle window) {
    return inner_.GetClientRect(window);
}

Rect RecordingDesktop::WindowRectForClient(const Rect& client, std::uint32_t style, bool hasMenu,
                                           int pixelsPerInch) {
    return inner_.WindowRectForClient(client, style, hasMenu, pixelsPerInch);
}

Point RecordingDesktop::ClientToScreen(WindowHandle window, Point point) {
    return inner_.ClientToScreen(window, point);
}

bool RecordingDesktop::ShowWindow(WindowHandle window, int command) {
    return inner_.ShowWindow(window, command);
}

bool RecordingDesktop::IsWindowVisible(WindowHandle window) {
    return inner_.IsWindowVisible(window);
}

bool RecordingDesktop::IsIconic(WindowHandle window) {
    return inner_.IsIconic(window);
}

bool RecordingDesktop::BringWindowToTop(WindowHandle window) {
    return inner_.BringWindowToTop(window);
}

void RecordingDesktop::SendToBack(WindowHandle window) {
    inner_.SendToBack(window);
}

bool RecordingDesktop::SetForegroundWindow(WindowHandle window) {
    Record({.kind = Kind::Foreground, .window = window});
    return inner_.SetForegroundWindow(window);
}

bool RecordingDesktop::AllowSetForegroundWindow(std::uint32_t processId) {
    // Unlike its neighbours this one is logged, with the process id in wParam and no window.
    Record({.kind = Kind::AllowFront, .wParam = processId});
    return inner_.AllowSetForegroundWindow(processId);
}

bool RecordingDesktop::EnableWindow(WindowHandle window, bool enable) {
    return inner_.EnableWindow(window, enable);
}

bool RecordingDesktop::IsWindowEnabled(WindowHandle window) {
    return inner_.IsWindowEnabled(window);
}

void RecordingDesktop::InvalidateRect(WindowHandle window, const Rect* rect, bool erase) {
    inner_.InvalidateRect(window, rect, erase);
}

void RecordingDesktop::UpdateWindow(WindowHandle window) {
    inner_.UpdateWindow(window);
}

bool RecordingDesktop::GetUpdateRect(WindowHandle window) {
    return inner_.GetUpdateRect(window);
}

void RecordingDesktop::SetStyle(WindowHandle window, std::uint32_t style) {
    inner_.SetStyle(window, style);
}

std::uint32_t RecordingDesktop::GetStyle(WindowHandle window) {
    return inner_.GetStyle(window);
}

std::uint32_t RecordingDesktop::GetExStyle(WindowHandle window) {
    return inner_.GetExStyle(window);
}

void RecordingDesktop::EnumWindows(const EnumProc& proc) {
    inner_.EnumWindows(proc);
}

ProcInstance RecordingDesktop::MakeProcInstance(EnumProc proc) {
    return inner_.MakeProcInstance(std::move(proc));
}

void RecordingDesktop::FreeProcInstance(ProcInstance instance) {
    inner_.FreeProcInstance(instance);
}

void RecordingDesktop::EnumChildWindows(WindowHandle parent, ProcInstance instance) {
    inner_.EnumChildWindows(parent, instance);
}

std::uint32_t RecordingDesktop::GetWindowProcessId(WindowHandle window) {
    return inner_.GetWindowProcessId(window);
}

std::uint32_t RecordingDesktop::CurrentProcessId() {
    return inner_.CurrentProcessId();
}

WindowHandle RecordingDesktop::GetFocus() {
    return inner_.GetFocus();
}

WindowHandle RecordingDesktop::GetForegroundFocus() {
    return inner_.GetForegroundFocus();
}

WindowHandle RecordingDesktop::GetForegroundWindow() {
    return inner_.GetForegroundWindow();
}

WindowHandle RecordingDesktop::GetActiveWindow() {
    return inner_.GetActiveWindow();
}

std::int16_t RecordingDesktop::GetKeyState(int virtualKey) {
    // Leaves no entry: the GetKeyState kind in the log stands for GetKeyboardState, which reads
    // the whole table.
    return inner_.GetKeyState(virtualKey);
}

std::int16_t RecordingDesktop::VkKeyScan(char character) {
    return inner_.VkKeyScan(character);
}

WindowHandle RecordingDesktop::SetCapture(WindowHandle window) {
    return inner_.SetCapture(window);
}

void RecordingDesktop::ReleaseCapture() {
    inner_.ReleaseCapture();
}

Point RecordingDesktop::GetCursorPos() {
    return inner_.GetCursorPos();
}

WindowHandle RecordingDesktop::WindowFromPoint(Point screenPoint) {
    return inner_.WindowFromPoint(screenPoint);
}

bool RecordingDesktop::GetMessage(QueuedMessage& message) {
    // Taking messages one by one is not logged; the Pump entry comes from ProcessPendingMessages
    // alone.
    return inner_.GetMessage(message);
}

bool RecordingDesktop::PeekMessage(QueuedMessage& message) {
    return inner_.PeekMessage(message);
}

void RecordingDesktop::TranslateMessage(const QueuedMessage& message) {
    inner_.TranslateMessage(message);
}

void RecordingDesktop::DispatchMessage(QueuedMessage& message) {
    inner_.DispatchMessage(message);
}

void RecordingDesktop::PostQuitMessage(int exitCode) {
    inner_.PostQuitMessage(exitCode);
}

void RecordingDesktop::SetPendingMessageProcessor(std::function<void()> processor) {
    inner_.SetPendingMessageProcessor(std::move(processor));
}

void RecordingDesktop::HoldOwnMessages(bool hold) {
    inner_.HoldOwnMessages(hold);
}

bool RecordingDesktop::DiscardQueuedInput() {
    return inner_.DiscardQueuedInput();
}

bool RecordingDesktop::SetTimer(WindowHandle window, std::uintptr_t id,
                                std::uint32_t milliseconds) {
    return inner_.SetTimer(window, id, milliseconds);
}

void RecordingDesktop::KillTimer(WindowHandle window, std::uintptr_t id) {
    inner_.KillTimer(window, id);
}

GdiObject RecordingDesktop::CreateFont(const FontSpec& font) {
    return inner_.CreateFont(font);
}

GdiObject RecordingDesktop::CreateSolidBrush(Color color) {
    return inner_.CreateSolidBrush(color);
}

GdiObject RecordingDesktop::CreateBitmap(std::int32_t width, std::int32_t height,
                                         const std::vector<Color>& pixels) {
    return inner_.CreateBitmap(width, height, pixels);
}

void RecordingDesktop::DeleteObject(GdiObject object) {
    inner_.DeleteObject(object);
}

GdiObject RecordingDesktop::SelectObject(DeviceContext dc, GdiObject object) {
    // The selected font is not tracked, so a TextOut entry does not tell which font the text was
    // drawn in.
    return inner_.SelectObject(dc, object);
}

bool RecordingDesktop::GetTextMetrics(DeviceContext dc, TextMetrics& metrics) {
    return inner_.GetTextMetrics(dc, metrics);
}

bool RecordingDesktop::GetTextExtentPoint(DeviceContext dc, std::string_view text, Size& size) {
    return inner_.GetTextExtentPoint(dc, text, size);
}

std::string RecordingDesktop::GetTextFace(DeviceContext dc) {
    return inner_.GetTextFace(dc);
}

int RecordingDesktop::DrawText(DeviceContext dc, std::string_view text, Rect& rect,
                               std::uint32_t flags) {
    // Text drawn this way leaves no entry and does not move the tracked position; a table of
    // expected TextOut calls will not show it.
    return inner_.DrawText(dc, text, rect, flags);
}

void RecordingDesktop::DrawTransparentBitmap(DeviceContext dc, GdiObject bitmap, std::int32_t x,
                                             std::int32_t y, Color transparent) {
    inner_.DrawTransparentBitmap(dc, bitmap, x, y, transparent);
}

Color RecordingDesktop::GetSysColor(int index) {
    return inner_.GetSysColor(index);
}

int RecordingDesktop::ScreenPixelsPerInch() {
    return inner_.ScreenPixelsPerInch();
}

Color RecordingDesktop::GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) {
    return inner_.GetPixel(dc, x, y);
}

MenuHandle RecordingDesktop::CreateMenu() {
    return inner_.CreateMenu();
}

bool RecordingDesktop::AppendMenu(MenuHandle menu, std::uintptr_t id, std::string_view text) {
    return inner_.AppendMenu(menu, id, text);
}

bool RecordingDesktop::SetMenu(WindowHandle window, MenuHandle menu) {
    return inner_.SetMenu(window, menu);
}

MenuHandle RecordingDesktop::CreatePopupMenu() {
    return inner_.CreatePopupMenu();
}

std::uintptr_t RecordingDesktop::TrackPopupMenu(MenuHandle menu, Point at, WindowHandle owner) {
    return inner_.TrackPopupMenu(menu, at, owner);
}

void RecordingDesktop::DestroyMenu(MenuHandle menu) {
    inner_.DestroyMenu(menu);
}

std::string RecordingDesktop::CommandLine() {
    return inner_.CommandLine();
}

std::string RecordingDesktop::CommandLineUtf8() {
    return inner_.CommandLineUtf8();
}

std::string RecordingDesktop::AnsiOfUtf8(std::string_view text) {
    return inner_.AnsiOfUtf8(text);
}

std::string RecordingDesktop::Utf8OfAnsi(std::string_view text) {
    return inner_.Utf8OfAnsi(text);
}

MutexHandle RecordingDesktop::CreateMutex(std::string_view name, bool& existed) {
    return inner_.CreateMutex(name, existed);
}

void RecordingDesktop::CloseMutex(MutexHandle mutex) {
    inner_.CloseMutex(mutex);
}

bool RecordingDesktop::PublishProcessId(std::string_view name) {
    return inner_.PublishProcessId(name);
}

std::uint32_t RecordingDesktop::PublishedProcessId(std::string_view name) {
    return inner_.PublishedProcessId(name);
}

std::string RecordingDesktop::PublishedDesktopName(std::string_view name) {
    return inner_.PublishedDesktopName(name);
}

std::string RecordingDesktop::DesktopName() {
    return inner_.DesktopName();
}

void RecordingDesktop::WriteStandardError(std::string_view text) {
    inner_.WriteStandardError(text);
}

ProcessResources RecordingDesktop::GetProcessResources(std::uint32_t processId) {
    return inner_.GetProcessResources(processId);
}

void RecordingDesktop::ExitProcess(int exitCode) {
    // Adds no entry. The log lives in memory, so it has to be read before a call that really ends
    // the process.
    inner_.ExitProcess(exitCode);
}

}  // namespace kelvadin::platform::recording

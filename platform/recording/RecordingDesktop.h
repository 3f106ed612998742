#pragma once
// A desktop that records, in one ordered log, what the program asks of
// another desktop and forwards every call to it: posted and sent messages,
// windows destroyed, processing of pending messages, key-state reads and
// writes, activation, the foreground window, focus, input attachment,
// message boxes, painting and waits. It wraps the
// fake desktop in native tests and the Win32 one under Wine, so one table of
// expected calls holds for both.

#include <map>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace kelvadin::platform::recording {

struct LogEntry {
    enum class Kind {
        Post,         // window, msg, wParam, lParam
        Send,         // window, msg, wParam, lParam (SetWindowText: WM_SETTEXT, text)
        Pump,         // processing of pending messages
        GetKeyState,  // the key-state table was read
        SetKeyState,  // state: the table as written
        MessageBox,   // window (owner), text, caption, flags (in wParam)
        Activate,     // window
        Focus,        // window
        AttachInput,  // window
        DetachInput,
        FillRect,       // rect, color
        TextOut,        // point (where drawn), text, color (text colour), wParam: background
        MoveTo,         // point
        SetTextAlign,   // wParam: flags
        DrawFocusRect,  // rect
        Sleep,          // wParam: milliseconds
        Destroy,        // window
        AllowFront,     // wParam: the process allowed to take the foreground
        Foreground,     // window: made the foreground window
    };
    // The one member without a default; it decides how the others are to be read.
    Kind kind;
    WindowHandle window = 0;
    std::uint32_t msg = 0;
    // Carries whatever number the kind needs: message parameter, flags, milliseconds, a process id
    // or a background colour. The value 16 is a message box's flags in one entry and a wait in
    // another.
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::string text{};
    std::string caption{};
    // Every entry carries a whole table, though SetKeyState alone fills it.
    KeyboardState state{};
    Rect rect{};
    Point point{};
    Color color = 0;
};

// TextOut's background when the mode is transparent.
constexpr std::uintptr_t NoBackground = 0xFFFFFFFFu;

class RecordingDesktop : public Desktop {
  public:
    // Keeps a reference, so inner must outlive this object.
    explicit RecordingDesktop(Desktop& inner) : inner_(inner) {}

    // Refers to the live log: a further recorded call may move the entries in memory, so pointers
    // and iterators into it do not last beyond one. Use LogOf or a copy to keep them.
    const std::vector<LogEntry>& Log() const { return log_; }
    std::vector<LogEntry> LogOf(LogEntry::Kind kind) const;
    // Leaves the drawing states alone, so a context obtained before the call still logs its
    // colours and position afterwards.
    void ClearLog() { log_.clear(); }
    // Calls made on the result bypass the log, which suits setup. Drawing state set that way is
    // missed too: a SetTextColor there leaves the old colour in the next TextOut entry.
    Desktop& Inner() { return inner_; }

    WindowHandle CreateWindow(const CreateParams& params, WindowProcedure* proc) override;
    bool DestroyWindow(WindowHandle window) override;
    bool IsWindow(WindowHandle window) override;
    void CallDefaultProcedure(WindowHandle window, Message& message) override;
    std::intptr_t SendMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    std::intptr_t SendCopyData(WindowHandle target, WindowHandle sender, const CopyData& data,
                               std::uint32_t timeoutMilliseconds) override;
    void SetWindowText(WindowHandle window, std::string_view text) override;
    std::string GetWindowText(WindowHandle window) override;
    int GetClassName(WindowHandle window, char* buffer, int bufferSize) override;
    WindowHandle GetParent(WindowHandle window) override;
    void MoveWindow(WindowHandle window, const Rect& bounds, bool repaint) override;
    Rect GetWindowRect(WindowHandle window) override;
    Rect GetClientRect(WindowHandle window) override;
    Rect WindowRectForClient(const Rect& client, std::uint32_t style, bool hasMenu,
                             int pixelsPerInch) override;
    Point ClientToScreen(WindowHandle window, Point point) override;
    bool ShowWindow(WindowHandle window, int command) override;
    bool IsWindowVisible(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool BringWindowToTop(WindowHandle window) override;
    void SendToBack(WindowHandle window) override;
    bool SetForegroundWindow(WindowHandle window) override;
    bool AllowSetForegroundWindow(std::uint32_t processId) override;
    bool EnableWindow(WindowHandle window, bool enable) override;
    bool IsWindowEnabled(WindowHandle window) override;
    void InvalidateRect(WindowHandle window, const Rect* rect, bool erase) override;
    void UpdateWindow(WindowHandle window) override;
    bool GetUpdateRect(WindowHandle window) override;
    void SetStyle(WindowHandle window, std::uint32_t style) override;
    std::uint32_t GetStyle(WindowHandle window) override;
    std::uint32_t GetExStyle(WindowHandle window) override;
    void EnumWindows(const EnumProc& proc) override;
    ProcInstance MakeProcInstance(EnumProc proc) override;
    void FreeProcInstance(ProcInstance instance) override;
    void EnumChildWindows(WindowHandle parent, ProcInstance instance) override;
    std::uint32_t GetWindowProcessId(WindowHandle window) override;
    std::uint32_t CurrentProcessId() override;
    WindowHandle SetFocus(WindowHandle window) override;
    WindowHandle GetFocus() override;
    WindowHandle GetForegroundFocus() override;
    WindowHandle GetForegroundWindow() override;
    WindowHandle SetActiveWindow(WindowHandle window) override;
    WindowHandle GetActiveWindow() override;
    bool GetKeyboardState(KeyboardState& state) override;
    bool SetKeyboardState(const KeyboardState& state) override;
    std::int16_t GetKeyState(int virtualKey) override;
    std::int16_t VkKeyScan(char character) override;
    bool AttachInput(WindowHandle target) override;
    void DetachInput() override;
    WindowHandle SetCapture(WindowHandle window) override;
    void ReleaseCapture() override;
    Point GetCursorPos() override;
    WindowHandle WindowFromPoint(Point screenPoint) override;
    bool GetMessage(QueuedMessage& message) override;
    bool PeekMessage(QueuedMessage& message) override;
    void TranslateMessage(const QueuedMessage& message) override;
    void DispatchMessage(QueuedMessage& message) override;
    void PostQuitMessage(int exitCode) override;
    void ProcessPendingMessages() override;
    void SetPendingMessageProcessor(std::function<void()> processor) override;
    void HoldOwnMessages(bool hold) override;
    bool DiscardQueuedInput() override;
    bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) override;
    void KillTimer(WindowHandle window, std::uintptr_t id) override;
    int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                   std::uint32_t flags) override;
    WindowHandle GetLastActivePopup(WindowHandle owner) override;
    DeviceContext GetDC(WindowHandle window) override;
    void ReleaseDC(WindowHandle window, DeviceContext dc) override;
    DeviceContext BeginPaint(WindowHandle window, Rect& paintRect) override;
    void EndPaint(WindowHandle window, DeviceContext dc) override;
    GdiObject CreateFont(const FontSpec& font) override;
    GdiObject CreateSolidBrush(Color color) override;
    GdiObject CreateBitmap(std::int32_t width, std::int32_t height,
                           const std::vector<Color>& pixels) override;
    void DeleteObject(GdiObject object) override;
    GdiObject SelectObject(DeviceContext dc, GdiObject object) override;
    bool GetTextMetrics(DeviceContext dc, TextMetrics& metrics) override;
    bool GetTextExtentPoint(DeviceContext dc, std::string_view text, Size& size) override;
    std::string GetTextFace(DeviceContext dc) override;
    int DrawText(DeviceContext dc, std::string_view text, Rect& rect, std::uint32_t flags) override;
    void FillRect(DeviceContext dc, const Rect& rect, Color color) override;
    void DrawFocusRect(DeviceContext dc, const Rect& rect) override;
    Color SetTextColor(DeviceContext dc, Color color) override;
    Color SetBkColor(DeviceContext dc, Color color) override;
    int SetBkMode(DeviceContext dc, int mode) override;
    Point MoveToEx(DeviceContext dc, std::int32_t x, std::int32_t y) override;
    std::uint32_t SetTextAlign(DeviceContext dc, std::uint32_t flags) override;
    bool TextOut(DeviceContext dc, std::int32_t x, std::int32_t y, std::string_view text) override;
    void DrawTransparentBitmap(DeviceContext dc, GdiObject bitmap, std::int32_t x, std::int32_t y,
                               Color transparent) override;
    Color GetSysColor(int index) override;
    int ScreenPixelsPerInch() override;
    Color GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) override;
    MenuHandle CreateMenu() override;
    bool AppendMenu(MenuHandle menu, std::uintptr_t id, std::string_view text) override;
    bool SetMenu(WindowHandle window, MenuHandle menu) override;
    MenuHandle CreatePopupMenu() override;
    std::uintptr_t TrackPopupMenu(MenuHandle menu, Point at, WindowHandle owner) override;
    void DestroyMenu(MenuHandle menu) override;
    std::string CommandLine() override;
    std::string CommandLineUtf8() override;
    std::string AnsiOfUtf8(std::string_view text) override;
    std::string Utf8OfAnsi(std::string_view text) override;
    MutexHandle CreateMutex(std::string_view name, bool& existed) override;
    void CloseMutex(MutexHandle mutex) override;
    bool PublishProcessId(std::string_view name) override;
    std::uint32_t PublishedProcessId(std::string_view name) override;
    std::string PublishedDesktopName(std::string_view name) override;
    std::string DesktopName() override;
    void WriteStandardError(std::string_view text) override;
    ProcessResources GetProcessResources(std::uint32_t processId) override;
    void Sleep(std::uint32_t milliseconds) override;
    void ExitProcess(int exitCode) override;

  private:
    // What a device context draws with, as the calls through here set it;
    // a new one starts as the system's do.
    struct DcState {
        // With these defaults a TextOut on a new context logs colour 0, the white background and
        // its own x and y, since textAlign 0 has no TA_UPDATECP.
        Color textColor = 0;
        Color bkColor = Rgb(255, 255, 255);
        bool opaque = true;
        // The copy of the current position: MoveToEx sets it, and TextOut reads and advances it
        // under TA_UPDATECP.
        Point position{};
        std::uint32_t textAlign = 0;
    };

    // The single place where the log grows. The entry is taken by value and moved in, so its
    // strings are not copied a second time.
    void Record(LogEntry entry) { log_.push_back(std::move(entry)); }
    // Creates the state with its defaults when the handle is unknown, so a context obtained from
    // Inner() can still be drawn with here; such a state stays until ReleaseDC or EndPaint is
    // called on this object for it.
    DcState& Dc(DeviceContext dc) { return dcs_[dc]; }

    Desktop& inner_;
    std::vector<LogEntry> log_;
    // A map keeps references valid when other contexts are added, so the DcState that TextOut
    // holds stays good until its own handle is erased.
    std::map<DeviceContext, DcState> dcs_;
};

}  // namespace kelvadin::platform::recording

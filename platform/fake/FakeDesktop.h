#pragma once
// An in-memory desktop for native tests. It keeps windows (class, parent,
// children in order, texts, styles, enabled and visible flags), focus and
// activation, the key-state table and a US keyboard layout, and sends our
// windows the messages the system would (creation, size, focus, enabling,
// destruction). It emulates no system control: our controls keep their state
// in their objects. What the program calls is recorded around it, by
// platform/recording's RecordingDesktop.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Constants.h"
#include "platform/Desktop.h"

namespace kelvadin::platform::fake {

// Thrown by ExitProcess so a test can see the exit code.
struct ProcessExit {
    int exitCode;
};

struct FakeWindow {
    WindowHandle handle = 0;
    std::string className;
    std::string baseClassName;
    std::string text{};
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    Rect bounds;  // in the parent's client coordinates (screen for top level)
    WindowHandle parent = 0;
    // A top-level window made with a parent but without WS_CHILD is owned
    // by that window, as in Win32: it stays top level and goes with its owner.
    WindowHandle owner = 0;
    std::vector<WindowHandle> children;
    bool enabled = true;
    bool visible = false;
    bool iconic = false;
    std::uintptr_t id = 0;
    std::uint32_t processId = 0;
    MenuHandle menu = 0;
    WindowProcedure* proc = nullptr;  // null: a window of another program
    bool updatePending = false;       // invalidated and not painted since
    // A window of another program paints what was invalidated at the next
    // Sleep, as if that program took its messages meanwhile, unless it is
    // busy: then it paints only once a test clears this.
    bool busy = false;
};

class FakeDesktop : public Desktop {
  public:
    static constexpr std::uint32_t OwnProcessId = 1;
    static constexpr std::uint32_t OtherProcessId = 2;

    FakeDesktop();
    ~FakeDesktop() override;

    // --- What a test sets up ----------------------------------------------
    // A window of another program (no procedure); children keep their order.
    WindowHandle AddWindow(std::string className, WindowHandle parent = 0, std::string text = {});
    FakeWindow& Window(WindowHandle window);  // throws std::out_of_range
    bool Exists(WindowHandle window) const;
    void SetFocusWindow(WindowHandle window) { focus_ = window; }
    void SetActiveWindowDirect(WindowHandle window) { active_ = window; }
    KeyboardState& KeyState() { return keyState_; }
    // Makes every MakeProcInstance fail (answer 0).
    void FailProcInstances(bool fail) { failProcInstances_ = fail; }
    std::size_t LiveProcInstances() const { return procInstances_.size(); }
    // Answers message boxes (default: IDOK); may act while the box is open.
    std::function<int(std::string_view text, std::string_view caption, std::uint32_t flags)>
        onMessageBox;
    void SetCommandLine(std::string commandLine) { commandLine_ = std::move(commandLine); }
    // The command line as the system holds it, where it differs from the
    // ANSI one (a name outside the ANSI code page).
    void SetCommandLineUtf8(std::string commandLine) { commandLineUtf8_ = std::move(commandLine); }
    // Publishes a process id as another copy of the program would, on a
    // desktop of that name.
    void Publish(std::string name, std::uint32_t processId, std::string desktop = "Default") {
        published_[std::move(name)] = {processId, std::move(desktop)};
    }
    // The desktop this program runs on.
    std::string desktopName = "Default";
    // What the program wrote to its standard error.
    std::string standardError;
    // Chooses in a menu that TrackPopupMenu opened: the item's id, or 0.
    std::function<std::uintptr_t(MenuHandle menu, Point at)> onPopupMenu;
    // What GetPixel reads: the fake keeps no pixels.
    Color pixel = 0;
    // What ScreenPixelsPerInch gives.
    int screenPixelsPerInch = 96;
    // The frame that WindowRectForClient puts around a client area, as the
    // widths of its left, top, right and bottom edges; none unless a test
    // gives one, as the fake's windows are all client area.
    std::function<Rect(std::uint32_t style, bool hasMenu, int pixelsPerInch)> frameEdges;
    // Runs at every Sleep: the world may change meanwhile.
    std::function<void(std::uint32_t milliseconds)> onSleep;
    // Runs at every processing of pending messages, after it was logged and
    // before anything of ours is handled: the user may act meanwhile.
    std::function<void()> onPump;
    bool OwnMessagesHeld() const { return holdOwnMessages_; }
    // Makes the default procedure of a window answer msg with result, as a
    // system control would after the user acted on it (the row now selected).
    void SetDefaultAnswer(WindowHandle window, std::uint32_t msg, std::intptr_t result);
    // Fires a timer set with SetTimer, as WM_TIMER to its window.
    void FireTimer(WindowHandle window, std::uintptr_t id);
    bool HasTimer(WindowHandle window, std::uintptr_t id) const;
    const std::vector<std::pair<std::uintptr_t, std::string>>& MenuItems(MenuHandle menu);

    // --- What a test reads -------------------------------------------------
    std::size_t PendingCount() const { return queue_.size(); }
    bool QuitPosted() const { return quitCode_.has_value(); }
    int QuitCode() const { return quitCode_.value_or(0); }
    std::size_t WindowCount() const { return windows_.size(); }
    std::size_t LiveGdiObjects() const { return gdiObjects_.size(); }
    std::size_t FontsMade() const { return fontsMade_; }
    // The colour of a brush that CreateSolidBrush made; none for any other.
    std::optional<Color> BrushColor(GdiObject brush) const;
    // The text and background colours a device context draws text in.
    Color TextColorOf(DeviceContext dc) { return Dc(dc).textColor; }
    Color BkColorOf(DeviceContext dc) { return Dc(dc).bkColor; }
    std::size_t LiveDeviceContexts() const { return deviceContexts_.size(); }

    // --- Desktop -----------------------------------------------------------
    WindowHandle CreateWindow(const CreateParams& params, WindowProcedure* proc) override;
    bool DestroyWindow(WindowHandle window) override;
    bool IsWindow(WindowHandle window) override { return Exists(window); }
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
    std::uint32_t CurrentProcessId() override { return OwnProcessId; }

    WindowHandle SetFocus(WindowHandle window) override;
    WindowHandle GetFocus() override { return focus_; }
    // One input state here: the foreground thread's focus is the focus.
    WindowHandle GetForegroundFocus() override { return focus_; }
    // One input state for every program: the active window is in front.
    WindowHandle GetForegroundWindow() override { return active_; }
    WindowHandle SetActiveWindow(WindowHandle window) override;
    WindowHandle GetActiveWindow() override { return active_; }
    bool GetKeyboardState(KeyboardState& state) override;
    bool SetKeyboardState(const KeyboardState& state) override;
    std::int16_t GetKeyState(int virtualKey) override;
    std::int16_t VkKeyScan(char character) override;
    bool AttachInput(WindowHandle target) override;
    void DetachInput() override;
    WindowHandle SetCapture(WindowHandle window) override;
    void ReleaseCapture() override { capture_ = 0; }
    Point GetCursorPos() override { return cursor_; }
    void SetCursorPos(Point point) { cursor_ = point; }
    WindowHandle WindowFromPoint(Point screenPoint) override;

    bool GetMessage(QueuedMessage& message) override;
    bool PeekMessage(QueuedMessage& message) override;
    void TranslateMessage(const QueuedMessage& message) override;
    void DispatchMessage(QueuedMessage& message) override;
    void PostQuitMessage(int exitCode) override { quitCode_ = exitCode; }
    void ProcessPendingMessages() override;
    void SetPendingMessageProcessor(std::function<void()> processor) override {
        processor_ = std::move(processor);
    }
    void HoldOwnMessages(bool hold) override { holdOwnMessages_ = hold; }
    bool DiscardQueuedInput() override;
    bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) override;
    void KillTimer(WindowHandle window, std::uintptr_t id) override;

    // Opens a box window of class "#32770" owned by owner and disables the
    // owner while onMessageBox answers, as the system's modal box does.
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
    // The selected font's face, or StandInFace when MissFace named it.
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
    int ScreenPixelsPerInch() override { return screenPixelsPerInch; }
    Color GetPixel(DeviceContext, std::int32_t, std::int32_t) override { return pixel; }

    MenuHandle CreateMenu() override;
    bool AppendMenu(MenuHandle menu, std::uintptr_t id, std::string_view text) override;
    bool SetMenu(WindowHandle window, MenuHandle menu) override;
    MenuHandle CreatePopupMenu() override { return CreateMenu(); }
    // Answers onPopupMenu's choice (default: none).
    std::uintptr_t TrackPopupMenu(MenuHandle menu, Point at, WindowHandle owner) override;
    void DestroyMenu(MenuHandle menu) override;

    std::string CommandLine() override { return commandLine_; }
    // The command line set in UTF-8, else the one set, read as ANSI.
    std::string CommandLineUtf8() override {
        return commandLineUtf8_ ? *commandLineUtf8_ : Utf8OfAnsi(commandLine_);
    }
    // The fake's ANSI code page is Latin-1, whose bytes are the first 256
    // code points.
    std::string AnsiOfUtf8(std::string_view text) override;
    std::string Utf8OfAnsi(std::string_view text) override;
    MutexHandle CreateMutex(std::string_view name, bool& existed) override;
    void CloseMutex(MutexHandle mutex) override;
    bool PublishProcessId(std::string_view name) override;
    std::uint32_t PublishedProcessId(std::string_view name) override;
    std::string PublishedDesktopName(std::string_view name) override;
    std::string DesktopName() override { return desktopName; }
    void WriteStandardError(std::string_view text) override { standardError += text; }
    // Of this process: its live windows and GDI objects.
    ProcessResources GetProcessResources(std::uint32_t processId) override;
    void Sleep(std::uint32_t milliseconds) override;
    [[noreturn]] void ExitProcess(int exitCode) override;

    // The fake's text metrics: a font of character height h (asked for as
    // -h) has a cell height of h + h / 4 and characters (h + 1) / 2 wide; a
    // font asked for as +c has the character height c - c / 5. A device
    // context starts with a 13-pixel font (cell height 16).
    static TextMetrics MetricsFor(std::int32_t characterHeight);
    // Every face exists until a test says it is missing; a missing face is
    // drawn in StandInFace.
    void MissFace(std::string_view face) { missingFaces_.insert(std::string(face)); }
    // Makes a face a bitmap face of one size: it draws at that character
    // height whatever height is asked, and is not scalable.
    void FixFaceHeight(std::string face, std::int32_t characterHeight) {
        fixedFaceHeights_[std::move(face)] = characterHeight;
    }
    static constexpr const char* StandInFace = "Fake Sans";

  private:
    struct DcState {
        WindowHandle window = 0;
        GdiObject font = 0;
        Color textColor = 0;
        Color bkColor = Rgb(255, 255, 255);
        int bkMode = OPAQUE_MODE;
        Point position{};
        std::uint32_t textAlign = 0;
    };
    struct GdiRecord {
        enum class Type { Font, Bitmap, Brush } type;
        FontSpec font{};
        std::string fontName{};
        std::int32_t width = 0;
        std::int32_t height = 0;
        Color color = 0;
    };

    WindowHandle NewHandle() { return nextHandle_ += 4; }
    DcState& Dc(DeviceContext dc);
    TextMetrics DcMetrics(DeviceContext dc);
    bool IsDescendant(WindowHandle window, WindowHandle ancestor);
    void EnumDescendants(WindowHandle parent, const EnumProc& proc, bool& goOn);
    void DestroyTree(WindowHandle window);
    void UnlinkWindow(WindowHandle window);

    std::map<WindowHandle, FakeWindow> windows_;
    std::vector<WindowHandle> topLevelOrder_;  // front first
    WindowHandle nextHandle_ = 0x1000;
    WindowHandle focus_ = 0;
    WindowHandle active_ = 0;
    WindowHandle capture_ = 0;
    Point cursor_;
    KeyboardState keyState_{};
    std::deque<QueuedMessage> queue_;
    std::optional<int> quitCode_;
    std::function<void()> processor_;
    bool holdOwnMessages_ = false;
    bool failProcInstances_ = false;
    std::map<ProcInstance, EnumProc> procInstances_;
    ProcInstance nextProcInstance_ = 0;
    std::set<std::pair<WindowHandle, std::uintptr_t>> timers_;
    std::map<std::pair<WindowHandle, std::uint32_t>, std::intptr_t> defaultAnswers_;
    std::map<DeviceContext, DcState> deviceContexts_;
    DeviceContext nextDc_ = 0x100;
    std::map<GdiObject, GdiRecord> gdiObjects_;
    std::size_t fontsMade_ = 0;
    std::set<std::string, std::less<>> missingFaces_;
    std::map<std::string, std::int32_t, std::less<>> fixedFaceHeights_;
    GdiObject nextGdi_ = 0x10000;
    std::map<MenuHandle, std::vector<std::pair<std::uintptr_t, std::string>>> menus_;
    MenuHandle nextMenu_ = 0x20000;
    std::string commandLine_ = "kelvadin.exe";
    std::optional<std::string> commandLineUtf8_;
    std::map<std::string, int, std::less<>> mutexes_;
    std::map<MutexHandle, std::string> mutexHandles_;
    MutexHandle nextMutex_ = 0x30000;
    struct PublishedProcess {
        std::uint32_t processId = 0;
        std::string desktop;
    };
    std::map<std::string, PublishedProcess, std::less<>> published_;
};

}  // namespace kelvadin::platform::fake

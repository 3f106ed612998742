#pragma once
// The real desktop: every call of the platform interface on the Win32 API,
// with the ANSI (...A) calls. The system headers stay inside this folder's
// .cpp files; this header speaks only the platform's own types.
//
// Key posting into another program: AttachInput attaches our input to the
// thread of the target window, so focus, activation and the key-state table
// are the target's; ProcessPendingMessages then also waits until every other
// thread we posted to has taken what was posted. DetachInput (and the
// destructor) leaves the modifier keys as the keyboard holds them and
// detaches; a nested AttachInput keeps the outer one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"

namespace kelvadin::platform::win32 {

class Win32Desktop final : public Desktop {
  public:
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    // --- Windows (Win32Windows.cpp) ----------------------------------------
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

    // --- Focus, activation, keyboard (Win32Input.cpp) -----------------------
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

    // Not of the platform interface: what a test tool waits for and reports
    // when a window does not get the keys. The windows of one thread's input
    // state (the thread that owns window), read without attaching to it.
    struct ThreadWindows {
        WindowHandle active = 0;
        WindowHandle focus = 0;
        WindowHandle capture = 0;
        WindowHandle menuOwner = 0;
    };
    ThreadWindows GetThreadWindows(WindowHandle window);
    // No part of the window or of a child waits to be painted.
    bool IsPainted(WindowHandle window);

    // --- Message queue (Win32Queue.cpp) -------------------------------------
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
    void Sleep(std::uint32_t milliseconds) override;

    // --- Painting (Win32Painting.cpp) ---------------------------------------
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
    Color GetPixel(DeviceContext dc, std::int32_t x,
                   std::int32_t y) override;  // Win32Resources.cpp

    // --- Menus and process (Win32Process.cpp) -------------------------------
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
    [[noreturn]] void ExitProcess(int exitCode) override;

    // --- Single instance (Win32Instance.cpp) --------------------------------
    bool PublishProcessId(std::string_view name) override;
    std::uint32_t PublishedProcessId(std::string_view name) override;
    std::string PublishedDesktopName(std::string_view name) override;
    std::string DesktopName() override;
    void WriteStandardError(std::string_view text) override;
    ProcessResources GetProcessResources(std::uint32_t processId) override;  // Win32Resources.cpp

  private:
    // What BeginPaint handed out, kept for EndPaint.
    struct PaintState {
        DeviceContext dc = 0;
        bool erase = false;
        Rect rect;
        bool restore = false;
        bool incUpdate = false;
    };

    void RememberForeignPost(WindowHandle window);
    void GiveForeignWindowsTheirTurn();
    void PutBackModifierKeys();
    void RunOwnPendingMessages();

    std::uint32_t attachedThread_ = 0;  // 0: our input is our own
    int attachDepth_ = 0;               // AttachInput calls not yet detached
    KeyboardState keysAtAttach_{};      // the table when the outer AttachInput began
    // Windows of other threads posted to since the last turn, and whether
    // each was on the screen at its first post.
    struct ForeignPost {
        WindowHandle window;
        bool visible;
    };
    std::vector<ForeignPost> postedTo_;
    std::function<void()> processor_;
    bool holdOwnMessages_ = false;
    std::map<ProcInstance, std::unique_ptr<EnumProc>> procInstances_;
    std::map<DeviceContext, PaintState> paints_;
};

// Moves the calling thread onto the desktop of that name in the program's
// window station, such as a virtual desktop other programs were started in,
// so that its window queries see that desktop's windows. Call it before the
// thread makes a window. False when there is no such desktop.
bool JoinDesktop(std::string_view name);  // Win32Process.cpp

}  // namespace kelvadin::platform::win32

#pragma once
// The window system as the program sees it: one interface shaped after the
// Win32 calls the program needs. The real backend (platform/win32) speaks
// Win32; the fake (platform/fake) is an in-memory desktop for native tests.
// The interface grows by adding calls; every call here is used by a layer
// above. Several names are macros in the system headers; the Win32 backend's
// proxy header undefines them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace kelvadin::platform {

// Receives the messages of a window made by CreateWindow. Must not throw.
class WindowProcedure {
  public:
    virtual void HandleMessage(WindowHandle window, Message& message) = 0;

  protected:
    ~WindowProcedure() = default;
};

// Everything CreateWindow needs, kept as a plain struct so that a test can
// look at what a control asked for.
struct CreateParams {
    std::string className;      // our window class, registered on first use
    std::string baseClassName;  // a system class ("BUTTON") that ours derives from; empty: none
    std::string caption;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t classStyle = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    WindowHandle parent = 0;
    std::uintptr_t id = 0;  // child id or menu
};

// Answers true to go on with the next window, false to stop.
using EnumProc = std::function<bool(WindowHandle window)>;

class Desktop {
  public:
    virtual ~Desktop() = default;

    // --- Windows -----------------------------------------------------------
    // Creates a window whose messages reach proc (never null for our windows).
    virtual WindowHandle CreateWindow(const CreateParams& params, WindowProcedure* proc) = 0;
    virtual bool DestroyWindow(WindowHandle window) = 0;
    virtual bool IsWindow(WindowHandle window) = 0;
    // The handling the window would get without our procedure: the derived
    // system class's, else the system's default.
    virtual void CallDefaultProcedure(WindowHandle window, Message& message) = 0;
    virtual std::intptr_t SendMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    virtual bool PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // Sends a block of bytes (WM_COPYDATA) and waits until it was handled,
    // at most timeoutMilliseconds, also for a program the system deems hung
    // (busy for a while); gives the handler's result, 0 when the block was
    // not taken in time.
    virtual std::intptr_t SendCopyData(WindowHandle target, WindowHandle sender,
                                       const CopyData& data, std::uint32_t timeoutMilliseconds) = 0;

    virtual void SetWindowText(WindowHandle window, std::string_view text) = 0;
    virtual std::string GetWindowText(WindowHandle window) = 0;
    // Copies at most bufferSize - 1 characters and a NUL; gives the count, 0 on failure.
    virtual int GetClassName(WindowHandle window, char* buffer, int bufferSize) = 0;
    virtual WindowHandle GetParent(WindowHandle window) = 0;

    // Position and size of the outer window, in the parent's client coordinates.
    virtual void MoveWindow(WindowHandle window, const Rect& bounds, bool repaint) = 0;
    virtual Rect GetWindowRect(WindowHandle window) = 0;  // screen coordinates
    virtual Rect GetClientRect(WindowHandle window) = 0;
    // The outer rectangle of a window of that style (with a menu bar when
    // hasMenu) whose client area is `client`: the frame the system draws
    // around it on a screen of pixelsPerInch.
    virtual Rect WindowRectForClient(const Rect& client, std::uint32_t style, bool hasMenu,
                                     int pixelsPerInch) = 0;
    virtual Point ClientToScreen(WindowHandle window, Point point) = 0;
    virtual bool ShowWindow(WindowHandle window, int command) = 0;
    virtual bool IsWindowVisible(WindowHandle window) = 0;
    virtual bool IsIconic(WindowHandle window) = 0;
    virtual bool BringWindowToTop(WindowHandle window) = 0;
    // Puts a child window beneath its siblings: they paint over it where
    // they overlap.
    virtual void SendToBack(WindowHandle window) = 0;
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    // Lets the program with that process id make its own window the
    // foreground window; only the program in front may pass that on.
    virtual bool AllowSetForegroundWindow(std::uint32_t processId) = 0;
    virtual bool EnableWindow(WindowHandle window, bool enable) = 0;
    virtual bool IsWindowEnabled(WindowHandle window) = 0;
    virtual void InvalidateRect(WindowHandle window, const Rect* rect, bool erase) = 0;
    virtual void UpdateWindow(WindowHandle window) = 0;
    // True while part of the window waits to be painted. A window is painted
    // only once its thread has taken every message posted to it before, so a
    // window of another program invalidated after a post tells when that
    // program has taken what was posted.
    virtual bool GetUpdateRect(WindowHandle window) = 0;
    virtual void SetStyle(WindowHandle window, std::uint32_t style) = 0;
    virtual std::uint32_t GetStyle(WindowHandle window) = 0;
    virtual std::uint32_t GetExStyle(WindowHandle window) = 0;

    // Top-level windows in the system's order; the children of a window.
    virtual void EnumWindows(const EnumProc& proc) = 0;
    virtual ProcInstance MakeProcInstance(EnumProc proc) = 0;  // 0 when it cannot be made
    virtual void FreeProcInstance(ProcInstance instance) = 0;
    virtual void EnumChildWindows(WindowHandle parent, ProcInstance instance) = 0;
    // The program that made a window (0 when unknown); ours is CurrentProcessId.
    virtual std::uint32_t GetWindowProcessId(WindowHandle window) = 0;
    virtual std::uint32_t CurrentProcessId() = 0;

    // --- Focus, activation, keyboard ---------------------------------------
    virtual WindowHandle SetFocus(WindowHandle window) = 0;
    virtual WindowHandle GetFocus() = 0;
    // The focus window of the foreground window's thread, read without
    // attaching to its input; 0 when there is none.
    virtual WindowHandle GetForegroundFocus() = 0;
    // The window the user works in, of whichever program; 0 when none is.
    virtual WindowHandle GetForegroundWindow() = 0;
    virtual WindowHandle SetActiveWindow(WindowHandle window) = 0;
    virtual WindowHandle GetActiveWindow() = 0;
    virtual bool GetKeyboardState(KeyboardState& state) = 0;
    virtual bool SetKeyboardState(const KeyboardState& state) = 0;
    virtual std::int16_t GetKeyState(int virtualKey) = 0;
    // Low byte: virtual key; high byte: shift state; -1 when no key types it.
    virtual std::int16_t VkKeyScan(char character) = 0;
    // Between AttachInput and DetachInput the calls of this section act on the
    // input state of the thread that owns target (0: the foreground window).
    // A nested AttachInput keeps the outer attachment. The last DetachInput
    // leaves the Shift, Ctrl and Alt entries as the keyboard holds them.
    virtual bool AttachInput(WindowHandle target) = 0;
    virtual void DetachInput() = 0;
    virtual WindowHandle SetCapture(WindowHandle window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual Point GetCursorPos() = 0;
    virtual WindowHandle WindowFromPoint(Point screenPoint) = 0;

    // --- Message queue -----------------------------------------------------
    // Waits for the next message; false once the quit message arrives.
    virtual bool GetMessage(QueuedMessage& message) = 0;
    // Takes the next waiting message without waiting; false when none waits.
    virtual bool PeekMessage(QueuedMessage& message) = 0;
    virtual void TranslateMessage(const QueuedMessage& message) = 0;
    virtual void DispatchMessage(QueuedMessage& message) = 0;
    virtual void PostQuitMessage(int exitCode) = 0;
    // The program's processing of pending messages, as the key sender calls it
    // between the down and the up of a key. The application installs its own
    // step (SetPendingMessageProcessor); the backend also gives another
    // program that was posted to its turn.
    virtual void ProcessPendingMessages() = 0;
    virtual void SetPendingMessageProcessor(std::function<void()> processor) = 0;
    // While held, the processing of pending messages handles none of the
    // program's own messages: they wait in the queue until the hold ends.
    // Another program posted to still gets its turn, and what other programs
    // send is still answered.
    virtual void HoldOwnMessages(bool hold) = 0;
    // Drops the keyboard and mouse messages waiting in the program's queue;
    // true when a key or a mouse button was pressed among them.
    virtual bool DiscardQueuedInput() = 0;
    virtual bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) = 0;
    virtual void KillTimer(WindowHandle window, std::uintptr_t id) = 0;

    // --- Message boxes -----------------------------------------------------
    // Modal; gives the button pressed (IDOK). While the box is open its
    // owner is disabled; the box stands centred over the owner when that is
    // on the screen, else where the system puts it.
    virtual int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                           std::uint32_t flags) = 0;
    // The window owned by owner that was active last (its open box), or
    // owner itself when it owns none.
    virtual WindowHandle GetLastActivePopup(WindowHandle owner) = 0;

    // --- Painting ----------------------------------------------------------
    virtual DeviceContext GetDC(WindowHandle window) = 0;  // 0: the whole screen
    // The screen's pixels per inch, as the system gives them to this program.
    virtual int ScreenPixelsPerInch() = 0;
    virtual void ReleaseDC(WindowHandle window, DeviceContext dc) = 0;
    virtual DeviceContext BeginPaint(WindowHandle window, Rect& paintRect) = 0;
    virtual void EndPaint(WindowHandle window, DeviceContext dc) = 0;
    virtual GdiObject CreateFont(const FontSpec& font) = 0;
    virtual GdiObject CreateSolidBrush(Color color) = 0;
    virtual GdiObject CreateBitmap(std::int32_t width, std::int32_t height,
                                   const std::vector<Color>& pixels) = 0;  // rows top down
    virtual void DeleteObject(GdiObject object) = 0;
    virtual GdiObject SelectObject(DeviceContext dc, GdiObject object) = 0;  // the previous one
    virtual bool GetTextMetrics(DeviceContext dc, TextMetrics& metrics) = 0;
    virtual bool GetTextExtentPoint(DeviceContext dc, std::string_view text, Size& size) = 0;
    // The name of the face the system drew the selected font with: the face
    // asked for when it exists, else the system's own stand-in.
    virtual std::string GetTextFace(DeviceContext dc) = 0;
    virtual int DrawText(DeviceContext dc, std::string_view text, Rect& rect,
                         std::uint32_t flags) = 0;
    virtual void FillRect(DeviceContext dc, const Rect& rect, Color color) = 0;
    virtual void DrawFocusRect(DeviceContext dc, const Rect& rect) = 0;
    virtual Color SetTextColor(DeviceContext dc, Color color) = 0;
    virtual Color SetBkColor(DeviceContext dc, Color color) = 0;
    virtual int SetBkMode(DeviceContext dc, int mode) = 0;
    virtual Point MoveToEx(DeviceContext dc, std::int32_t x, std::int32_t y) = 0;
    virtual std::uint32_t SetTextAlign(DeviceContext dc, std::uint32_t flags) = 0;
    virtual bool TextOut(DeviceContext dc, std::int32_t x, std::int32_t y,
                         std::string_view text) = 0;
    // Draws a bitmap, showing the pixels of colour transparent as background.
    virtual void DrawTransparentBitmap(DeviceContext dc, GdiObject bitmap, std::int32_t x,
                                       std::int32_t y, Color transparent) = 0;
    virtual Color GetSysColor(int index) = 0;
    // The colour of one pixel; dc 0 reads what the screen shows.
    virtual Color GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) = 0;

    // --- Menus -------------------------------------------------------------
    virtual MenuHandle CreateMenu() = 0;
    virtual bool AppendMenu(MenuHandle menu, std::uintptr_t id, std::string_view text) = 0;
    virtual bool SetMenu(WindowHandle window, MenuHandle menu) = 0;
    virtual MenuHandle CreatePopupMenu() = 0;
    // Shows a pop-up menu at a point of the screen until the user chooses an
    // item or leaves it; gives the item's id, 0 when none was chosen.
    virtual std::uintptr_t TrackPopupMenu(MenuHandle menu, Point at, WindowHandle owner) = 0;
    virtual void DestroyMenu(MenuHandle menu) = 0;

    // --- Process -----------------------------------------------------------
    // The whole command line as the program was started, program name first.
    virtual std::string CommandLine() = 0;
    // The same in UTF-8, as the system holds it: a name outside the ANSI code
    // page, which CommandLine gives with "?" in its place, arrives intact.
    virtual std::string CommandLineUtf8() = 0;
    // UTF-8 text in the ANSI code page ("?" for what it cannot hold), and
    // ANSI text in UTF-8.
    virtual std::string AnsiOfUtf8(std::string_view text) = 0;
    virtual std::string Utf8OfAnsi(std::string_view text) = 0;
    // A named mutex; existed tells whether another copy had made it already.
    virtual MutexHandle CreateMutex(std::string_view name, bool& existed) = 0;
    virtual void CloseMutex(MutexHandle mutex) = 0;
    // Publishes this process's id and the name of its desktop under a name
    // for later copies of the program; it stays published while the process
    // lives. False on failure.
    virtual bool PublishProcessId(std::string_view name) = 0;
    // The process id published under name; 0 when none is.
    virtual std::uint32_t PublishedProcessId(std::string_view name) = 0;
    // The desktop of the process published under name; empty when none is.
    virtual std::string PublishedDesktopName(std::string_view name) = 0;
    // The name of the desktop this program's windows are on: only windows
    // of the same desktop see (and can send to) each other.
    virtual std::string DesktopName() = 0;
    // Writes text to the program's standard error, when it has one.
    virtual void WriteStandardError(std::string_view text) = 0;
    // What the program with that process id holds (0: this one); counts the
    // system cannot give stay 0. For measurements, not for the program.
    virtual ProcessResources GetProcessResources(std::uint32_t processId) = 0;
    // Waits that long. What other programs send meanwhile is answered (a
    // later copy's hand-over, a question about one of our windows); none of
    // the program's own queued messages is handled.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Ends the program at once.
    [[noreturn]] virtual void ExitProcess(int exitCode) = 0;
};

// A window that keeps the system's own behaviour for every message.
class DefaultWindowProcedure final : public WindowProcedure {
  public:
    explicit DefaultWindowProcedure(Desktop& desktop) : desktop_(desktop) {}
    void HandleMessage(WindowHandle window, Message& message) override {
        desktop_.CallDefaultProcedure(window, message);
    }

  private:
    Desktop& desktop_;
};

// The desktop every layer above talks to. Tests install the fake one.
Desktop& CurrentDesktop();
void SetCurrentDesktop(Desktop* desktop);

}  // namespace kelvadin::platform

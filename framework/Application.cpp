#include "framework/Application.h"

#include <cassert>
#include <exception>

#include "framework/Form.h"
#include "framework/HintWindow.h"
#include "framework/Messages.h"
#include "framework/WinControl.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

namespace {

// Set by the constructor and cleared at the end of the destructor. The free functions below test
// it, because they can be called while no application object exists.
TApplication* current = nullptr;

// How long another program may take to take the foreground and the
// message posted to it when the program passes the keyboard on to it.
constexpr std::uint32_t ForegroundPollMilliseconds = 20;
constexpr int ForegroundPolls = 50;

// Polls until done() holds or the polls are used up; false then.
template <typename Done>
bool PollUntil(Desktop& desktop, Done done) {
    for (int poll = 0; !done(); ++poll) {
        if (poll >= ForegroundPolls)
            return false;
        desktop.Sleep(ForegroundPollMilliseconds);
    }
    return true;
}

// The program file's name without folder and extension.
std::string TitleFromCommandLine(const std::string& commandLine) {
    std::string program = commandLine;
    if (!program.empty() && program.front() == '"') {
        // If the closing quote is absent, find gives npos and the very large length is cut to the
        // rest of the string. "C:\Apps\Demo.exe" -x comes out as C:\Apps\Demo.exe, and the steps
        // below reduce that to Demo.
        program = program.substr(1, program.find('"', 1) - 1);
    } else {
        program = program.substr(0, program.find(' '));
    }
    std::size_t slash = program.find_last_of("\\/");
    if (slash != std::string::npos)
        program = program.substr(slash + 1);
    // Searched only after the folder is gone, so a dot in a folder name does no harm. Only the
    // last extension is dropped: a.b.exe gives a.b.
    std::size_t dot = program.rfind('.');
    return dot == std::string::npos ? program : program.substr(0, dot);
}

// Rethrows the exception being handled to learn its type, so it must be called from within a catch
// block; a bare throw with nothing in flight ends the program.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

TApplication* Application() {
    return current;
}

void HandleException(TComponent* sender) {
    if (current != nullptr) {
        current->HandleException(sender);
        return;
    }
    CurrentDesktop().MessageBox(0, CurrentExceptionText(), "Error", MB_OK | MB_ICONERROR);
}

void ShowMessage(std::string_view text) {
    if (current != nullptr) {
        current->MessageBox(text, current->Title(), MB_OK);
        return;
    }
    CurrentDesktop().MessageBox(0, text, "", MB_OK);
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    assert(current == nullptr && "one application object at a time");
    current = this;
    title_ = TitleFromCommandLine(CurrentDesktop().CommandLine());
    // The callback holds this, so the destructor has to take it back before the object is gone.
    CurrentDesktop().SetPendingMessageProcessor([this] { ProcessMessages(); });
}

TApplication::~TApplication() {
    CancelHint();
    hintWindow_.reset();
    // The owned components go while current and the desktop's callback are still in place, so code
    // that runs during their destruction can still reach the application.
    DestroyComponents();
    mainForm_ = nullptr;
    Desktop& desktop = CurrentDesktop();
    desktop.SetPendingMessageProcessor(nullptr);
    if (handle_ != 0)
        desktop.DestroyWindow(std::exchange(handle_, 0));
    current = nullptr;
}

// Keeps mainForm_ from pointing at a destroyed form; the functions that use it treat null as
// having no main form.
void TApplication::FormDestroyed(TCustomForm* form) {
    if (form == mainForm_)
        mainForm_ = nullptr;
}

WindowHandle TApplication::Handle() {
    // The window is made on first use, so calling this can create it. Code that must not do so
    // reads handle_ directly.
    if (handle_ == 0) {
        CreateParams params;
        params.className = "TApplication";
        params.caption = title_;
        params.style =
            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
        handle_ = CurrentDesktop().CreateWindow(params, this);
    }
    return handle_;
}

void TApplication::SetTitle(std::string_view title) {
    title_ = std::string(title);
    if (handle_ != 0)
        CurrentDesktop().SetWindowText(handle_, title_);
}

// --- The message loop ------------------------------------------------------------

void TApplication::Run() {
    Desktop& desktop = CurrentDesktop();
    if (mainForm_ != nullptr) {
        mainForm_->Show();
        BringToFront();
    }
    QueuedMessage message;
    while (!terminated_ && desktop.GetMessage(message))
        ProcessMessage(message);
    terminated_ = true;
    PassOnTheForeground();  // the program's windows go next
}

void TApplication::ProcessMessages() {
    Desktop& desktop = CurrentDesktop();
    QueuedMessage message;
    while (!terminated_ && desktop.PeekMessage(message)) {
        // The quit message is used up here, so the flag is what carries it to the loop in Run once
        // this call returns.
        if (message.message.msg == WM_QUIT) {
            terminated_ = true;
            return;
        }
        ProcessMessage(message);
    }
}

void TApplication::ProcessMessage(QueuedMessage& message) {
    TrackHint(message);
    // A key that was used must not reach TranslateMessage, which would turn a key-down into a
    // further WM_CHAR.
    if (IsKeyMessage(message))
        return;
    Desktop& desktop = CurrentDesktop();
    desktop.TranslateMessage(message);
    desktop.DispatchMessage(message);
}

// Key messages go to the control first as CN_ messages, so that the form can
// take Tab, Enter and accelerators before the window sees the key.
bool TApplication::IsKeyMessage(QueuedMessage& message) {
    std::uint32_t msg = message.message.msg;
    if (msg != WM_KEYDOWN && msg != WM_SYSKEYDOWN && msg != WM_CHAR && msg != WM_SYSCHAR)
        return false;
    TWinControl* control = TWinControl::FindControl(message.window);
    if (control == nullptr)
        return false;
    std::intptr_t used = 0;
    try {
        // A result other than 0 means the key was used and is not dispatched. If the handler
        // throws, the key counts as used too, so the window does not act on it after the error is
        // reported.
        used = control->Perform(CN_BASE + msg, message.message.wParam, message.message.lParam);
    } catch (...) {
        HandleException(control);
        return true;
    }
    return used != 0;
}

void TApplication::Terminate() {
    terminated_ = true;
    // The flag alone would not wake a loop waiting in GetMessage; the posted message does.
    CurrentDesktop().PostQuitMessage(0);
}

// --- Minimize and restore ---------------------------------------------------------

void TApplication::Minimize() {
    if (minimized_)
        return;
    minimized_ = true;
    Desktop& desktop = CurrentDesktop();
    PassOnTheForeground();
    if (mainForm_ != nullptr && mainForm_->HandleAllocated())
        desktop.ShowWindow(mainForm_->Handle(), SW_HIDE);
    desktop.ShowWindow(Handle(), SW_MINIMIZE);
    Fire(OnMinimize, this);
}

// Minimizing or closing the window in front activates the next window in
// the order on the screen. Wine's virtual desktop leaves that to a window
// manager it does not have, so when the foreground is still ours (or
// nobody's) the next window of another program that takes the keyboard is
// made the foreground window. Under Wine the keys follow the X input focus,
// which a program moves with the time of the last message it took: the
// other program, activated with an older time than our own last focus
// change, would leave the keys with our window. Activated once more while
// it takes a message posted now, it moves them. Done, and the wait over,
// once it has taken that message: only then do our windows go.
void TApplication::PassOnTheForeground() {
    Desktop& desktop = CurrentDesktop();
    const std::uint32_t us = desktop.CurrentProcessId();
    const WindowHandle front = desktop.GetForegroundWindow();
    if (front != 0 && desktop.GetWindowProcessId(front) != us)
        return;
    const WindowHandle next = NextWindowOfAnotherProgram();
    if (next == 0 || !desktop.SetForegroundWindow(next))
        return;
    const std::uint32_t theirs = desktop.GetWindowProcessId(next);
    WindowHandle focus = 0;
    const bool focused = PollUntil(desktop, [&] {
        focus = desktop.GetForegroundFocus();
        return focus != 0 && desktop.GetWindowProcessId(focus) == theirs;
    });
    if (!focused)
        return;
    desktop.PostMessage(next, WM_ACTIVATE, WA_ACTIVE, 0);
    desktop.InvalidateRect(focus, nullptr, false);
    PollUntil(desktop, [&] { return !desktop.IsWindow(focus) || !desktop.GetUpdateRect(focus); });
}

// The first window in the order on the screen that is not ours and takes the
// keyboard: shown, not minimized, not disabled behind a box of its own, and
// not one that the system passes over when it activates the next window (a
// tool window such as the task bar, one that never takes the activation).
WindowHandle TApplication::NextWindowOfAnotherProgram() {
    Desktop& desktop = CurrentDesktop();
    const std::uint32_t us = desktop.CurrentProcessId();
    WindowHandle next = 0;
    desktop.EnumWindows([&](WindowHandle window) {
        if (desktop.GetWindowProcessId(window) == us || !desktop.IsWindowVisible(window) ||
            desktop.IsIconic(window) || !desktop.IsWindowEnabled(window) ||
            (desktop.GetExStyle(window) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0) {
            return true;
        }
        next = window;
        return false;
    });
    return next;
}

// The system goes on activating the application window after the size
// message that restores it, so the main form is activated once more when
// the program takes the message posted here.
void TApplication::Restore() {
    Desktop& desktop = CurrentDesktop();
    if (desktop.IsIconic(Handle()))
        desktop.ShowWindow(Handle(), SW_RESTORE);
    // Restoring the window can send WM_SIZE, whose handler calls Restore again. That inner call
    // does the work and clears the flag, so the outer one stops here and OnRestore fires once.
    if (!minimized_)
        return;
    minimized_ = false;
    if (MainFormShown()) {
        WindowHandle form = mainForm_->Handle();
        desktop.ShowWindow(form, SW_SHOW);
        desktop.SetActiveWindow(form);
        desktop.SetFocus(form);
        BringToFront();
    }
    Fire(OnRestore, this);
}

void TApplication::BringToFront() {
    CurrentDesktop().PostMessage(Handle(), CM_ACTIVATE, 0, 0);
}

bool TApplication::MainFormShown() {
    return mainForm_ != nullptr && mainForm_->Visible() && mainForm_->HandleAllocated();
}

// The focus goes to the form and on to its active control even when it is
// there already: only a change of focus moves the system's input focus.
// A form disabled by a modal box brings the box forward instead: the box
// has the keyboard, and the user must see it.
void TApplication::ActivateMainForm() {
    if (minimized_)
        Restore();
    if (!MainFormShown())
        return;
    Desktop& desktop = CurrentDesktop();
    WindowHandle form = mainForm_->Handle();
    if (!desktop.IsWindowEnabled(form)) {
        // The box hands the focus on to its button: a change of focus,
        // which moves the system's input focus to the box too.
        const WindowHandle box = desktop.GetLastActivePopup(form);
        if (box != form && box != 0) {
            desktop.SetForegroundWindow(box);
            desktop.SetFocus(box);
        }
        return;
    }
    desktop.SetForegroundWindow(form);
    if (!LeftButtonHeld())  // a click under way gives the focus itself
        desktop.SetFocus(form);
}

void TApplication::HandleMessage(WindowHandle window, Message& message) {
    if (handle_ == 0)
        handle_ = window;
    try {
        switch (message.msg) {
            case WM_SIZE:
                CurrentDesktop().CallDefaultProcedure(window, message);
                if (message.wParam == SIZE_RESTORED && minimized_)
                    Restore();
                return;
            case WM_TIMER:
                if (message.wParam == HintTimer) {
                    ShowHint();
                } else if (message.wParam == HintHideTimer) {
                    // Hidden until the pointer moves to another control.
                    CurrentDesktop().KillTimer(window, HintHideTimer);
                    if (hintWindow_)
                        hintWindow_->ReleaseHint();
                } else if (message.wParam == HintLeaveTimer) {
                    HideHintOnLeave();
                }
                return;
            case WM_CLOSE:
                if (mainForm_ != nullptr)
                    mainForm_->Close();
                return;
            case CM_ACTIVATE:
                ActivateMainForm();
                return;
            case WM_COPYDATA:
                message.result =
                    mainForm_ != nullptr
                        ? mainForm_->Perform(WM_COPYDATA, message.wParam, message.lParam)
                        : 0;
                return;
            case WM_SETFOCUS:
                // The application window has nothing to type into: a user
                // who reaches it (its icon restored, the task list) gets
                // the main form.
                CurrentDesktop().CallDefaultProcedure(window, message);
                if (!minimized_ && MainFormShown())
                    BringToFront();
                return;
            default:
                CurrentDesktop().CallDefaultProcedure(window, message);
        }
    } catch (...) {
        HandleException(this);
    }
}

// --- Errors and boxes --------------------------------------------------------------

void TApplication::HandleException(TComponent* sender) {
    // With no exception in flight this is null and the call does nothing.
    std::exception_ptr error = std::current_exception();
    if (!error)
        return;
    if (OnException) {
        try {
            // OnException takes a std::exception, so anything else thrown falls through to the
            // message box below.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            OnException(sender, e);
            return;
        } catch (...) {
        }
    }
    try {
        // Thrown again so that CurrentExceptionText, which rethrows, finds it in flight.
        std::rethrow_exception(error);
    } catch (...) {
        ShowException(CurrentExceptionText());
    }
}

void TApplication::ShowException(std::string_view message) {
    MessageBox(message, title_, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, std::uint32_t flags) {
    const WindowHandle owner =
        mainForm_ != nullptr && mainForm_->HandleAllocated() ? mainForm_->Handle() : Handle();
    int pressed = 0;
    {
        struct Open {
            int& count;
            explicit Open(int& c) : count(c) { ++count; }
            ~Open() { --count; }
        } open(boxesOpen_);
        pressed = CurrentDesktop().MessageBox(owner, text, caption, flags);
    }
    Fire(OnBoxClosed, this);
    return pressed;
}

}  // namespace kelvadin::framework

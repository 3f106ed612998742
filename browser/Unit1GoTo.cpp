// GoTo: the IDE's editor jumps to the routine selected, then the program
// minimizes; Cancel only minimizes.

#include "browser/GoToKeys.h"
#include "browser/InProgress.h"
#include "browser/TargetLine.h"
#include "browser/Unit1.h"
#include "framework/Application.h"
#include "framework/ListBox.h"
#include "keys/SendKeys.h"
#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "rtl/TextCase.h"

namespace kelvadin::browser {

namespace {

constexpr std::string_view IDEClassName = "TAppBuilder";
constexpr int ClassNameRoom = 30;  // 29 characters and the NUL

// How long the IDE may take to make its window the one with the input once
// it was brought forward.
constexpr std::uint32_t ForwardPollMilliseconds = 20;
constexpr int ForwardPolls = 100;

// While the keys of a GoTo go into the IDE, nothing of this program acts:
// our own messages wait in the queue (a hand-over among them), and the main
// window, disabled and kept in front of the IDE, takes no click. A user's
// further clicks on GoTo land on it and are lost instead of falling into the
// IDE's editor, where they would break the go-to-line keys' way. Keys and
// clicks that reached us meanwhile are dropped when the GoTo ends: a second
// GoTo among them is never run.
class GoToInProgress {
  public:
    GoToInProgress(bool& flag, platform::WindowHandle window)
        : flag_(flag), window_(window), desktop_(platform::CurrentDesktop()) {
        desktop_.HoldOwnMessages(true);
        desktop_.EnableWindow(window_, false);
        desktop_.SetTopmost(window_, true);
    }
    ~GoToInProgress() {
        desktop_.SetTopmost(window_, false);
        desktop_.EnableWindow(window_, true);
        desktop_.DiscardQueuedInput();
        desktop_.HoldOwnMessages(false);
    }
    GoToInProgress(const GoToInProgress&) = delete;
    GoToInProgress& operator=(const GoToInProgress&) = delete;

  private:
    InProgress flag_;
    platform::WindowHandle window_;
    platform::Desktop& desktop_;
};

void MinimizeProgram() {
    if (framework::TApplication* application = framework::Application())
        application->Minimize();
}

// The IDE takes keyboard input: its window is not disabled behind a box of
// its own, and the foreground thread's focus is one of the IDE's windows.
bool IDEHasTheInput(platform::Desktop& desktop, platform::WindowHandle ide) {
    if (!desktop.IsWindow(ide) || !desktop.IsWindowEnabled(ide))
        return false;
    const platform::WindowHandle focus = desktop.GetForegroundFocus();
    return focus != 0 && desktop.GetWindowProcessId(focus) == desktop.GetWindowProcessId(ide);
}

bool WaitForIDEInput(platform::Desktop& desktop, platform::WindowHandle ide) {
    for (int poll = 0; !IDEHasTheInput(desktop, ide); ++poll) {
        if (poll >= ForwardPolls)
            return false;
        desktop.Sleep(ForwardPollMilliseconds);
    }
    return true;
}

}  // namespace

// Keys posted while a GoTo runs may reach our own window (the user's Enter
// among them); they must not start another GoTo from inside this one.
void TForm1::ButGoToClick(framework::TComponent*) {
    if (goingTo_)
        return;
    if (ListBox3->ItemIndex() < 0) {
        framework::ShowMessage("No Selection.");
        return;
    }
    JumpResult result;
    {
        GoToInProgress inProgress(goingTo_, Handle());
        result = JumpToLine(TargetLine());
    }
    ResumeHandOvers();
    if (result == JumpResult::NoIDEWindow) {
        framework::ShowMessage("The IDE window was not found.");
    } else if (result == JumpResult::NotForward) {
        framework::ShowMessage("The IDE window could not be brought forward.");
    } else {
        MinimizeProgram();
    }
}

std::int16_t TForm1::TargetLine() {
    return TargetLineOf(*RoutineList, ListBox3->ItemIndex(), CursorRow);
}

// Without an IDE window, or with one that does not take the input, the keys
// would go to whatever has the focus, perhaps one of our own windows or
// another program's box: nothing is sent at all.
TForm1::JumpResult TForm1::JumpToLine(std::int16_t line) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    platform::WindowHandle IDEWindow = 0;
    desktop.EnumWindows(
        [&IDEWindow](platform::WindowHandle window) { return FindIDEProc(window, &IDEWindow); });
    if (IDEWindow == 0)
        return JumpResult::NoIDEWindow;
    if (desktop.IsIconic(IDEWindow))
        desktop.ShowWindow(IDEWindow, platform::SW_RESTORE);
    desktop.BringWindowToTop(IDEWindow);
    desktop.SetForegroundWindow(IDEWindow);
    if (!WaitForIDEInput(desktop, IDEWindow))
        return JumpResult::NotForward;
    keys::SendKeys(IDEWindow, GoToKeyString(line));
    return JumpResult::Jumped;
}

bool TForm1::FindIDEProc(platform::WindowHandle window, platform::WindowHandle* ideWindow) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    char name[ClassNameRoom] = {};
    const int length = desktop.GetClassName(window, name, ClassNameRoom);
    if (length <= 0 ||
        !rtl::SameText(std::string_view(name, static_cast<std::size_t>(length)), IDEClassName)) {
        return true;
    }
    if (desktop.GetWindowProcessId(window) == desktop.CurrentProcessId())
        return true;  // never one of our own windows
    *ideWindow = window;
    return false;
}

void TForm1::ButCancelClick(framework::TComponent*) {
    MinimizeProgram();
}

}  // namespace kelvadin::browser

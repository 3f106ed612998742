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

// GoTo's waits poll at this step.
constexpr std::uint32_t PollMilliseconds = 20;
// How long the IDE may take to make its window the one with the input once
// it was brought forward.
constexpr int ForwardPolls = 100;
// The IDE comes forward once no click or key has reached our window for
// QuietPolls polls in a row. Until then a further click on GoTo lands on our
// disabled window and is dropped; with the IDE in front it would fall into
// the IDE's editor, select text there and close the menu the go-to keys
// open, and the rest of the keys would be typed over the selection. A user
// still busy after MostRestPolls does not hold the jump back any longer.
constexpr int QuietPolls = 15;
constexpr int MostRestPolls = 100;
// How long the IDE may take to take the keys posted to it.
constexpr int TakeKeysPolls = 100;

// While a GoTo runs, nothing of this program acts: our own messages wait in
// the queue (a hand-over among them), and the main window, disabled, takes
// no click. Keys and clicks that reached us meanwhile are dropped when the
// GoTo ends: a second GoTo among them is never run.
class GoToInProgress {
  public:
    GoToInProgress(bool& flag, platform::WindowHandle window)
        : flag_(flag), window_(window), desktop_(platform::CurrentDesktop()) {
        desktop_.HoldOwnMessages(true);
        desktop_.EnableWindow(window_, false);
    }
    ~GoToInProgress() {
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

// Polls until done() holds or the polls are used up; false then.
template <typename Done>
bool PollUntil(platform::Desktop& desktop, int polls, Done done) {
    for (int poll = 0; !done(); ++poll) {
        if (poll >= polls)
            return false;
        desktop.Sleep(PollMilliseconds);
    }
    return true;
}

bool WaitForIDEInput(platform::Desktop& desktop, platform::WindowHandle ide) {
    return PollUntil(desktop, ForwardPolls, [&] { return IDEHasTheInput(desktop, ide); });
}

// The IDE takes the keys in its own time: it opens its go-to-line prompt
// and closes it again, and each time activates a window of its own. Nothing
// of ours may come forward before (a hand-over that came meanwhile): the IDE
// would take the foreground back, and under Wine the X input focus would
// stay with our window, so that the user's keys reached neither program.
// The window the keys went to is painted only once the IDE has taken every
// message posted before.
void WaitForTheIDEToTakeTheKeys(platform::Desktop& desktop, platform::WindowHandle target) {
    desktop.InvalidateRect(target, nullptr, false);
    PollUntil(desktop, TakeKeysPolls,
              [&] { return !desktop.IsWindow(target) || !desktop.GetUpdateRect(target); });
}

void WaitForTheUserToRest(platform::Desktop& desktop) {
    int quiet = 0;
    PollUntil(desktop, MostRestPolls, [&] {
        quiet = desktop.DiscardQueuedInput() ? 0 : quiet + 1;
        return quiet > QuietPolls;
    });
}

}  // namespace

// A GoTo never starts from inside another one; what came meanwhile (a
// hand-over) is resumed once the IDE has taken the keys, before the program
// minimizes or says why it did not jump.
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
    WaitForTheUserToRest(desktop);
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
    const platform::WindowHandle keysTarget = desktop.GetForegroundFocus();
    keys::SendKeys(IDEWindow, GoToKeyString(line));
    WaitForTheIDEToTakeTheKeys(desktop, keysTarget);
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

// GoTo: the IDE's editor jumps to the routine selected, then the program
// minimizes; Cancel only minimizes.

#include "browser/GoToKeys.h"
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

// Clears the GoTo flag on every way out.
class GoToInProgress {
  public:
    explicit GoToInProgress(bool& flag) : flag_(flag) { flag_ = true; }
    ~GoToInProgress() { flag_ = false; }
    GoToInProgress(const GoToInProgress&) = delete;
    GoToInProgress& operator=(const GoToInProgress&) = delete;

  private:
    bool& flag_;
};

void MinimizeProgram() {
    if (framework::TApplication* application = framework::Application())
        application->Minimize();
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
    GoToInProgress inProgress(goingTo_);
    if (!JumpToLine(TargetLine())) {
        framework::ShowMessage("The IDE window was not found.");
        return;
    }
    MinimizeProgram();
}

std::int16_t TForm1::TargetLine() {
    return TargetLineOf(*RoutineList, ListBox3->ItemIndex(), CursorRow);
}

// Without an IDE window the keys would go to whatever has the focus, which
// is then one of our own windows: nothing is sent at all.
bool TForm1::JumpToLine(std::int16_t line) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    platform::WindowHandle IDEWindow = 0;
    desktop.EnumWindows(
        [&IDEWindow](platform::WindowHandle window) { return FindIDEProc(window, &IDEWindow); });
    if (IDEWindow == 0)
        return false;
    if (desktop.IsIconic(IDEWindow))
        desktop.ShowWindow(IDEWindow, platform::SW_RESTORE);
    desktop.BringWindowToTop(IDEWindow);
    keys::SendKeys(IDEWindow, GoToKeyString(line));
    return true;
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

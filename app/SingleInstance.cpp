#include "app/SingleInstance.h"

#include "app/HandOverText.h"
#include "app/RunningCopy.h"
#include "browser/HandOver.h"
#include "browser/Parameters.h"
#include "platform/Constants.h"

namespace kelvadin::app {

namespace {

// The named mutex, released on every way out.
class InstanceMutex {
  public:
    explicit InstanceMutex(platform::Desktop& desktop)
        : desktop_(desktop), handle_(desktop.CreateMutex(InstanceMutexName, existed_)) {}
    ~InstanceMutex() { desktop_.CloseMutex(handle_); }
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    bool AnotherCopyRuns() const { return existed_; }

  private:
    platform::Desktop& desktop_;
    bool existed_ = false;
    platform::MutexHandle handle_;
};

RunningCopy WaitForRunningCopy(platform::Desktop& desktop, WaitBound bound) {
    for (int poll = 0;; ++poll) {
        RunningCopy copy =
            FindRunningCopy(desktop, desktop.PublishedProcessId(InstanceProcessIdName));
        if (copy.mainWindow != 0 || poll >= bound.polls)
            return copy;
        desktop.Sleep(bound.pollMilliseconds);
    }
}

// The application window stays hidden behind its main window on Win32:
// raising it alone leaves the main window where it was, so the main window
// is also made the foreground window (a copy the user just started may).
void BringForward(platform::Desktop& desktop, const RunningCopy& copy) {
    if (copy.application != 0) {
        if (desktop.IsIconic(copy.application)) {
            desktop.ShowWindow(copy.application, platform::SW_RESTORE);
        } else {
            desktop.BringWindowToTop(copy.application);
        }
    }
    if (copy.mainWindow != 0)
        desktop.SetForegroundWindow(copy.mainWindow);
}

void SendHandOver(platform::Desktop& desktop, platform::WindowHandle mainWindow,
                  const std::vector<rtl::String255>& parameters) {
    const rtl::String255 text = HandOverText(parameters);
    platform::CopyData data;
    data.tag = browser::HandOverTag;
    data.data = text.c_str();
    data.size = static_cast<std::uint32_t>(text.size() + 1);  // with its NUL
    desktop.SendCopyData(mainWindow, 0, data);
}

}  // namespace

int HandOverToRunningCopy(platform::Desktop& desktop, const std::vector<rtl::String255>& parameters,
                          WaitBound bound) {
    RunningCopy copy = WaitForRunningCopy(desktop, bound);
    if (copy.mainWindow != 0)  // it brings itself forward on the hand-over
        desktop.AllowSetForegroundWindow(desktop.GetWindowProcessId(copy.mainWindow));
    BringForward(desktop, copy);
    if (!parameters.empty() && copy.mainWindow != 0)
        SendHandOver(desktop, copy.mainWindow, parameters);
    return 0;
}

int RunProgram(platform::Desktop& desktop, const std::function<int()>& runFirstCopy,
               WaitBound bound) {
    InstanceMutex mutex(desktop);
    if (mutex.AnotherCopyRuns())
        return HandOverToRunningCopy(desktop, browser::ParametersOf(desktop.CommandLine()), bound);
    desktop.PublishProcessId(InstanceProcessIdName);
    return runFirstCopy();
}

}  // namespace kelvadin::app

#include "app/SingleInstance.h"

#include <string>
#include <utility>

#include "app/RunningCopy.h"
#include "browser/HandOver.h"
#include "browser/Parameters.h"

namespace kelvadin::app {

namespace {

// The named mutex, released on every way out.
class InstanceMutex {
  public:
    explicit InstanceMutex(platform::Desktop& desktop)
        : desktop_(desktop), handle_(desktop.CreateMutex(InstanceMutexName, existed_)) {}
    ~InstanceMutex() { Release(); }
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    bool AnotherCopyRuns() const { return existed_; }
    void Release() {
        if (handle_ != 0)
            desktop_.CloseMutex(std::exchange(handle_, 0));
    }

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

// The running copy keeps the block and answers at once; it brings itself
// forward and shows the unit once it is free to (after a GoTo under way),
// so this copy never waits on that copy's user. Without parameters the
// block is empty: that copy only comes forward.
void SendHandOver(platform::Desktop& desktop, platform::WindowHandle mainWindow,
                  const browser::ProgramParameters& parameters) {
    const std::string block = parameters.words.empty()
                                  ? std::string()
                                  : browser::HandOverBlock(parameters.words, parameters.unitPath);
    platform::CopyData data;
    data.tag = browser::HandOverTag;
    data.data = block.data();
    data.size = static_cast<std::uint32_t>(block.size());
    desktop.SendCopyData(mainWindow, 0, data, HandOverSendBound);
}

}  // namespace

int HandOverToRunningCopy(platform::Desktop& desktop, const browser::ProgramParameters& parameters,
                          WaitBound bound) {
    RunningCopy copy = WaitForRunningCopy(desktop, bound);
    // Only the program in front may give the foreground away: the running
    // copy brings itself forward when it takes the hand-over. Done from
    // here, that could happen in the middle of a GoTo of that copy.
    if (copy.mainWindow != 0) {
        desktop.AllowSetForegroundWindow(desktop.GetWindowProcessId(copy.mainWindow));
        SendHandOver(desktop, copy.mainWindow, parameters);
    }
    return 0;
}

int RunProgram(platform::Desktop& desktop, const std::function<int()>& runFirstCopy,
               WaitBound bound) {
    InstanceMutex mutex(desktop);
    const browser::ProgramParameters parameters = browser::ProgramParametersOf(desktop);
    if (mutex.AnotherCopyRuns())
        return HandOverToRunningCopy(desktop, parameters, bound);
    if (parameters.words.empty()) {
        // This copy only says "No parameter." and ends: a copy started
        // meanwhile must not wait for it, but run as the first copy.
        mutex.Release();
    } else {
        desktop.PublishProcessId(InstanceProcessIdName);
    }
    return runFirstCopy();
}

}  // namespace kelvadin::app

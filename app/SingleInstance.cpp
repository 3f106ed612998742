#include "app/SingleInstance.h"

#include <string>
#include <utility>

#include "app/RunningCopy.h"
#include "browser/HandOver.h"
#include "browser/Parameters.h"
#include "browser/ProgramName.h"
#include "platform/Constants.h"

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
    // Lets go of the mutex and opens it anew: another copy still runs when
    // some other process holds it still (a copy that only said "No
    // parameter." has let it go).
    bool AnotherCopyStillRuns() {
        Release();
        handle_ = desktop_.CreateMutex(InstanceMutexName, existed_);
        return existed_;
    }

  private:
    platform::Desktop& desktop_;
    bool existed_ = false;
    platform::MutexHandle handle_;
};

enum class Outcome {
    Taken,         // the running copy has kept the block
    NoCopy,        // no copy runs any more: this one is the first
    OtherDesktop,  // the running copy's windows are out of this copy's reach
    NotTaken,      // the running copy did not take the block within the bound
};

// The window that takes the block: the main window, or before it exists the
// application window, which keeps the block for it.
platform::WindowHandle Receiver(const RunningCopy& copy) {
    return copy.mainWindow != 0 ? copy.mainWindow : copy.application;
}

// The running copy answers 1 once it has kept the block; a copy busy with a
// scan answers later, so the block is sent again within the bound. Without
// parameters the block is empty: that copy only comes forward.
Outcome DeliverBlock(platform::Desktop& desktop, const std::string& block, WaitBound bound,
                     const std::function<bool()>& anotherCopyRuns) {
    platform::CopyData data;
    data.tag = browser::HandOverTag;
    data.data = block.data();
    data.size = static_cast<std::uint32_t>(block.size());
    int sends = 0;
    for (int poll = 0; poll < bound.polls && sends < bound.sends; ++poll) {
        const std::uint32_t processId = desktop.PublishedProcessId(InstanceProcessIdName);
        if (processId == 0 && anotherCopyRuns && !anotherCopyRuns())
            return Outcome::NoCopy;
        if (processId != 0 &&
            desktop.PublishedDesktopName(InstanceProcessIdName) != desktop.DesktopName()) {
            return Outcome::OtherDesktop;
        }
        if (const platform::WindowHandle receiver = Receiver(FindRunningCopy(desktop, processId))) {
            // Only the program in front may give the foreground away: the
            // running copy brings itself forward when it takes the block.
            desktop.AllowSetForegroundWindow(processId);
            ++sends;
            if (desktop.SendCopyData(receiver, 0, data, bound.sendMilliseconds) == HandOverTaken)
                return Outcome::Taken;
        }
        desktop.Sleep(bound.pollMilliseconds);
    }
    return Outcome::NotTaken;
}

std::string NotTakenMessage(const browser::ProgramParameters& parameters) {
    if (parameters.words.empty())
        return std::string(browser::ProgramTitle) + " is already running but does not answer.";
    return std::string(browser::ProgramTitle) +
           " is already running but did not take the unit over: " +
           std::string(parameters.words[0].view());
}

// A later copy has no window: it says why in a box of its own, and on
// standard error for whoever started it from a shell.
int Report(platform::Desktop& desktop, std::string_view text, int exitCode) {
    desktop.WriteStandardError(std::string(text) + "\n");
    desktop.MessageBox(0, text, browser::ProgramTitle, platform::MB_OK | platform::MB_ICONERROR);
    return exitCode;
}

int EndOf(platform::Desktop& desktop, Outcome outcome,
          const browser::ProgramParameters& parameters) {
    switch (outcome) {
        case Outcome::Taken:
        case Outcome::NoCopy:
            return 0;
        case Outcome::OtherDesktop:
            return Report(desktop, OtherDesktopMessage, ExitOtherDesktop);
        case Outcome::NotTaken:
            break;
    }
    return Report(desktop, NotTakenMessage(parameters), ExitNotTaken);
}

std::string BlockOf(const browser::ProgramParameters& parameters) {
    return parameters.words.empty() ? std::string()
                                    : browser::HandOverBlock(parameters.words, parameters.unitPath);
}

}  // namespace

int HandOverToRunningCopy(platform::Desktop& desktop, const browser::ProgramParameters& parameters,
                          WaitBound bound) {
    const Outcome outcome = DeliverBlock(desktop, BlockOf(parameters), bound, nullptr);
    return EndOf(desktop, outcome, parameters);
}

int RunProgram(platform::Desktop& desktop, const std::function<int()>& runFirstCopy,
               WaitBound bound) {
    InstanceMutex mutex(desktop);
    const browser::ProgramParameters parameters = browser::ProgramParametersOf(desktop);
    if (mutex.AnotherCopyRuns()) {
        const Outcome outcome = DeliverBlock(desktop, BlockOf(parameters), bound,
                                             [&mutex] { return mutex.AnotherCopyStillRuns(); });
        if (outcome != Outcome::NoCopy)
            return EndOf(desktop, outcome, parameters);
    }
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

#pragma once
// One copy of the program at a time. The first copy holds a named mutex and
// publishes its process id; a later copy finds that copy's windows (only
// that program's), brings it forward, hands it its parameters and ends.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "browser/Parameters.h"
#include "platform/Desktop.h"

namespace kelvadin::app {

inline constexpr std::string_view InstanceMutexName = "Kelvadin.SingleInstance";
// A different name: mutexes and shared blocks share one namespace.
inline constexpr std::string_view InstanceProcessIdName = "Kelvadin.SingleInstance.ProcessId";

// How long a later copy waits for the running copy's main window: it may be
// still starting when both were started at the same moment.
struct WaitBound {
    std::uint32_t pollMilliseconds = 50;
    int polls = 200;
};

// How long a later copy waits for the running copy to take its hand-over
// block. The running copy only keeps the block while it is sent, so only a
// copy that hangs makes this run out.
inline constexpr std::uint32_t HandOverSendBound = 1000;

// The steps of a later copy: waits (bounded) for the running copy's main
// window; with parameters, hands it the hand-over block (the running copy
// comes forward itself when it takes them over), without them restores or
// brings forward its application window. Gives the exit code, 0.
int HandOverToRunningCopy(platform::Desktop& desktop, const browser::ProgramParameters& parameters,
                          WaitBound bound = {});

// The program: the first copy runs runFirstCopy (which creates the main
// window and runs the message loop) and gives its result; a later copy
// hands over and gives 0. A first copy without parameters, which only says
// so and ends, gives up the single instance first.
int RunProgram(platform::Desktop& desktop, const std::function<int()>& runFirstCopy,
               WaitBound bound = {});

}  // namespace kelvadin::app

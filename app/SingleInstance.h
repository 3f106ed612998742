#pragma once
// One copy of the program at a time. The first copy holds a named mutex and
// publishes its process id; a later copy finds that copy's windows (only
// that program's), hands it its parameters (that copy then comes forward
// itself) and ends, saying so when the block went nowhere.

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

// How long a later copy tries to hand its block over: it polls for the
// running copy's windows (that copy may be still starting when both were
// started at the same moment) and sends the block to them, again while that
// copy is busy (a scan at its start), until polls or sends are used up.
struct WaitBound {
    std::uint32_t pollMilliseconds = 50;
    int polls = 200;
    std::uint32_t sendMilliseconds = 1000;
    int sends = 10;
};

// What the running copy answers once it has kept the block.
inline constexpr std::intptr_t HandOverTaken = 1;

// The exit codes of a later copy whose block went nowhere.
inline constexpr int ExitNotTaken = 1;
inline constexpr int ExitOtherDesktop = 2;

// What a later copy says when the running copy's windows are on another
// desktop, where nothing of this copy reaches them.
inline constexpr std::string_view OtherDesktopMessage =
    "Kelvadin is already running on another desktop; close it there or start it from that "
    "desktop.";

// The steps of a later copy: hands the running copy its block (with
// parameters the unit, the word and the row; without, an empty block that
// only brings that copy forward) and gives the exit code: 0 once the running
// copy has kept it; else, after a box and a line on standard error that say
// why, ExitNotTaken or ExitOtherDesktop.
int HandOverToRunningCopy(platform::Desktop& desktop, const browser::ProgramParameters& parameters,
                          WaitBound bound = {});

// The program: the first copy runs runFirstCopy (which creates the main
// window and runs the message loop) and gives its result; a later copy
// hands over and gives the exit code of HandOverToRunningCopy, or runs as
// the first copy when the copy it found has gone meanwhile. A first copy
// without parameters, which only says so and ends, gives up the single
// instance first.
int RunProgram(platform::Desktop& desktop, const std::function<int()>& runFirstCopy,
               WaitBound bound = {});

}  // namespace kelvadin::app

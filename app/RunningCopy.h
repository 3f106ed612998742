#pragma once
// The windows of the copy of the program that is already running.

#include <cstdint>
#include <string_view>

#include "platform/Desktop.h"

namespace kelvadin::app {

// The window class of the application window and of the main window.
inline constexpr std::string_view ApplicationClassName = "TApplication";
inline constexpr std::string_view MainWindowClassName = "TForm1";

struct RunningCopy {
    platform::WindowHandle application = 0;
    platform::WindowHandle mainWindow = 0;
};

// The first top-level window of each class (compared whole, ignoring the
// case of A to Z) that belongs to the program with processId; never a
// window of another program. Nothing is found for process id 0.
RunningCopy FindRunningCopy(platform::Desktop& desktop, std::uint32_t processId);

}  // namespace kelvadin::app

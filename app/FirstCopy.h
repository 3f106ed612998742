#pragma once
// The life of the first copy: the main window and the message loop.

namespace kelvadin::app {

// Creates the application and the main window, runs until the main window
// closes, and gives the exit code, 0.
int RunFirstCopy();

}  // namespace kelvadin::app

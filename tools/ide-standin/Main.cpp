// ide-standin [--tool PROGRAM] [--beside LEFT,TOP,WIDTH,HEIGHT] [--start-tool] UNIT
// Opens UNIT in the stand-in IDE. Its Tools entry starts PROGRAM, by default
// kelvadin.exe beside this program. --beside places the window so that it
// leaves that rectangle of the screen uncovered (where the tool's window will
// stand); --start-tool runs the Tools entry once the window is up, as a user
// choosing Tools > Kelvadin would.

#include <exception>
#include <optional>
#include <string>

#include "StandinIde.h"
#include "StandinWindows.h"

namespace {

constexpr char kUsage[] =
    "Usage: ide-standin [--tool PROGRAM] [--beside LEFT,TOP,WIDTH,HEIGHT] [--start-tool] UNIT";

int RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

// The C run-time splits the command line, so quoted paths with blanks work.
int main(int argc, char** argv) {
    std::string tool;
    std::string unit;
    std::optional<kelvadin::standin::Box> keep;
    bool startTool = false;
    bool bad = false;
    int given = 0;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--tool" && i + 1 < argc) {
            tool = argv[++i];
        } else if (argument == "--beside" && i + 1 < argc) {
            keep = kelvadin::standin::ParseBox(argv[++i]);
            bad = bad || !keep;
        } else if (argument == "--start-tool") {
            startTool = true;
        } else {
            unit = argument;
            ++given;
        }
    }
    if (given != 1 || bad) {
        MessageBoxA(nullptr, kUsage, "Stand-in IDE", MB_OK | MB_ICONERROR);
        return 2;
    }
    try {
        kelvadin::standin::StandinIde ide(unit, tool);
        if (keep) {
            ide.LeaveUncovered(*keep);
        }
        if (startTool) {
            ide.StartToolWhenShown();
        }
        ide.Show(SW_SHOWNORMAL);
        return RunMessageLoop();
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Stand-in IDE", MB_OK | MB_ICONERROR);
        return 1;
    }
}

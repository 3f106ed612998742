// ide-standin [--tool PROGRAM] [--beside LEFT,TOP,WIDTH,HEIGHT] [--at LEFT,TOP] [--start-tool]
//             [--input-log FILE] UNIT
// Opens UNIT in the stand-in IDE. Its Tools entry starts PROGRAM, by default
// kelvadin.exe beside this program. --beside places the window so that it
// leaves that rectangle of the screen uncovered (where the tool's window will
// stand); --at puts its top left corner there; --start-tool runs the Tools
// entry once the window is up, as a user choosing Tools > Kelvadin would;
// --input-log appends to FILE the key messages and clicks the IDE takes and what its
// windows make of them.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "InputLog.h"
#include "StandinIde.h"
#include "StandinWindows.h"

namespace {

constexpr char kUsage[] =
    "Usage: ide-standin [--tool PROGRAM] [--beside LEFT,TOP,WIDTH,HEIGHT] "
    "[--at LEFT,TOP] [--start-tool] [--input-log FILE] UNIT";

// "LEFT,TOP" in pixels, both 0 or more.
bool ReadPosition(const char* text, POINT& position) {
    int left = 0;
    int top = 0;
    char rest = 0;
    if (std::sscanf(text, "%d,%d%c", &left, &top, &rest) != 2 || left < 0 || top < 0)
        return false;
    position = {left, top};
    return true;
}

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
    std::string inputLog;
    std::optional<kelvadin::standin::Box> keep;
    POINT position{CW_USEDEFAULT, CW_USEDEFAULT};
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
        } else if (argument == "--at" && i + 1 < argc) {
            bad = bad || !ReadPosition(argv[++i], position);
        } else if (argument == "--input-log" && i + 1 < argc) {
            inputLog = argv[++i];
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
    if (!inputLog.empty() && !kelvadin::standin::StartInputLog(inputLog)) {
        MessageBoxA(nullptr, ("Cannot log the input to " + inputLog).c_str(), "Stand-in IDE",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
    try {
        kelvadin::standin::StandinIde ide(unit, tool);
        if (keep) {
            ide.LeaveUncovered(*keep);
        }
        if (startTool) {
            ide.StartToolWhenShown();
        }
        ide.Show(SW_SHOWNORMAL, position);
        return RunMessageLoop();
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Stand-in IDE", MB_OK | MB_ICONERROR);
        return 1;
    }
}

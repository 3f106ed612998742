// ide-standin [--tool PROGRAM] [--at LEFT,TOP] UNIT
// Opens UNIT in the stand-in IDE. Its Tools entry starts PROGRAM, by default
// kelvadin.exe beside this program. --at puts the window's top left corner
// there on the screen (by default the system places it).

#include <cstdio>
#include <exception>
#include <string>

#include "StandinIde.h"
#include "StandinWindows.h"

namespace {

constexpr char kUsage[] = "Usage: ide-standin [--tool PROGRAM] [--at LEFT,TOP] UNIT";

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
    POINT position{CW_USEDEFAULT, CW_USEDEFAULT};
    int given = 0;
    bool badPosition = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--tool" && i + 1 < argc) {
            tool = argv[++i];
        } else if (argument == "--at" && i + 1 < argc) {
            badPosition = !ReadPosition(argv[++i], position);
        } else {
            unit = argument;
            ++given;
        }
    }
    if (given != 1 || badPosition) {
        MessageBoxA(nullptr, kUsage, "Stand-in IDE", MB_OK | MB_ICONERROR);
        return 2;
    }
    try {
        kelvadin::standin::StandinIde ide(unit, tool);
        ide.Show(SW_SHOWNORMAL, position);
        return RunMessageLoop();
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Stand-in IDE", MB_OK | MB_ICONERROR);
        return 1;
    }
}

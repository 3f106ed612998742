// ide-standin [--tool PROGRAM] UNIT
// Opens UNIT in the stand-in IDE. Its Tools entry starts PROGRAM, by default
// kelvadin.exe beside this program.

#include <exception>
#include <string>

#include "StandinIde.h"
#include "StandinWindows.h"

namespace {

constexpr char kUsage[] = "Usage: ide-standin [--tool PROGRAM] UNIT";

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
    int given = 0;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--tool" && i + 1 < argc) {
            tool = argv[++i];
        } else {
            unit = argument;
            ++given;
        }
    }
    if (given != 1) {
        MessageBoxA(nullptr, kUsage, "Stand-in IDE", MB_OK | MB_ICONERROR);
        return 2;
    }
    try {
        kelvadin::standin::StandinIde ide(unit, tool);
        ide.Show(SW_SHOWNORMAL);
        return RunMessageLoop();
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Stand-in IDE", MB_OK | MB_ICONERROR);
        return 1;
    }
}

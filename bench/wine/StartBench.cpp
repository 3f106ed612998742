// wine-start-bench: how long kelvadin.exe takes from its process start to
// the filled list on the screen, beside the start of Wine's Notepad (process
// start to its window shown and painted), in the same run, one after the
// other, in alternating order.
//
//   wine-start-bench write-unit PATH LINES ROUTINES   write a generated unit
//   wine-start-bench start KELVADIN_EXE UNIT ROWS RUNS
//
// "On the screen" is read from the screen itself: the list box's first two
// rows show their teal and maroon, and the list box then holds ROWS rows.
// Notepad counts as painted when the middle of its edit shows the window
// colour. Polls every millisecond; a program that does not come up within
// 30 seconds ends the measurement with exit code 1.

#include <process.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/wine/BenchUnit.h"
#include "bench/wine/BenchWindows.h"
#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::bench {
namespace {

using platform::WindowHandle;

constexpr double BoundMs = 30000;
constexpr platform::Color Teal = platform::Rgb(0, 128, 128);
constexpr platform::Color Maroon = platform::Rgb(128, 0, 0);

struct StartTimes {
    double visible = -1;  // the main window shown
    double ready = -1;    // what the user waits for is on the screen
};

// The C run-time joins the arguments with blanks and quotes none.
std::string Quoted(const std::string& argument) {
    return argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
}

bool WaitGone(platform::Desktop& desktop, const char* className) {
    const Clock::time_point start = Clock::now();
    while (FindTopLevel(desktop, className) != 0) {
        if (MillisecondsSince(start) > BoundMs)
            return false;
        desktop.Sleep(5);
    }
    return true;
}

// Polls `ready` (given the top-level window) until it holds; false at the bound.
template <typename Ready>
bool Measure(platform::Desktop& desktop, const char* className, Clock::time_point start,
             StartTimes& times, Ready ready) {
    while (MillisecondsSince(start) < BoundMs) {
        const WindowHandle window = FindTopLevel(desktop, className);
        if (window != 0 && desktop.IsWindowVisible(window)) {
            if (times.visible < 0)
                times.visible = MillisecondsSince(start);
            if (ready(window)) {
                times.ready = MillisecondsSince(start);
                return true;
            }
        }
        desktop.Sleep(1);
    }
    return false;
}

// Ends the program through its main window and checks its exit code.
bool CloseAndWait(platform::Desktop& desktop, const char* className, std::intptr_t process) {
    const WindowHandle window = FindTopLevel(desktop, className);
    if (window != 0)
        desktop.PostMessage(window, platform::WM_CLOSE, 0, 0);
    int status = -1;
    _cwait(&status, process, 0);
    if (status != 0)
        std::fprintf(stderr, "%s ended with exit code %d\n", className, status);
    return status == 0 && WaitGone(desktop, className);
}

bool KelvadinRun(platform::Desktop& desktop, const std::string& exe, const std::string& unit,
                 long rows, StartTimes& times) {
    const Clock::time_point start = Clock::now();
    const std::intptr_t process =
        _spawnl(_P_NOWAIT, exe.c_str(), Quoted(exe).c_str(), Quoted(unit).c_str(), nullptr);
    if (process == -1) {
        std::fprintf(stderr, "cannot start %s\n", exe.c_str());
        return false;
    }
    const bool filled = Measure(desktop, "TForm1", start, times, [&](WindowHandle form) {
        const WindowHandle list = FindDescendant(desktop, form, "TListBox");
        return list != 0 && ClientPixel(desktop, list, 1, 8) == Teal &&
               ClientPixel(desktop, list, 1, 24) == Maroon &&
               desktop.SendMessage(list, platform::LB_GETCOUNT, 0, 0) == rows;
    });
    if (!filled)
        std::fprintf(stderr, "Kelvadin did not show %ld rows within %.0f ms\n", rows, BoundMs);
    return CloseAndWait(desktop, "TForm1", process) && filled;
}

bool NotepadRun(platform::Desktop& desktop, StartTimes& times) {
    const Clock::time_point start = Clock::now();
    const std::intptr_t process = _spawnlp(_P_NOWAIT, "notepad.exe", "notepad.exe", nullptr);
    if (process == -1) {
        std::fprintf(stderr, "cannot start notepad.exe\n");
        return false;
    }
    const platform::Color window = desktop.GetSysColor(platform::COLOR_WINDOW);
    const bool painted = Measure(desktop, "Notepad", start, times, [&](WindowHandle notepad) {
        const WindowHandle edit = FindDescendant(desktop, notepad, "Edit");
        if (edit == 0)
            return false;
        const platform::Rect client = desktop.GetClientRect(edit);
        return ClientPixel(desktop, edit, client.Width() / 2, client.Height() / 2) == window;
    });
    if (!painted)
        std::fprintf(stderr, "Notepad was not painted within %.0f ms\n", BoundMs);
    return CloseAndWait(desktop, "Notepad", process) && painted;
}

int Start(const std::string& exe, const std::string& unit, long rows, int runs) {
    platform::win32::Win32Desktop desktop;
    if (FindTopLevel(desktop, "TForm1") != 0 || FindTopLevel(desktop, "Notepad") != 0) {
        std::fprintf(stderr, "close Kelvadin and Notepad first\n");
        return 1;
    }
    std::vector<double> kelvadinVisible, kelvadinFilled, notepadVisible, notepadPainted;
    for (int run = 0; run < runs; ++run) {
        StartTimes kelvadin, notepad;
        const bool kelvadinFirst = run % 2 == 0;
        bool ok =
            kelvadinFirst
                ? KelvadinRun(desktop, exe, unit, rows, kelvadin) && NotepadRun(desktop, notepad)
                : NotepadRun(desktop, notepad) && KelvadinRun(desktop, exe, unit, rows, kelvadin);
        if (!ok)
            return 1;
        std::printf(
            "run %2d: Kelvadin shown %7.1f ms, list filled %7.1f ms; "
            "Notepad shown %7.1f ms, painted %7.1f ms\n",
            run + 1, kelvadin.visible, kelvadin.ready, notepad.visible, notepad.ready);
        kelvadinVisible.push_back(kelvadin.visible);
        kelvadinFilled.push_back(kelvadin.ready);
        notepadVisible.push_back(notepad.visible);
        notepadPainted.push_back(notepad.ready);
    }
    PrintSummary("Kelvadin: process start to main window shown", kelvadinVisible, "ms");
    PrintSummary("Kelvadin: process start to filled list on the screen", kelvadinFilled, "ms");
    PrintSummary("Notepad: process start to window shown", notepadVisible, "ms");
    PrintSummary("Notepad: process start to window painted", notepadPainted, "ms");
    std::printf("ratio Kelvadin filled list / Notepad painted window (medians): %.2f\n",
                Summarize(kelvadinFilled).median / Summarize(notepadPainted).median);
    std::printf("ratio Kelvadin shown / Notepad shown (medians): %.2f\n",
                Summarize(kelvadinVisible).median / Summarize(notepadVisible).median);
    return 0;
}

int WriteUnit(const std::string& path, int lines, int routines) {
    const std::string text = GenerateBenchUnit(lines, routines);
    if (text.empty()) {
        std::fprintf(stderr, "%d routines do not fit in %d lines\n", routines, lines);
        return 2;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: wine-start-bench write-unit PATH LINES ROUTINES\n"
                 "       wine-start-bench start KELVADIN_EXE UNIT ROWS RUNS\n");
    return 2;
}

}  // namespace
}  // namespace kelvadin::bench

int main(int argc, char** argv) {
    using namespace kelvadin::bench;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "write-unit")
        return WriteUnit(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
    if (args.size() == 5 && args[0] == "start")
        return Start(args[1], args[2], std::atol(args[3].c_str()), std::atoi(args[4].c_str()));
    return Usage();
}

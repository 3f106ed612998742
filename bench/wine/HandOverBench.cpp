// wine-handover-bench: what a running kelvadin.exe holds over many
// hand-overs. It starts the program on UNIT_A, then hands it COUNT times the
// parameters a later copy would, alternately UNIT_B and UNIT_A with a word
// and a row, through the later copy's own code (HandOverToRunningCopy), and
// samples the program's user and GDI object counts, private bytes and
// windows every hundred hand-overs.
//
//   wine-handover-bench KELVADIN_EXE UNIT_A UNIT_B COUNT
//
// Wine gives no GUI object counts of another program (they read 0); the
// in-process measurement of wine-list-bench counts the GDI objects.

#include <process.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "bench/wine/BenchWindows.h"
#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::bench {
namespace {

using platform::ProcessResources;
using platform::WindowHandle;

constexpr double BoundMs = 30000;
constexpr int WarmUp = 20;
constexpr int SampleEvery = 100;

std::string Quoted(const std::string& argument) {
    return argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
}

void PrintResources(const char* when, const ProcessResources& held) {
    std::printf("%-22s user %5" PRIu32 "  gdi %5" PRIu32 "  private %10" PRIu64
                " bytes  windows %4" PRIu32 "\n",
                when, held.userObjects, held.gdiObjects, held.privateBytes, held.windows);
}

WindowHandle WaitForList(platform::Desktop& desktop) {
    const Clock::time_point start = Clock::now();
    while (MillisecondsSince(start) < BoundMs) {
        const WindowHandle form = FindTopLevel(desktop, "TForm1");
        const WindowHandle list = form != 0 ? FindDescendant(desktop, form, "TListBox") : 0;
        if (list != 0 && desktop.IsWindowVisible(form) &&
            desktop.SendMessage(list, platform::LB_GETCOUNT, 0, 0) > 0)
            return form;
        desktop.Sleep(5);
    }
    return 0;
}

browser::ProgramParameters HandOverParameters(int i, const std::string& unitA,
                                              const std::string& unitB) {
    const std::string unit = i % 2 == 1 ? unitB : unitA;
    if (i % 5 == 0)
        return {{rtl::String255(unit)}, unit};  // only the unit: no word, no row
    return {{rtl::String255(unit), rtl::String255("TBench1.Method" + std::to_string(100 + i % 80)),
             rtl::String255(std::to_string(i % 30000))},
            unit};
}

int Run(const std::string& exe, const std::string& unitA, const std::string& unitB, int count) {
    platform::win32::Win32Desktop desktop;
    if (FindTopLevel(desktop, "TForm1") != 0) {
        std::fprintf(stderr, "close Kelvadin first\n");
        return 1;
    }
    const std::intptr_t process =
        _spawnl(_P_NOWAIT, exe.c_str(), Quoted(exe).c_str(), Quoted(unitA).c_str(), nullptr);
    if (process == -1) {
        std::fprintf(stderr, "cannot start %s\n", exe.c_str());
        return 1;
    }
    const WindowHandle form = WaitForList(desktop);
    if (form == 0) {
        std::fprintf(stderr, "Kelvadin did not show its list\n");
        return 1;
    }
    const std::uint32_t processId = desktop.GetWindowProcessId(form);
    for (int i = 0; i < WarmUp; ++i)
        app::HandOverToRunningCopy(desktop, HandOverParameters(i, unitA, unitB));
    const ProcessResources before = desktop.GetProcessResources(processId);
    PrintResources("after the warm-up", before);
    std::vector<double> times;
    ProcessResources held = before;
    for (int i = 1; i <= count; ++i) {
        const Clock::time_point start = Clock::now();
        app::HandOverToRunningCopy(desktop, HandOverParameters(i, unitA, unitB));
        times.push_back(MillisecondsSince(start));
        if (i % SampleEvery == 0 || i == count) {
            held = desktop.GetProcessResources(processId);
            PrintResources(("after " + std::to_string(i)).c_str(), held);
        }
    }
    PrintSummary("one hand-over (32,767-line unit, 3,000 or 5,000 rows)", times, "ms");
    std::printf(
        "growth over %d hand-overs: user %+lld, gdi %+lld, private %+lld bytes, "
        "windows %+lld\n",
        count, static_cast<long long>(held.userObjects) - before.userObjects,
        static_cast<long long>(held.gdiObjects) - before.gdiObjects,
        static_cast<long long>(held.privateBytes) - static_cast<long long>(before.privateBytes),
        static_cast<long long>(held.windows) - before.windows);
    desktop.PostMessage(form, platform::WM_CLOSE, 0, 0);
    int status = -1;
    _cwait(&status, process, 0);
    if (status != 0) {
        std::fprintf(stderr, "Kelvadin ended with exit code %d\n", status);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kelvadin::bench

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: wine-handover-bench KELVADIN_EXE UNIT_A UNIT_B COUNT\n");
        return 2;
    }
    return kelvadin::bench::Run(argv[1], argv[2], argv[3], std::atoi(argv[4]));
}

// wine-list-bench: the main window's list on real windows under Wine, in
// this process. The window reads its unit from this program's command line,
// as kelvadin.exe does.
//
//   wine-list-bench UNIT WORD ROW HANDOVER_UNIT
//
// UNIT should give 5,000 rows whose last one alone contains "LastRoutine".
// Measures, each as the median of many runs:
//   - FillListBox of all rows into the real list box, and the repaint after it;
//   - one keystroke in the Find edit (WM_CHAR to the edit: the edit's change,
//     then the search over all rows), and the repaint after it;
//   - the search itself (SearchRows from the first row);
// then hands the window 1,000 hand-overs (the later copy's WM_COPYDATA block,
// alternately HANDOVER_UNIT and UNIT) and samples what this process holds:
// GDI objects (counted by handle, Wine gives no count), windows, private bytes.

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/wine/BenchWindows.h"
#include "browser/HandOver.h"
#include "browser/Unit1.h"
#include "framework/Application.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::bench {
namespace {

using platform::WindowHandle;

constexpr int FillRuns = 30;
constexpr int Keystrokes = 200;
constexpr int SearchRuns = 200;
constexpr int HandOvers = 1000;
constexpr int SampleEvery = 100;
constexpr char SearchText[] = "LastRoutin";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "wine-list-bench: %s\n", what.c_str());
    std::exit(1);
}

void MeasureFill(platform::Desktop& desktop, browser::TForm1& form) {
    const WindowHandle list = form.ListBox3->Handle();
    const int rows = form.ListBox3->Items().Count();
    std::vector<double> fill, repaint;
    for (int run = 0; run < FillRuns; ++run) {
        const Clock::time_point start = Clock::now();
        form.FillListBox();
        fill.push_back(MillisecondsSince(start));
        const Clock::time_point painting = Clock::now();
        desktop.UpdateWindow(list);
        repaint.push_back(MillisecondsSince(painting));
        if (desktop.SendMessage(list, platform::LB_GETCOUNT, 0, 0) != rows)
            Fail("the list box does not hold the rows after a fill");
    }
    const std::string rowsText = std::to_string(rows);
    PrintSummary(("FillListBox, " + rowsText + " rows into the list box").c_str(), fill, "ms");
    PrintSummary("  then the list box's repaint", repaint, "ms");
}

// The caret to the end of the text, then one character typed; gives the
// time the edit took for it (its change and the search), and in repaint the
// time of the repaint that follows.
double TypeAndTime(platform::Desktop& desktop, WindowHandle edit, WindowHandle list, char character,
                   double& repaint) {
    desktop.SendMessage(edit, platform::EM_SETSEL, 255, 255);
    const Clock::time_point start = Clock::now();
    desktop.SendMessage(edit, platform::WM_CHAR, static_cast<unsigned char>(character), 1);
    const double handled = MillisecondsSince(start);
    const Clock::time_point painting = Clock::now();
    desktop.UpdateWindow(edit);
    desktop.UpdateWindow(list);
    repaint = MillisecondsSince(painting);
    return handled;
}

void MeasureKeystrokes(platform::Desktop& desktop, browser::TForm1& form) {
    const WindowHandle edit = form.EditToSearch->Handle();
    const WindowHandle list = form.ListBox3->Handle();
    const int last = form.ListBox3->Items().Count() - 1;
    form.EditToSearch->SetText(SearchText);
    if (form.ListBox3->ItemIndex() != last)
        Fail("the search text does not find the last row");
    std::vector<double> typed, typedPaint, erased, erasedPaint;
    for (int i = 0; i < Keystrokes; ++i) {
        double paint = 0;
        // "LastRoutinq" is in no row: every row is looked at, the selection stays.
        typed.push_back(TypeAndTime(desktop, edit, list, 'q', paint));
        typedPaint.push_back(paint);
        if (form.EditToSearch->Text() != std::string(SearchText) + "q" ||
            form.ListBox3->ItemIndex() != last)
            Fail("typing q did not search as expected");
        // Back to "LastRoutin": found in the last row, after all rows before it.
        erased.push_back(
            TypeAndTime(desktop, edit, list, static_cast<char>(platform::VK_BACK), paint));
        erasedPaint.push_back(paint);
        if (form.EditToSearch->Text() != SearchText || form.ListBox3->ItemIndex() != last)
            Fail("the backspace did not search as expected");
    }
    const std::string rows = std::to_string(last + 1);
    PrintSummary(("keystroke (found in no row), " + rows + " rows").c_str(), typed, "us", 1000);
    PrintSummary("  then the repaint of the edit and the list box", typedPaint, "us", 1000);
    PrintSummary(("keystroke (found in the last row), " + rows + " rows").c_str(), erased, "us",
                 1000);
    PrintSummary("  then the repaint of the edit and the list box", erasedPaint, "us", 1000);
}

void MeasureSearch(browser::TForm1& form) {
    std::vector<double> times;
    for (int i = 0; i < SearchRuns; ++i) {
        form.SearchFrom = 0;
        const Clock::time_point start = Clock::now();
        form.SearchRows();
        times.push_back(MillisecondsSince(start));
    }
    PrintSummary("SearchRows from the first row to the last", times, "us", 1000);
}

void PrintHeld(const char* when, const platform::ProcessResources& held) {
    std::printf("%-22s gdi %5" PRIu32 "  windows %4" PRIu32 "  private %10" PRIu64
                " bytes  (user %" PRIu32 ")\n",
                when, held.gdiObjects, held.windows, held.privateBytes, held.userObjects);
}

// Taken over from the message loop, as a later copy's hand-over is.
void HandOver(platform::Desktop& desktop, browser::TForm1& form,
              const std::vector<rtl::String255>& parameters) {
    const std::string block = browser::HandOverBlock(parameters, parameters.at(0).view());
    platform::CopyData data;
    data.tag = browser::HandOverTag;
    data.data = block.data();
    data.size = static_cast<std::uint32_t>(block.size());
    desktop.SendCopyData(form.Handle(), 0, data, 1000);
}

void MeasureHandOvers(platform::Desktop& desktop, framework::TApplication& application,
                      browser::TForm1& form, const std::string& unit,
                      const std::string& otherUnit) {
    auto text = [&](int i) -> std::vector<rtl::String255> {
        const std::string& path = i % 2 == 1 ? otherUnit : unit;
        return {path, "TBench2.Method2" + std::to_string(10 + i % 80), std::to_string(i)};
    };
    for (int i = 0; i < 20; ++i)
        HandOver(desktop, form, text(i));
    application.ProcessMessages();
    const platform::ProcessResources before = desktop.GetProcessResources(0);
    PrintHeld("after the warm-up", before);
    platform::ProcessResources held = before;
    for (int i = 1; i <= HandOvers; ++i) {
        HandOver(desktop, form, text(i));
        application.ProcessMessages();  // the repaints, as the message loop would
        if (i % SampleEvery == 0) {
            held = desktop.GetProcessResources(0);
            PrintHeld(("after " + std::to_string(i)).c_str(), held);
        }
    }
    std::printf(
        "growth over %d hand-overs in this process: gdi %+lld, windows %+lld, "
        "private %+lld bytes\n",
        HandOvers, static_cast<long long>(held.gdiObjects) - before.gdiObjects,
        static_cast<long long>(held.windows) - before.windows,
        static_cast<long long>(held.privateBytes) - static_cast<long long>(before.privateBytes));
}

int Run(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: wine-list-bench UNIT WORD ROW HANDOVER_UNIT\n");
        return 2;
    }
    platform::win32::Win32Desktop desktop;
    platform::SetCurrentDesktop(&desktop);
    {
        framework::TApplication application;
        auto* form = application.CreateForm<browser::TForm1>();
        form->Show();
        application.ProcessMessages();
        desktop.UpdateWindow(form->Handle());
        std::printf("list box rows: %d\n", form->ListBox3->Items().Count());
        MeasureFill(desktop, *form);
        MeasureKeystrokes(desktop, *form);
        MeasureSearch(*form);
        MeasureHandOvers(desktop, application, *form, argv[1], argv[4]);
        form->Close();
        application.ProcessMessages();
    }
    platform::SetCurrentDesktop(nullptr);
    return 0;
}

}  // namespace
}  // namespace kelvadin::bench

int main(int argc, char** argv) {
    try {
        return kelvadin::bench::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wine-list-bench: %s\n", error.what());
        return 1;
    }
}

/*
 * Finds windows by class name, reads pixels off the screen and sums up measured times. A caller
 * finds a form with FindTopLevel and a control inside it with FindDescendant, both of which test
 * windows through HasClass. Times taken with Clock and MillisecondsSince are collected in a
 * vector, which PrintSummary reduces through Summarize to one printed line. Nothing here keeps
 * state between calls.
 */
#pragma once
// Window lookups and timing shared by the measurements under Wine.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"
#include "rtl/TextCase.h"

namespace kelvadin::bench {

inline bool HasClass(platform::Desktop& desktop, platform::WindowHandle window,
                     std::string_view name) {
    char buffer[256] = {};
    const int length = desktop.GetClassName(window, buffer, sizeof buffer);
    // A length of 0 means no class name was read, which counts as no match.
    return length > 0 &&
           rtl::SameText(std::string_view(buffer, static_cast<std::size_t>(length)), name);
}

// The first top-level window of the class, 0 when there is none.
inline platform::WindowHandle FindTopLevel(platform::Desktop& desktop, std::string_view name) {
    platform::WindowHandle found = 0;
    desktop.EnumWindows([&](platform::WindowHandle window) {
        if (HasClass(desktop, window, name))
            found = window;
        // Returning false stops the enumeration, so a later match cannot replace the first.
        return found == 0;
    });
    return found;
}

// The first descendant of the class, 0 when there is none.
inline platform::WindowHandle FindDescendant(platform::Desktop& desktop,
                                             platform::WindowHandle parent, std::string_view name) {
    platform::WindowHandle found = 0;
    platform::ProcInstance instance = desktop.MakeProcInstance([&](platform::WindowHandle window) {
        if (HasClass(desktop, window, name))
            found = window;
        return found == 0;
    });
    desktop.EnumChildWindows(parent, instance);
    // Freed only after the enumeration has returned, since it calls through the instance until
    // then.
    desktop.FreeProcInstance(instance);
    return found;
}

// The colour the screen shows at a point of a window's client area.
inline platform::Color ClientPixel(platform::Desktop& desktop, platform::WindowHandle window,
                                   std::int32_t x, std::int32_t y) {
    const platform::Point at = desktop.ClientToScreen(window, {x, y});
    // Device context 0 stands for the whole screen, hence the conversion to screen coordinates
    // first.
    return desktop.GetPixel(0, at.x, at.y);
}

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
};

// Takes a copy, so sorting leaves the caller's values in the order measured. No values give all
// zeros.
inline Summary Summarize(std::vector<double> values) {
    Summary summary;
    if (values.empty())
        return summary;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    summary.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    summary.min = values.front();
    summary.max = values.back();
    return summary;
}

inline void PrintSummary(const char* what, const std::vector<double>& values, const char* unit,
                         double scale = 1) {
    // The scale converts only what is printed: 0.25 ms with scale 1000 and unit "us" shows
    // 250.000.
    const Summary s = Summarize(values);
    std::printf("%-58s median %9.3f %s  (min %.3f, max %.3f, %zu runs)\n", what, s.median * scale,
                unit, s.min * scale, s.max * scale, values.size());
}

}  // namespace kelvadin::bench

/*
 * A test takes a recording procedure, makes a window from it, acts through the desktop and checks
 * what was recorded, polling with a time limit where a result may come late. The fixture owns the
 * procedures and remembers the windows in the order they were made. Its destructor destroys those
 * still alive while the procedures they point to still exist.
 */
#pragma once
// A fixture for tests on real windows: recording procedures, windows made
// from them, and bounded waits.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Constants.h"
#include "platform/testing/MessageRecorder.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::win32 {

using testkit::RecordingProcedure;

// Polls a condition, answering our own messages meanwhile, for at most the bound.
inline bool WaitFor(Desktop& desktop, const std::function<bool()>& condition,
                    std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // bound of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        desktop.ProcessPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class RealWindowsTest : public ::testing::Test {
  protected:
    ~RealWindowsTest() override {
        // Newest first, so children go before their parents. A window the test destroyed itself,
        // or that went with its parent, is skipped.
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
            if (desktop.IsWindow(*it))
                desktop.DestroyWindow(*it);
        }
        desktop.ProcessPendingMessages();
    }

    RecordingProcedure& NewProcedure() {
        procedures_.push_back(std::make_unique<RecordingProcedure>(desktop));
        return *procedures_.back();
    }

    // A window of our class "KelvadinTest<base>" (derived from base when given).
    WindowHandle MakeWindow(RecordingProcedure& proc, const std::string& base = {},
                            std::uint32_t style = WS_OVERLAPPEDWINDOW, WindowHandle parent = 0,
                            const std::string& caption = {}, Rect bounds = {40, 40, 340, 240}) {
        CreateParams params;
        params.className = "KelvadinTest" + (base.empty() ? std::string("Window") : base);
        params.baseClassName = base;
        params.caption = caption;
        params.style = style | (parent != 0 ? WS_CHILD : 0);
        params.x = bounds.left;
        params.y = bounds.top;
        params.width = bounds.Width();
        params.height = bounds.Height();
        params.parent = parent;
        // For a child this is its control id, distinct within the test: with one window made so
        // far it is 101. For a top-level window the same argument is a menu handle, so it stays 0.
        params.id = parent != 0 ? windows_.size() + 100 : 0;
        WindowHandle window = desktop.CreateWindow(params, &proc);
        if (window != 0)
            windows_.push_back(window);
        return window;
    }

    std::string ClassOf(WindowHandle window) {
        char buffer[256];
        desktop.GetClassName(window, buffer, sizeof buffer);
        return buffer;
    }

    Win32Desktop desktop;

  private:
    std::deque<std::unique_ptr<RecordingProcedure>> procedures_;
    std::vector<WindowHandle> windows_;
};

}  // namespace kelvadin::platform::win32

// The key sender's table of calls on the Win32 desktop, recorded: the same
// lines as on the fake one. The ide is a window of ours, active, and its
// prompt a child derived from the system's EDIT class, with the focus.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "keys/SendKeys.h"
#include "keys/tests/KeySequences.h"
#include "platform/Constants.h"
#include "platform/recording/LogLines.h"
#include "platform/recording/RecordingDesktop.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::keys {
namespace {

using namespace platform;

class KeySequencesWindowsTest : public ::testing::Test {
  protected:
    // The windows, the activation and the focus are set up on win32 directly, past the recorder,
    // so the log is still empty when a test begins.
    KeySequencesWindowsTest() {
        ide = Make("KelvadinTestIde", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
        prompt = Make("EditPrompt", "EDIT", WS_CHILD | WS_VISIBLE, ide);
        labels_ = {{ide, "ide"}, {prompt, "prompt"}};
        SetCurrentDesktop(&recorder);
        win32.SetActiveWindow(ide);
        win32.SetFocus(prompt);
    }
    ~KeySequencesWindowsTest() override {
        SetCurrentDesktop(nullptr);
        // Windows destroys the child prompt together with its parent. Messages still waiting are
        // then processed while win32 exists.
        win32.DestroyWindow(ide);
        win32.ProcessPendingMessages();
    }

    WindowHandle Make(const char* className, const char* base, std::uint32_t style,
                      WindowHandle parent) {
        CreateParams params;
        params.className = className;
        params.baseClassName = base;
        params.style = style;
        params.x = 40;
        params.y = 40;
        params.width = 300;
        params.height = parent != 0 ? 24 : 200;
        params.parent = parent;
        params.id = parent != 0 ? 100 : 0;
        // The window is given a pointer to a member of this fixture, so the destructor's body
        // destroys the windows before the members go.
        return win32.CreateWindow(params, &procedure_);
    }

    Lines Log() const {
        Lines lines;
        for (const recording::LogEntry& e : recorder.Log()) {
            lines.push_back(recording::LogLine(e, [this](WindowHandle w) {
                auto found = labels_.find(w);
                return w == 0 ? "none" : found != labels_.end() ? found->second : "?";
            }));
        }
        return lines;
    }

    // Stands first because the recorder and the window procedure are both constructed from it;
    // members are destroyed in reverse order.
    win32::Win32Desktop win32;
    recording::RecordingDesktop recorder{win32};
    WindowHandle ide = 0;
    WindowHandle prompt = 0;

  private:
    DefaultWindowProcedure procedure_{win32};
    std::map<WindowHandle, std::string> labels_;
};

TEST_F(KeySequencesWindowsTest, KeySequencesOfTheTable) {
    ASSERT_NE(prompt, 0u);
    // Ends the test at once if Windows did not grant the focus, since the keys would then go to
    // another target and the rows would fail for that reason alone.
    ASSERT_EQ(win32.GetFocus(), prompt);
    for (const KeySequence& row : KeySequences()) {
        SCOPED_TRACE(row.name);
        recorder.ClearLog();
        SendKeys(ide, row.keys);
        EXPECT_EQ(Log(), AroundIde(row.expected));
    }
}

TEST_F(KeySequencesWindowsTest, NestedSendOfTheTable) {
    bool nested = false;
    win32.SetPendingMessageProcessor([&] {
        if (!nested) {
            // Set before the inner send, whose own pump runs this function again.
            nested = true;
            SendKeys(ide, "b");
        }
    });
    SendKeys(ide, "+a");
    // The processor refers to the local flag, and the fixture's destructor still processes
    // messages after this body has ended, so it is taken off here.
    win32.SetPendingMessageProcessor({});
    EXPECT_EQ(Log(), NestedSendLines());
}

}  // namespace
}  // namespace kelvadin::keys

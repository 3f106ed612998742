#include <atomic>
#include <string>
#include <thread>

#include "platform/win32/tests/RealWindows.h"

namespace kelvadin::platform::win32 {
namespace {

using Queue = RealWindowsTest;

TEST_F(Queue, QuitComesAfterWhatWasPostedBeforeIt) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    desktop.PostMessage(window, WM_USER + 1, 0, 0);
    desktop.PostQuitMessage(3);
    QueuedMessage message;
    ASSERT_TRUE(desktop.GetMessage(message));
    EXPECT_EQ(message.message.msg, WM_USER + 1);
    EXPECT_FALSE(desktop.GetMessage(message)) << "the quit message ends the loop";
}

TEST_F(Queue, ProcessingPendingMessagesLeavesTheQuitForTheLoop) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    // The quit is posted first here, yet the later user message must not stop draining from
    // leaving it in place. GetMessage returning false afterwards shows that the quit is still
    // there and that the user message is already gone.
    desktop.PostQuitMessage(0);
    desktop.PostMessage(window, WM_USER + 2, 0, 0);
    desktop.ProcessPendingMessages();
    QueuedMessage message;
    EXPECT_FALSE(desktop.GetMessage(message));
}

TEST_F(Queue, AnInstalledProcessorTakesOverPendingMessages) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    int runs = 0;
    // This processor counts its runs and takes nothing out of the queue, so the posted message is
    // still waiting once nullptr brings the default handling back. That is why the second call
    // delivers exactly one.
    desktop.SetPendingMessageProcessor([&] { ++runs; });
    desktop.PostMessage(window, WM_USER + 3, 0, 0);
    desktop.ProcessPendingMessages();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(proc.Only(WM_USER + 3).empty()) << "only the processor handles messages";
    desktop.SetPendingMessageProcessor(nullptr);
    desktop.ProcessPendingMessages();
    EXPECT_EQ(proc.Only(WM_USER + 3).size(), 1u);
}

// Another program's send (a later copy's hand-over) is answered while the
// program waits, and its own posted message stays queued for the loop.
TEST_F(Queue, SleepAnswersWhatAnotherThreadSendsAndLeavesPostedMessagesQueued) {
    RecordingProcedure& proc = NewProcedure();
    proc.onMessage = [](WindowHandle, Message& m) {
        m.result = m.msg == WM_COPYDATA ? 1 : 0;
        return m.msg == WM_COPYDATA;
    };
    WindowHandle window = MakeWindow(proc);
    desktop.PostMessage(window, WM_USER + 4, 0, 0);
    std::atomic<bool> sending = false;
    std::intptr_t answer = -1;
    std::thread sender([&] {
        static const char bytes[] = "A.PAS";
        CopyData data{0x0434, bytes, sizeof bytes};
        sending = true;
        answer = desktop.SendCopyData(window, 0, data, 5000);
    });
    while (!sending)
        std::this_thread::yield();
    desktop.Sleep(1000);
    const bool answeredInTheWait = proc.Only(WM_COPYDATA).size() == 1;
    sender.join();
    EXPECT_TRUE(answeredInTheWait);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(proc.Only(WM_USER + 4).empty());
    desktop.ProcessPendingMessages();
    EXPECT_EQ(proc.Only(WM_USER + 4).size(), 1u);
}

TEST_F(Queue, ATimerReachesItsWindowUntilKilled) {
    RecordingProcedure& proc = NewProcedure();
    WindowHandle window = MakeWindow(proc);
    ASSERT_TRUE(desktop.SetTimer(window, 7, 10));
    ASSERT_TRUE(WaitFor(desktop, [&] { return !proc.Only(WM_TIMER).empty(); }));
    EXPECT_EQ(proc.Only(WM_TIMER)[0].wParam, 7u);
    desktop.KillTimer(window, 7);
}

// A message box is modal: a timer of ours, running inside the box's own
// message loop, finds the box, checks its texts and presses OK.
TEST_F(Queue, MessageBoxShowsItsTextsAndGivesTheButtonPressed) {
    RecordingProcedure& proc = NewProcedure();
    std::string caption, text;
    int ticks = 0;
    proc.onMessage = [&](WindowHandle, Message& m) {
        if (m.msg != WM_TIMER)
            return false;
        // After five seconds any dialog box of ours is closed, so a box with
        // other texts fails the test instead of waiting for ever.
        bool giveUp = ++ticks > 250;
        desktop.EnumWindows([&](WindowHandle w) {
            bool ours = desktop.GetWindowProcessId(w) == desktop.CurrentProcessId();
            if (ours && giveUp && ClassOf(w) == "#32770") {
                // Posting rather than sending lets this enumeration finish before the box acts on
                // the command. If no box with the expected caption was found, caption is still
                // empty and the checks at the end fail.
                desktop.PostMessage(w, WM_COMMAND, IDCANCEL, 0);
                return false;
            }
            if (!ours || desktop.GetWindowText(w) != "Kelvadin test box")
                return true;
            caption = desktop.GetWindowText(w);
            ProcInstance children = desktop.MakeProcInstance([&](WindowHandle child) {
                if (desktop.GetWindowText(child) == "Unit not found")
                    text = desktop.GetWindowText(child);
                return true;
            });
            desktop.EnumChildWindows(w, children);
            desktop.FreeProcInstance(children);
            desktop.PostMessage(w, WM_COMMAND, IDOK, 0);
            return false;
        });
        return true;
    };
    WindowHandle window = MakeWindow(proc, {}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // At 20 ms a tick, the limit of 250 ticks in the handler comes to about five seconds.
    ASSERT_TRUE(desktop.SetTimer(window, 1, 20));
    int pressed =
        desktop.MessageBox(window, "Unit not found", "Kelvadin test box", MB_OK | MB_ICONERROR);
    desktop.KillTimer(window, 1);
    EXPECT_EQ(pressed, IDOK);
    EXPECT_EQ(caption, "Kelvadin test box");
    EXPECT_EQ(text, "Unit not found");
}

}  // namespace
}  // namespace kelvadin::platform::win32

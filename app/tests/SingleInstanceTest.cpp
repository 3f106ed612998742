#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/RunningCopy.h"
#include "browser/HandOver.h"
#include "platform/Constants.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/RecordingDesktop.h"

namespace kelvadin::app {
namespace {

using namespace std::string_literals;

using platform::fake::FakeDesktop;
using platform::recording::LogEntry;

// A window of another copy of the program that keeps every hand-over block
// it receives, read while the send lasts. While busy it takes none: the
// send ends with 0, as one the system gave up on after its time.
class ReceivingWindow final : public platform::WindowProcedure {
  public:
    void HandleMessage(platform::WindowHandle, platform::Message& message) override {
        if (message.msg != platform::WM_COPYDATA)
            return;
        ++sendsSeen;
        if (busySends > 0) {
            --busySends;
            message.result = 0;
            return;
        }
        const auto& data = *reinterpret_cast<const platform::CopyData*>(message.lParam);
        tags.push_back(data.tag);
        blocks.emplace_back(static_cast<const char*>(data.data), data.size);
        message.result = 1;
    }
    std::vector<std::uintptr_t> tags;
    std::vector<std::string> blocks;
    int busySends = 0;
    int sendsSeen = 0;
};

class SingleInstanceTest : public ::testing::Test {
  protected:
    static constexpr std::uint32_t RunningCopyId = FakeDesktop::OtherProcessId;
    static constexpr std::uint32_t StrangerId = 7;

    // The windows of a program: its hidden application window and its
    // main window.
    RunningCopy AddProgram(std::uint32_t processId, ReceivingWindow& receiver,
                           const char* applicationClass = "TApplication",
                           const char* mainClass = "TForm1") {
        RunningCopy copy;
        copy.application = AddWindow(applicationClass, processId, nullptr);
        copy.mainWindow = AddWindow(mainClass, processId, &receiver);
        return copy;
    }
    platform::WindowHandle AddWindow(const char* className, std::uint32_t processId,
                                     platform::WindowProcedure* proc) {
        platform::CreateParams params;
        params.className = className;
        params.style = platform::WS_VISIBLE;
        platform::WindowHandle window = desktop.CreateWindow(params, proc);
        desktop.Window(window).processId = processId;
        return window;
    }
    // Another copy holds the mutex and has published its process id.
    void StartRunningCopy() {
        bool existed = false;
        desktop.CreateMutex(InstanceMutexName, existed);
        desktop.Publish(std::string(InstanceProcessIdName), RunningCopyId);
    }
    int RunLaterCopy(const char* commandLine) {
        desktop.SetCommandLine(commandLine);
        return RunProgram(recorder, [this] {
            ++firstCopyRuns;
            return 0;
        });
    }
    std::size_t Sleeps() const { return recorder.LogOf(LogEntry::Kind::Sleep).size(); }
    std::vector<LogEntry> Boxes() const { return recorder.LogOf(LogEntry::Kind::MessageBox); }

    FakeDesktop desktop;
    platform::recording::RecordingDesktop recorder{desktop};  // the program's desktop
    ReceivingWindow running;
    ReceivingWindow stranger;
    int firstCopyRuns = 0;
};

TEST_F(SingleInstanceTest, FirstCopyPublishesItselfRunsAndReleasesTheMutex) {
    desktop.SetCommandLine("kelvadin.exe A.PAS");
    int result = RunProgram(recorder, [this] {
        EXPECT_EQ(desktop.PublishedProcessId(InstanceProcessIdName), FakeDesktop::OwnProcessId);
        bool existed = false;
        desktop.CloseMutex(desktop.CreateMutex(InstanceMutexName, existed));
        EXPECT_TRUE(existed);  // a later copy would see us
        return 0;
    });
    EXPECT_EQ(result, 0);
    bool existed = true;
    desktop.CreateMutex(InstanceMutexName, existed);
    EXPECT_FALSE(existed);
}

// The running copy comes forward itself when it takes the block over: done
// from here, it would happen in the middle of a GoTo of that copy. Without
// parameters the block is empty, and the running copy only comes forward.
TEST_F(SingleInstanceTest, LaterCopyHandsItsBlockOverAndLeavesTheWindowsAlone) {
    struct Case {
        const char* commandLine;
        std::string block;
    };
    const Case cases[] = {
        {"kelvadin.exe C:\\U\\MAIN.PAS TForm1.FormCreate 120",
         "C:\\U\\MAIN.PAS\0TForm1.FormCreate\0"
         "120\0C:\\U\\MAIN.PAS\0"s},
        {"kelvadin.exe", ""},
    };
    RunningCopy copy = AddProgram(RunningCopyId, running);
    desktop.ShowWindow(copy.application, platform::SW_MINIMIZE);
    StartRunningCopy();
    for (const Case& c : cases) {
        running.blocks.clear();
        running.tags.clear();
        recorder.ClearLog();
        EXPECT_EQ(RunLaterCopy(c.commandLine), 0) << c.commandLine;
        EXPECT_EQ(firstCopyRuns, 0) << c.commandLine;
        EXPECT_TRUE(desktop.IsIconic(copy.application)) << c.commandLine;
        EXPECT_TRUE(recorder.LogOf(LogEntry::Kind::Activate).empty()) << c.commandLine;
        ASSERT_EQ(running.blocks.size(), 1u) << c.commandLine;
        EXPECT_EQ(running.tags[0], 0x0434u) << c.commandLine;
        EXPECT_EQ(running.blocks[0], c.block) << c.commandLine;
        const auto sends = recorder.LogOf(LogEntry::Kind::Send);
        ASSERT_EQ(sends.size(), 1u) << c.commandLine;
        EXPECT_EQ(sends[0].window, copy.mainWindow) << c.commandLine;
        const auto allowed = recorder.LogOf(LogEntry::Kind::AllowFront);
        ASSERT_EQ(allowed.size(), 1u) << c.commandLine;
        EXPECT_EQ(allowed[0].wParam, RunningCopyId) << c.commandLine;
    }
}

// Only the program in front may give the foreground away: the later copy,
// started by the IDE in front, passes that on before the running copy
// gets its text and brings itself forward.
TEST_F(SingleInstanceTest, LaterCopyLetsTheRunningCopyTakeTheForegroundBeforeItSends) {
    AddProgram(RunningCopyId, running);
    StartRunningCopy();
    recorder.ClearLog();
    RunLaterCopy("kelvadin.exe A.PAS tok 1");
    const auto& log = recorder.Log();
    auto allowed = std::find_if(log.begin(), log.end(), [](const LogEntry& e) {
        return e.kind == LogEntry::Kind::AllowFront;
    });
    auto send = std::find_if(log.begin(), log.end(), [](const LogEntry& e) {
        return e.kind == LogEntry::Kind::Send && e.msg == platform::WM_COPYDATA;
    });
    ASSERT_NE(allowed, log.end());
    EXPECT_EQ(allowed->wParam, RunningCopyId);
    EXPECT_LT(allowed - log.begin(), send - log.begin());
}

TEST_F(SingleInstanceTest, MissingParametersAreSentEmpty) {
    AddProgram(RunningCopyId, running);
    StartRunningCopy();
    RunLaterCopy("kelvadin.exe A.PAS");
    RunLaterCopy("kelvadin.exe B.PAS tok");
    ASSERT_EQ(running.blocks.size(), 2u);
    EXPECT_EQ(running.blocks[0], "A.PAS\0\0\0A.PAS\0"s);
    EXPECT_EQ(running.blocks[1], "B.PAS\0tok\0\0B.PAS\0"s);
}

TEST_F(SingleInstanceTest, NeverTouchesAnotherProgramsWindowsOfTheSameClasses) {
    // A stranger's windows come first in the window order and even spell
    // the classes the same way.
    AddProgram(RunningCopyId, running);
    RunningCopy other = AddProgram(StrangerId, stranger);
    desktop.ShowWindow(other.application, platform::SW_MINIMIZE);
    StartRunningCopy();
    RunLaterCopy("kelvadin.exe A.PAS t 1");
    EXPECT_TRUE(stranger.blocks.empty());
    EXPECT_TRUE(desktop.IsIconic(other.application));
    EXPECT_EQ(running.blocks.size(), 1u);
}

TEST_F(SingleInstanceTest, ComparesClassNamesWholeIgnoringCase) {
    AddProgram(RunningCopyId, stranger, "TApplicationX", "TForm10");
    RunningCopy copy = AddProgram(RunningCopyId, running, "tapplication", "TFORM1");
    RunningCopy found = FindRunningCopy(desktop, RunningCopyId);
    EXPECT_EQ(found.application, copy.application);
    EXPECT_EQ(found.mainWindow, copy.mainWindow);
    EXPECT_EQ(FindRunningCopy(desktop, 0).mainWindow, 0u);
}

TEST_F(SingleInstanceTest, WaitsForACopyThatIsStillStarting) {
    StartRunningCopy();
    int sleeps = 0;
    desktop.onSleep = [&](std::uint32_t) {
        if (++sleeps == 3)
            AddProgram(RunningCopyId, running);
    };
    EXPECT_EQ(RunLaterCopy("kelvadin.exe A.PAS t 5"), 0);
    EXPECT_EQ(Sleeps(), 3u);
    ASSERT_EQ(running.blocks.size(), 1u);
    EXPECT_EQ(running.blocks[0],
              "A.PAS\0t\0"
              "5\0A.PAS\0"s);
}

TEST_F(SingleInstanceTest, WaitsForTheProcessIdToBePublished) {
    bool existed = false;
    desktop.CreateMutex(InstanceMutexName, existed);
    AddProgram(RunningCopyId, running);
    int sleeps = 0;
    desktop.onSleep = [&](std::uint32_t) {
        if (++sleeps == 2)
            desktop.Publish(std::string(InstanceProcessIdName), RunningCopyId);
    };
    RunLaterCopy("kelvadin.exe A.PAS");
    EXPECT_EQ(running.blocks.size(), 1u);
}

// A later copy knows whether the running copy kept its block: it sends
// again while that copy is busy, and when the block went nowhere it ends
// with a code other than 0, after a box and a line on standard error.
TEST_F(SingleInstanceTest, ALaterCopyEndsWithZeroOnlyOnceTheRunningCopyKeptTheBlock) {
    struct Case {
        const char* name;
        int busySends;  // sends the running copy does not take
        int exitCode;
        int sends;
        const char* said;  // box and standard error; empty: nothing
    };
    const Case cases[] = {
        {"taken at once", 0, 0, 1, ""},
        {"busy once, then taken", 1, 0, 2, ""},
        {"busy for all but the last send", 3, 0, 4, ""},
        {"never taken", 1000, 1, 4,
         "Kelvadin is already running but did not take the unit over: A.PAS"},
    };
    AddProgram(RunningCopyId, running);
    StartRunningCopy();
    for (const Case& c : cases) {
        running.busySends = c.busySends;
        running.sendsSeen = 0;
        running.blocks.clear();
        desktop.standardError.clear();
        recorder.ClearLog();
        desktop.SetCommandLine("kelvadin.exe A.PAS tok 3");
        const int exitCode = RunProgram(
            recorder, [] { return 9; }, WaitBound{10, 50, 1000, 4});
        EXPECT_EQ(exitCode, c.exitCode) << c.name;
        EXPECT_EQ(running.sendsSeen, c.sends) << c.name;
        EXPECT_EQ(running.blocks.size(), c.exitCode == 0 ? 1u : 0u) << c.name;
        const std::string said = c.said;
        EXPECT_EQ(desktop.standardError, said.empty() ? "" : said + "\n") << c.name;
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), said.empty() ? 0u : 1u) << c.name;
        if (!said.empty()) {
            EXPECT_EQ(boxes[0].text, said) << c.name;
            EXPECT_EQ(boxes[0].caption, "Kelvadin") << c.name;
            EXPECT_EQ(boxes[0].wParam, platform::MB_OK | platform::MB_ICONERROR) << c.name;
        }
    }
}

TEST_F(SingleInstanceTest, GivesUpAfterTheBoundWithoutSendingAnythingAndSaysSo) {
    StartRunningCopy();
    AddProgram(StrangerId, stranger);
    desktop.SetCommandLine("kelvadin.exe");
    WaitBound bound{10, 5};
    EXPECT_EQ(RunProgram(
                  recorder, [] { return 0; }, bound),
              ExitNotTaken);
    EXPECT_EQ(Sleeps(), 5u);
    for (const LogEntry& e : recorder.LogOf(LogEntry::Kind::Sleep))
        EXPECT_EQ(e.wParam, 10u);
    EXPECT_TRUE(stranger.blocks.empty());
    EXPECT_EQ(desktop.standardError, "Kelvadin is already running but does not answer.\n");
    EXPECT_EQ(Boxes().size(), 1u);
}

// The running copy's windows are on another desktop: nothing of this copy
// reaches them, and it says so at once.
TEST_F(SingleInstanceTest, ACopyRunningOnAnotherDesktopIsNamedAndNothingIsSent) {
    AddProgram(RunningCopyId, running);
    bool existed = false;
    desktop.CreateMutex(InstanceMutexName, existed);
    desktop.Publish(std::string(InstanceProcessIdName), RunningCopyId, "Kelvadin");
    EXPECT_EQ(RunLaterCopy("kelvadin.exe A.PAS tok 3"), ExitOtherDesktop);
    EXPECT_EQ(firstCopyRuns, 0);
    EXPECT_EQ(running.sendsSeen, 0);
    EXPECT_EQ(Sleeps(), 0u);
    const std::string said =
        "Kelvadin is already running on another desktop; close it there or start it from that "
        "desktop.";
    EXPECT_EQ(desktop.standardError, said + "\n");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, said);
}

// While the running copy starts (its start-up box is open, say), only its
// application window exists: that window takes the block for the main
// window to come.
TEST_F(SingleInstanceTest, BeforeTheMainWindowExistsTheApplicationWindowTakesTheBlock) {
    ReceivingWindow application;
    AddWindow("TApplication", RunningCopyId, &application);
    StartRunningCopy();
    EXPECT_EQ(RunLaterCopy("kelvadin.exe B.PAS w 2"), 0);
    ASSERT_EQ(application.blocks.size(), 1u);
    EXPECT_EQ(application.blocks[0],
              "B.PAS\0w\0"
              "2\0B.PAS\0"s);
}

// The copy found had gone before it published itself (one that only said
// "No parameter." and let the mutex go): this copy runs as the first one.
TEST_F(SingleInstanceTest, RunsAsTheFirstCopyWhenTheOtherOneHasLetTheMutexGo) {
    bool existed = false;
    platform::MutexHandle other = desktop.CreateMutex(InstanceMutexName, existed);
    int sleeps = 0;
    desktop.onSleep = [&](std::uint32_t) {
        if (++sleeps == 2)
            desktop.CloseMutex(other);
    };
    EXPECT_EQ(RunLaterCopy("kelvadin.exe A.PAS"), 0);
    EXPECT_EQ(firstCopyRuns, 1);
    EXPECT_EQ(desktop.PublishedProcessId(InstanceProcessIdName), FakeDesktop::OwnProcessId);
    EXPECT_TRUE(Boxes().empty());
}

// Each parameter travels in its own field: a "/" in one stays in it, and a
// long path leaves the word and the row whole.
TEST_F(SingleInstanceTest, EveryParameterArrivesWhole) {
    AddProgram(RunningCopyId, running);
    StartRunningCopy();
    const std::string path(250, 'p');
    RunLaterCopy(("kelvadin.exe " + path + " token 12").c_str());
    RunLaterCopy("kelvadin.exe C:/units/Two.pas Foo/Bar 1");
    ASSERT_EQ(running.blocks.size(), 2u);
    EXPECT_EQ(running.blocks[0], path +
                                     "\0token\0"
                                     "12\0"s +
                                     path + '\0');
    EXPECT_EQ(running.blocks[1],
              "C:/units/Two.pas\0Foo/Bar\0"
              "1\0C:/units/Two.pas\0"s);
}

// It only shows "No parameter." and ends: a copy started meanwhile must be
// the first copy, not wait for that box to be closed.
TEST_F(SingleInstanceTest, AFirstCopyWithoutParametersGivesUpTheSingleInstance) {
    desktop.SetCommandLine("kelvadin.exe");
    RunProgram(desktop, [this] {
        ++firstCopyRuns;
        bool existed = true;
        desktop.CloseMutex(desktop.CreateMutex(InstanceMutexName, existed));
        EXPECT_FALSE(existed);
        EXPECT_EQ(desktop.PublishedProcessId(InstanceProcessIdName), 0u);
        return 0;
    });
    EXPECT_EQ(firstCopyRuns, 1);
}

}  // namespace
}  // namespace kelvadin::app

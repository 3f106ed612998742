// GoTo: the line chosen, the IDE window found, the keys posted, the program
// minimized; and what happens without an IDE window.

#include <algorithm>

#include "browser/tests/Form1Fixture.h"

namespace kelvadin::browser::testing {
namespace {

using platform::recording::LogEntry;

class Form1GoToTest : public Form1Test {
  protected:
    void SetUp() override { Start(WriteUnit("MAIN.PAS", MainUnit) + " tok 1"); }

    void Select(int row) {
        form->ListBox3->Handle();
        framework::testing::PickRow(*form->ListBox3, row);
    }
    void GoTo() {
        recorder.ClearLog();
        framework::testing::ClickButton(*form->ButGoTo);
    }
    // The keys pressed in window, modifiers left out.
    std::vector<std::uintptr_t> KeysTo(platform::WindowHandle window) const {
        std::vector<std::uintptr_t> keys;
        for (const LogEntry& e : recorder.LogOf(LogEntry::Kind::Post)) {
            bool down = e.msg == platform::WM_KEYDOWN || e.msg == platform::WM_SYSKEYDOWN;
            bool modifier = e.wParam == platform::VK_SHIFT || e.wParam == platform::VK_MENU ||
                            e.wParam == platform::VK_CONTROL;
            if (e.window == window && down && !modifier)
                keys.push_back(e.wParam);
        }
        return keys;
    }
    bool Minimized() { return desktop.IsIconic(application->Handle()); }
    std::size_t PostsToOthersThan(platform::WindowHandle window) const {
        std::size_t count = 0;
        for (const LogEntry& e : recorder.LogOf(LogEntry::Kind::Post))
            count += e.window != window ? 1 : 0;
        return count;
    }
};

using Keys = std::vector<std::uintptr_t>;

TEST_F(Form1GoToTest, TypesTheGoToLineKeysIntoTheIDEAndMinimizes) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder", 0, "IDE");
    Select(2);  // GetCount, lines 10 to 12, below the cursor row 1
    GoTo();
    EXPECT_EQ(KeysTo(ide), (Keys{'S', 'G', '1', '2', platform::VK_RETURN}));
    EXPECT_EQ(PostsToOthersThan(ide), 0u);
    EXPECT_EQ(desktop.GetActiveWindow(), ide);
    EXPECT_TRUE(Minimized());
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(Form1GoToTest, JumpsToTheRoutineShownInTheRowNeverAHiddenOne) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    framework::testing::TypeInto(*form->ComboBoObjects, "TFoo");
    form->CursorRow = 14;  // inside Create: its start line
    Select(0);
    GoTo();
    EXPECT_EQ(KeysTo(ide), (Keys{'S', 'G', '1', '3', platform::VK_RETURN}));
}

TEST_F(Form1GoToTest, WithoutASelectionSaysSoAndStaysUp) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    GoTo();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "No Selection.");
    EXPECT_TRUE(KeysTo(ide).empty());
    EXPECT_FALSE(Minimized());
}

TEST_F(Form1GoToTest, RestoresAMinimizedIDEAndTakesTheFirstOfTwo) {
    platform::WindowHandle second = desktop.AddWindow("TAppBuilder");
    platform::WindowHandle first = desktop.AddWindow("tappbuilder");  // now in front
    desktop.ShowWindow(first, platform::SW_MINIMIZE);
    Select(0);
    GoTo();
    EXPECT_FALSE(desktop.IsIconic(first));
    EXPECT_FALSE(KeysTo(first).empty());
    EXPECT_TRUE(KeysTo(second).empty());
}

TEST_F(Form1GoToTest, ComparesTheClassNameWhole) {
    desktop.AddWindow("TAppBuilderX");
    desktop.AddWindow("TAppBuild");
    Select(0);
    GoTo();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "The IDE window was not found.");
}

TEST_F(Form1GoToTest, WithoutAnIDEWindowPostsNothingAndStaysUp) {
    // One of our own windows with the IDE's class does not count either.
    platform::CreateParams params;
    params.className = "TAppBuilder";
    desktop.CreateWindow(params, nullptr);
    Select(1);
    GoTo();
    EXPECT_TRUE(recorder.LogOf(LogEntry::Kind::Post).empty());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "The IDE window was not found.");
    EXPECT_FALSE(Minimized());
    EXPECT_EQ(form->ListBox3->ItemIndex(), 1);
}

// The user clicks GoTo again and presses Enter in the Find edit while the
// keys go: none of it is handled meanwhile, and it is dropped afterwards,
// so no second GoTo types its keys over the first one's.
TEST_F(Form1GoToTest, ClicksAndKeysDuringAGoToAreNeitherHandledNorKept) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    Select(1);
    int processed = 0;
    desktop.SetPendingMessageProcessor([&] {
        ++processed;
        application->ProcessMessages();
    });
    int pumps = 0;
    const platform::WindowHandle button = form->ButGoTo->Handle();
    const platform::WindowHandle edit = form->EditToSearch->Handle();
    desktop.onPump = [&] {
        if (++pumps > 1)
            return;
        desktop.PostMessage(button, platform::WM_LBUTTONDOWN, 0, 0);
        desktop.PostMessage(button, platform::WM_LBUTTONUP, 0, 0);
        desktop.PostMessage(edit, platform::WM_KEYDOWN, platform::VK_RETURN, 1);
        desktop.PostMessage(edit, platform::WM_CHAR, 'x', 1);
    };
    GoTo();
    application->ProcessMessages();
    EXPECT_GT(pumps, 1);
    EXPECT_EQ(processed, 0) << "our messages were handled in the middle of the GoTo";
    EXPECT_EQ(KeysTo(ide), (Keys{'S', 'G', '9', platform::VK_RETURN}));
    EXPECT_EQ(desktop.PendingCount(), 0u);
    EXPECT_EQ(form->EditToSearch->Text().str(), "tok");
    EXPECT_TRUE(Minimized());
}

// A click on GoTo leaves the focus on the button; the next unit comes from
// the IDE with the user about to type a routine's name.
TEST_F(Form1GoToTest, AfterAGoToByAClickAHandOverGivesTheFindEditTheFocusAndComesForward) {
    desktop.AddWindow("TAppBuilder", 0, "IDE");
    form->Show();
    Select(1);
    form->ButGoTo->SetFocus();
    GoTo();
    ASSERT_TRUE(Minimized());

    HandOver({WriteUnit("OTHER.PAS", OtherUnit), "tok", "1"});
    application->ProcessMessages();

    EXPECT_FALSE(Minimized());
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), form->EditToSearch->Handle());
}

// A hand-over taken while the user presses GoTo leaves the focus on the
// button: moved away before the release, the click would be lost.
TEST_F(Form1GoToTest, AHandOverDuringAPressOnGoToLeavesTheButtonItsFocus) {
    form->Show();
    application->ProcessMessages();
    form->ButGoTo->SetFocus();
    desktop.KeyState()[platform::VK_LBUTTON] = 0x80;
    recorder.ClearLog();
    HandOver({WriteUnit("OTHER.PAS", OtherUnit), "tok", "1"});
    EXPECT_EQ(desktop.GetFocus(), form->ButGoTo->Handle());
    EXPECT_TRUE(recorder.LogOf(platform::recording::LogEntry::Kind::Focus).empty());
    desktop.KeyState()[platform::VK_LBUTTON] = 0;
}

// Disabled while the keys go, so that a click meant for GoTo is lost; as
// before afterwards.
TEST_F(Form1GoToTest, TheWindowTakesNoClickWhileTheKeysGo) {
    desktop.AddWindow("TAppBuilder");
    Select(1);
    std::vector<bool> enabled;
    const platform::WindowHandle window = form->Handle();
    desktop.onPump = [&] { enabled.push_back(desktop.IsWindowEnabled(window)); };
    GoTo();
    EXPECT_FALSE(enabled.empty());
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), true), 0);
    EXPECT_TRUE(desktop.IsWindowEnabled(window));
    EXPECT_FALSE(desktop.OwnMessagesHeld());
}

// The user goes on clicking for a while: the IDE comes forward only once
// that has stopped (the clicks land on our disabled window, not in the
// IDE's text), or, for a user who never rests, after the wait's bound.
TEST_F(Form1GoToTest, TheIDEComesForwardOnceTheUserHasRested) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    Select(1);
    for (int busySleeps : {5, 1000}) {
        int sleeps = 0;
        const platform::WindowHandle button = form->ButGoTo->Handle();
        desktop.onSleep = [&](std::uint32_t) {
            if (++sleeps <= busySleeps) {  // another click on GoTo
                desktop.PostMessage(button, platform::WM_LBUTTONDOWN, 0, 0);
                desktop.PostMessage(button, platform::WM_LBUTTONUP, 0, 0);
            }
        };
        application->Restore();
        GoTo();
        const auto& log = recorder.Log();
        auto firstActivation = std::find_if(log.begin(), log.end(), [&](const LogEntry& e) {
            return e.kind == LogEntry::Kind::Foreground && e.window == ide;
        });
        const auto sleepsBefore =
            std::count_if(log.begin(), firstActivation,
                          [](const LogEntry& e) { return e.kind == LogEntry::Kind::Sleep; });
        EXPECT_GT(sleepsBefore, std::min(busySleeps, 50)) << busySleeps << " busy sleeps";
        EXPECT_EQ(KeysTo(ide), (Keys{'S', 'G', '9', platform::VK_RETURN}))
            << busySleeps << " busy sleeps";
    }
}

// A later copy hands over while the keys go: the jump is finished, the
// program minimizes, and then the new unit is shown with the window up.
TEST_F(Form1GoToTest, AHandOverDuringAGoToWaitsForTheJump) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);
    form->Show();
    Select(1);
    std::string captionWhileGoing;
    int pumps = 0;
    desktop.onPump = [&] {
        if (++pumps == 2) {
            EXPECT_EQ(SendBlock(other + '\0' + "TBar.Paint" + '\0' + "3" + '\0'), 1);
            captionWhileGoing = form->Caption().str();
        }
    };
    GoTo();
    EXPECT_EQ(captionWhileGoing, "Kelvadin [MAIN.PAS]");
    EXPECT_EQ(KeysTo(ide), (Keys{'S', 'G', '9', platform::VK_RETURN}));
    EXPECT_TRUE(Minimized());
    application->ProcessMessages();
    EXPECT_EQ(form->Caption().str(), "Kelvadin [" + other + "]");
    EXPECT_EQ(form->EditToSearch->Text().str(), "Paint");
    EXPECT_FALSE(Minimized());
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
}

// The IDE takes the keys a while after they were posted (its go-to-line
// prompt opens and closes meanwhile): a hand-over that came during the GoTo
// brings the program forward only once the IDE has taken them all, or, when
// the IDE never gets round to them, after the wait's bound.
TEST_F(Form1GoToTest, AHandOverComesForwardOnlyOnceTheIDEHasTakenTheKeys) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);
    form->Show();
    for (int busySleeps : {5, 1000}) {
        application->Restore();
        Select(1);
        desktop.Window(ide).busy = true;
        int pumps = 0;
        desktop.onPump = [&] {
            if (++pumps == 2)
                SendBlock(other + '\0' + "TBar.Paint" + '\0' + "3" + '\0');
        };
        int sleepsAfterTheKeys = 0;
        desktop.onSleep = [&](std::uint32_t) {
            if (KeysTo(ide).size() == 4 && ++sleepsAfterTheKeys == busySleeps)
                desktop.Window(ide).busy = false;
        };
        GoTo();
        application->ProcessMessages();
        const auto& log = recorder.Log();
        auto lastKey = std::find_if(log.rbegin(), log.rend(), [&](const LogEntry& e) {
                           return e.kind == LogEntry::Kind::Post && e.window == ide;
                       }).base();
        auto forward = std::find_if(lastKey, log.end(), [&](const LogEntry& e) {
            return e.kind == LogEntry::Kind::Activate && e.window == form->Handle();
        });
        ASSERT_NE(forward, log.end())
            << busySleeps << " busy sleeps: the program never came forward";
        const auto sleepsBefore = std::count_if(
            lastKey, forward, [](const LogEntry& e) { return e.kind == LogEntry::Kind::Sleep; });
        EXPECT_GE(sleepsBefore, std::min(busySleeps, 50)) << busySleeps << " busy sleeps";
        EXPECT_LT(sleepsBefore, 1000) << "the wait has a bound";
        EXPECT_EQ(form->Caption().str(), "Kelvadin [" + other + "]");
        EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
        desktop.onPump = nullptr;
        desktop.onSleep = nullptr;
    }
}

// The IDE's window is disabled behind a box of its own: the keys would go
// into that box. Nothing is typed, a box says why, and the program stays up.
TEST_F(Form1GoToTest, AnIDEThatDoesNotTakeTheInputGetsNoKeys) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    desktop.EnableWindow(ide, false);
    Select(1);
    GoTo();
    EXPECT_TRUE(recorder.LogOf(LogEntry::Kind::Post).empty());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "The IDE window could not be brought forward.");
    EXPECT_EQ(MessageBoxes()[0].window, form->Handle());
    EXPECT_FALSE(Minimized());
    EXPECT_TRUE(desktop.IsWindowEnabled(form->Handle()));
    EXPECT_FALSE(recorder.LogOf(LogEntry::Kind::Sleep).empty()) << "it was given time";
}

TEST_F(Form1GoToTest, CancelMinimizesWithoutSending) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    Select(0);
    recorder.ClearLog();
    framework::testing::ClickButton(*form->ButCancel);
    EXPECT_TRUE(Minimized());
    EXPECT_TRUE(KeysTo(ide).empty());
}

TEST_F(Form1GoToTest, CloseEndsTheProgramAndAboutTellsWhatItIs) {
    recorder.ClearLog();
    form->About1->Click();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    // A plain box with one OK button: the program's name first, the build's
    // version last.
    const std::string text = MessageBoxes()[0].text;
    EXPECT_EQ(text.rfind("Kelvadin\r\n", 0), 0u);
    EXPECT_TRUE(text.ends_with(std::string("\r\nVersion ") + KELVADIN_VERSION)) << text;
    EXPECT_EQ(MessageBoxes()[0].wParam, platform::MB_OK);
    form->Close1->Click();
    EXPECT_TRUE(application->Terminated());
}

TEST_F(Form1GoToTest, TheCloseButtonEndsTheProgram) {
    framework::testing::ClickButton(*form->ButClose);
    EXPECT_TRUE(application->Terminated());
}

}  // namespace
}  // namespace kelvadin::browser::testing

// GoTo: the line chosen, the IDE window found, the keys posted, the program
// minimized; and what happens without an IDE window.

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

TEST_F(Form1GoToTest, AGoToInProgressIsNotStartedAgain) {
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    Select(1);
    // While the keys are posted the user presses Enter in our window.
    int pumps = 0;
    desktop.SetPendingMessageProcessor([&] {
        if (++pumps == 1)
            framework::testing::ClickButton(*form->ButGoTo);
        application->ProcessMessages();
    });
    GoTo();
    EXPECT_EQ(KeysTo(ide), (Keys{'S', 'G', '9', platform::VK_RETURN}));
    EXPECT_GT(pumps, 1);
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

    HandOver(WriteUnit("OTHER.PAS", OtherUnit) + "/tok/1");
    application->ProcessMessages();

    EXPECT_FALSE(Minimized());
    EXPECT_EQ(desktop.GetActiveWindow(), form->Handle());
    EXPECT_EQ(desktop.GetFocus(), form->EditToSearch->Handle());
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

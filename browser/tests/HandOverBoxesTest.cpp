// Hand-overs and the boxes of the main window: a hand-over waits while a box
// is open and the box comes forward; failed hand-overs share one box; a
// hand-over that comes before the main window exists is kept for it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/HandOverFailures.h"
#include "browser/tests/Form1Fixture.h"

namespace kelvadin::browser::testing {
namespace {

TEST(MergedFailureTextTest, CountsListsAndCutsTheFailures) {
    struct Case {
        const char* name;
        std::vector<HandOverFailure> failures;
        std::string text;
    };
    std::vector<HandOverFailure> many;
    for (int i = 1; i <= 12; ++i)
        many.push_back({"U" + std::to_string(i) + ".PAS", "File not found"});
    std::string manyText = "12 hand-overs could not be shown:\r\n";
    for (int i = 1; i <= 10; ++i)
        manyText += "\r\nU" + std::to_string(i) + ".PAS: File not found";
    manyText += "\r\n\r\nand 2 more.";
    const Case cases[] = {
        {"two",
         {{"A.PAS", "File not found"}, {"B.PAS", "File access denied"}},
         "2 hand-overs could not be shown:\r\n\r\nA.PAS: File not found\r\nB.PAS: File access "
         "denied"},
        {"a message on lines, a block without a unit, a message naming its unit",
         {{"", "Incorrect Parameters\r\nShould be:\r\n$SAVE $EDNAME $CURTOKEN $ROW"},
          {"C.PAS", "Cannot read C.PAS"}},
         "2 hand-overs could not be shown:\r\n\r\nIncorrect Parameters Should be: $SAVE $EDNAME "
         "$CURTOKEN $ROW\r\nCannot read C.PAS"},
        {"more than are listed", many, manyText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergedFailureText(c.failures), c.text) << c.name;
}

std::string Block(const std::string& unit) {
    return unit + '\0' + "Paint" + '\0' + "1" + '\0';
}

// Failed hand-overs kept at the same time give one box; a single failure
// keeps its own message; a good hand-over afterwards shows its unit.
TEST_F(Form1Test, FailedHandOversTakenTogetherShareOneBox) {
    struct Case {
        int failures;
        std::string said;  // the start of the one box's text
    };
    const Case cases[] = {
        {1, "File not found"},
        {30, "30 hand-overs could not be shown:\r\n\r\nMISSING1.PAS: File not found"},
    };
    Start(WriteUnit("MAIN.PAS", MainUnit));
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);
    for (const Case& c : cases) {
        errors.clear();
        for (int i = 1; i <= c.failures; ++i)
            ASSERT_EQ(SendBlock(Block("MISSING" + std::to_string(i) + ".PAS")), 1);
        application->ProcessMessages();
        ASSERT_EQ(errors.size(), 1u) << c.failures;
        EXPECT_EQ(errors[0].substr(0, c.said.size()), c.said) << c.failures;
        HandOver({other, "Paint", "1"});
        EXPECT_EQ(errors.size(), 1u) << c.failures;
        EXPECT_EQ(form->EditorFileName.str(), other) << c.failures;
        EXPECT_EQ(Rows().size(), 2u) << c.failures;
        HandOver({WriteUnit("MAIN.PAS", MainUnit), "", ""});
    }
}

// Those that fail while the box of a failure is open come in one box once
// it closes: never a second box over the first, nor one box each.
TEST_F(Form1Test, HandOversThatFailWhileTheBoxIsOpenComeInOneBoxAfterIt) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    int open = 0;
    int mostOpen = 0;
    application->OnException = [&](framework::TComponent*, const std::exception& error) {
        mostOpen = std::max(mostOpen, ++open);
        errors.push_back(error.what());
        if (errors.size() == 1) {
            for (int i = 2; i <= 30; ++i)
                SendBlock(Block("MISSING" + std::to_string(i) + ".PAS"));
            application->ProcessMessages();  // as the box's own loop does
        }
        --open;
    };
    HandOver({"MISSING1.PAS", "Paint", "1"});
    EXPECT_EQ(mostOpen, 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "File not found");
    EXPECT_EQ(errors[1].substr(0, 50), "29 hand-overs could not be shown:\r\n\r\nMISSING2.PAS:");
}

// A hand-over while a box of the window is open ("No Selection.") waits
// until the box closes; meanwhile the box comes forward, not the window it
// disables.
TEST_F(Form1Test, AHandOverDuringABoxWaitsForItAndBringsTheBoxForward) {
    Start(WriteUnit("MAIN.PAS", MainUnit));
    form->Show();
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);
    std::string unitDuringTheBox;
    platform::WindowHandle box = 0;
    platform::WindowHandle activeDuringTheBox = 0;
    bool enabledDuringTheBox = true;
    desktop.onMessageBox = [&](std::string_view text, std::string_view caption, std::uint32_t) {
        EXPECT_EQ(text, "No Selection.");
        EXPECT_EQ(caption, application->Title());
        box = desktop.GetLastActivePopup(form->Handle());
        desktop.SetActiveWindow(form->Handle());  // the user went elsewhere meanwhile
        SendBlock(Block(other));
        application->ProcessMessages();  // as the box's own loop does
        unitDuringTheBox = form->EditorFileName.str();
        activeDuringTheBox = desktop.GetActiveWindow();
        enabledDuringTheBox = desktop.IsWindowEnabled(form->Handle());
        return platform::IDOK;
    };
    form->ListBox3->SetItemIndex(-1);
    form->ButGoToClick(form->ButGoTo);
    EXPECT_NE(box, form->Handle());
    EXPECT_EQ(activeDuringTheBox, box);
    EXPECT_FALSE(enabledDuringTheBox);
    EXPECT_EQ(unitDuringTheBox, "MAIN.PAS");
    application->ProcessMessages();
    EXPECT_EQ(form->EditorFileName.str(), other);
    EXPECT_EQ(Rows().size(), 2u);
}

// The start-up box of a unit that cannot be read stands before the main
// window exists: the application window keeps a hand-over for it, and the
// window shows that unit once it is up.
TEST_F(Form1Test, AHandOverBeforeTheMainWindowExistsIsShownOnceItIs) {
    const std::string other = WriteUnit("OTHER.PAS", OtherUnit);
    std::intptr_t answer = -1;
    bool formHadAWindow = true;
    application->OnException = [&](framework::TComponent*, const std::exception& error) {
        errors.push_back(error.what());
        formHadAWindow = form != nullptr && form->HandleAllocated();
        const std::string bytes = Block(other);
        platform::CopyData data{0x0434, bytes.data(), static_cast<std::uint32_t>(bytes.size())};
        answer = desktop.SendCopyData(application->Handle(), 0, data, 1000);
        application->ProcessMessages();
    };
    Start(MissingUnit() + " Helper 1");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(formHadAWindow);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(form->EditorFileName.str(), MissingUnit());
    form->Show();
    application->ProcessMessages();
    EXPECT_EQ(form->EditorFileName.str(), other);
    EXPECT_EQ(form->Caption().str(), "Kelvadin [" + other + "]");
}

}  // namespace
}  // namespace kelvadin::browser::testing

/*
 * Drives a check group with three boxes through the in-memory desktop and checks what the user's
 * clicks and keys do to it. A click starts as a WM_COMMAND to the box's parent and ends in the
 * box's state, the group's ItemIndex and the group's OnClick, which the shared fixture counts in
 * groupClicks. Tests that need more from the handler replace OnClick and count for themselves.
 * Errors thrown in a handler are followed to the application, either to a recorded message box or
 * to OnException.
 */
#include "controls/GroupCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/CheckGroup.h"
#include "controls/tests/ControlsFixture.h"
#include "rtl/Exceptions.h"

namespace kelvadin::controls {
namespace {

using platform::WindowHandle;
using platform::recording::LogEntry;

// A group whose user may not change the boxes.
class TLockedGroup : public TCheckGroup {
  public:
    using TCheckGroup::TCheckGroup;
    // The answer is read from a plain field on each call, so one test can see the same group both
    // locked and unlocked.
    bool AllowItemChange() override { return allowed; }
    bool allowed = false;
};

// Both fixtures below share this setup and differ only in the group type, so box indexes run from
// 0 to 2 in either.
template <typename Group>
class ItemBoxTest : public testing::ControlsTest {
  protected:
    ItemBoxTest() {
        group = form->template Create<Group>();
        group->SetParent(form);
        for (const char* line : {"Procedures", "Functions", "Constructors"})
            group->Items().Add(line);
        // Attached after the lines are added, so groupClicks starts at 0 whatever the setup fires.
        group->OnClick = [this](framework::TComponent*) { ++groupClicks; };
    }
    TGroupCheck* Box(int i) const { return group->ItemBoxes().Get(i); }
    std::vector<std::string> MessageBoxTexts() const {
        std::vector<std::string> texts;
        for (const LogEntry& e : recorder.LogOf(LogEntry::Kind::MessageBox))
            texts.push_back(e.text);
        return texts;
    }

    Group* group = nullptr;
    int groupClicks = 0;
};

using GroupCheckTest = ItemBoxTest<TCheckGroup>;
using LockedGroupTest = ItemBoxTest<TLockedGroup>;

// SendMessage runs the second click to its end inside the first one's handler. Had it counted, the
// box would be back at cbUnchecked and groupClicks would be 2.
TEST_F(GroupCheckTest, AClickArrivingDuringTheClickDoesNothing) {
    TGroupCheck* box = Box(1);
    std::vector<bool> inClick;
    group->OnClick = [&](framework::TComponent*) {
        ++groupClicks;
        inClick.push_back(box->InClick());
        // Without this condition a nested click that did get through would click again without
        // end.
        if (groupClicks == 1)
            UserClick(*box);  // as if the handler let pending messages through
    };
    UserClick(*box);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(groupClicks, 1);
    EXPECT_EQ(inClick, std::vector<bool>{true});
    EXPECT_FALSE(box->InClick());
}

TEST_F(GroupCheckTest, AnErrorInTheGroupsHandlerIsShownAndLaterClicksWork) {
    bool fail = true;
    group->OnClick = [&](framework::TComponent*) {
        ++groupClicks;
        if (fail)
            throw rtl::Exception("Show options unavailable");
    };
    UserClick(*Box(2));
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"Show options unavailable"});
    EXPECT_EQ(Box(2)->State(), cbChecked);  // the state reached stays
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_FALSE(Box(2)->InClick());

    // The second click only gets through if the flag behind InClick was cleared while the
    // exception left the first one. It turns the box from checked back to unchecked.
    fail = false;
    UserClick(*Box(2));
    EXPECT_EQ(Box(2)->State(), cbUnchecked);
    EXPECT_EQ(groupClicks, 2);
    EXPECT_EQ(MessageBoxTexts().size(), 1u);
}

TEST_F(GroupCheckTest, AnErrorGoesToTheApplicationsReporting) {
    std::vector<std::pair<framework::TComponent*, std::string>> reported;
    // With OnException set, the application hands the error over and shows no box itself, which is
    // why MessageBoxTexts stays empty at the end.
    application->OnException = [&](framework::TComponent* sender, const std::exception& e) {
        reported.emplace_back(sender, e.what());
    };
    Box(0)->OnKeyDown = nullptr;
    group->OnClick = [](framework::TComponent*) {
        throw rtl::EConvertError("'x' is not a number");
    };
    UserClick(*Box(0));
    UserClick(*Box(0));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].first, Box(0));
    EXPECT_EQ(reported[1].second, "'x' is not a number");
    EXPECT_EQ(Box(0)->State(), cbUnchecked);  // toggled twice
    EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(GroupCheckTest, KeysGoToTheBoxThenToTheGroup) {
    std::vector<std::string> seen;
    // The key is passed by reference along the whole chain: the box gets 'x', writes 'y', and the
    // group sees 'y'.
    Box(1)->OnKeyPress = [&](framework::TComponent*, char& key) {
        seen.push_back(std::string("box ") + key);
        key = 'y';
    };
    group->OnKeyPress = [&](framework::TComponent* sender, char& key) {
        EXPECT_EQ(sender, group);
        seen.push_back(std::string("group ") + key);
    };
    Box(1)->OnKeyDown = [&](framework::TComponent*, std::uint16_t& key, framework::TShiftState) {
        seen.push_back("box down " + std::to_string(key));
    };
    group->OnKeyDown = [&](framework::TComponent*, std::uint16_t& key, framework::TShiftState) {
        seen.push_back("group down " + std::to_string(key));
    };
    // These messages go straight to the window, so the application's message loop and its CN_ step
    // take no part.
    WindowHandle window = Box(1)->Handle();
    desktop.SendMessage(window, platform::WM_CHAR, 'x', 0);
    desktop.SendMessage(window, platform::WM_KEYDOWN, platform::VK_DOWN, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"box x", "group y", "box down 40", "group down 40"}));
}

TEST_F(GroupCheckTest, OnlyTheArrangementPlacesTheBoxesWhenTheFormIsScaled) {
    group->SetBounds(0, 0, 191, 84);
    form->Show();
    platform::Rect before = Box(2)->BoundsRect();
    // Scaling one box by itself must leave its bounds alone; otherwise it would be scaled once
    // here and placed again by its group.
    Box(2)->ChangeScale(2, 1);
    EXPECT_EQ(Box(2)->BoundsRect(), before);

    // The group doubles to 382 x 168 and its font to a text height of 32:
    // one column of RowHeight (168 - 37) div 3 = 43 from TopMargin 34.
    form->ChangeScale(2, 1);
    // The remainder explains the 34: 131 - 3 * 43 = 2, half of it is 1, and 32 + 1 + 1 = 34. The
    // right edge is 8 + (382 - 10) = 380.
    ASSERT_EQ(group->Width(), 382);
    for (int i = 0; i < 3; ++i) {
        platform::Rect expected{8, 34 + 43 * i, 380, 34 + 43 * i + 43};
        EXPECT_EQ(Box(i)->BoundsRect(), expected) << i;
        // The window's bounds are compared as well, since the control's own record could be right
        // while its window was never moved.
        EXPECT_EQ(desktop.Window(Box(i)->Handle()).bounds, expected) << i;
    }
}

TEST_F(LockedGroupTest, TheUserCannotChangeTheBoxes) {
    UserClick(*Box(0));
    EXPECT_EQ(Box(0)->State(), cbUnchecked);
    EXPECT_EQ(groupClicks, 0);
    // The program still can.
    group->SetCheckedSet(0b011);
    EXPECT_EQ(group->GetCheckedSet(), 0b011u);
    EXPECT_EQ(groupClicks, 2);
    group->allowed = true;
    UserClick(*Box(0));
    EXPECT_EQ(Box(0)->State(), cbUnchecked);
    EXPECT_EQ(groupClicks, 3);
}

TEST_F(LockedGroupTest, SpaceAndBackspaceAreUsedUpWhenChangesAreNotAllowed) {
    TGroupCheck* box = Box(1);
    std::string groupSaw;
    group->OnKeyPress = [&](framework::TComponent*, char& key) { groupSaw += key; };
    struct Row {
        char typed;
        bool allowed;
        char after;
    };
    const Row rows[] = {{' ', false, '\0'},
                        {'\b', false, '\0'},
                        {'a', false, 'a'},
                        {' ', true, ' '},
                        {'\b', true, '\b'}};
    for (const Row& row : rows) {
        group->allowed = row.allowed;
        char key = row.typed;
        // Called directly rather than through WM_CHAR, so that the key's value after the call can
        // be read back.
        box->KeyPress(key);
        EXPECT_EQ(key, row.after) << int{row.typed} << " allowed " << row.allowed;
    }
    EXPECT_EQ(groupSaw, std::string(" \ba \b"));  // the group sees each before it is cleared
}

}  // namespace
}  // namespace kelvadin::controls

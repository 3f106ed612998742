/*
 * Checks the check box against a fake desktop: its starting values, its window, its clicks, its
 * writes and its accelerator key. The fixture records the State that OnClick saw, and the recorder
 * logs the messages sent, so a test can compare the state, the events and what the window was
 * told. Tests that count events or messages clear the records after the set-up, because setting a
 * state may itself fire a click and send a check.
 */
#include "controls/CheckBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tests/CheckBoxSequences.h"
#include "controls/tests/ControlsFixture.h"
#include "framework/Messages.h"

namespace kelvadin::controls {
namespace {

using platform::BM_SETCHECK;
using platform::WindowHandle;

// The box is made without a parent, so a test can look at it before it has a window and calls
// Place when it needs one.
class CheckBoxTest : public testing::ControlsTest {
  protected:
    CheckBoxTest() {
        box = form->Create<TCheckBox>();
        box->SetCaption("&Show");
        box->OnClick = [this](framework::TComponent* sender) {
            EXPECT_EQ(sender, box);
            clicks.push_back(box->State());
        };
    }
    // Puts the box on the form and makes its window.
    WindowHandle Place() {
        box->SetParent(form);
        return box->Handle();
    }

    TCheckBox* box = nullptr;
    std::vector<TCheckBoxState> clicks;  // the State each OnClick saw
};

TEST_F(CheckBoxTest, StartsAsAnUncheckedTabStop) {
    EXPECT_EQ(box->Width(), 97);
    EXPECT_EQ(box->Height(), 17);
    EXPECT_TRUE(box->TabStop());
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(box->Alignment(), taRightJustify);
    EXPECT_FALSE(box->AllowGrayed());
    EXPECT_EQ(box->ControlStyle(), framework::csSetCaption | framework::csDoubleClicks);
}

TEST_F(CheckBoxTest, WindowIsAThreeStateButtonWithTheCaptionOnItsSide) {
    WindowHandle window = Place();
    const platform::fake::FakeWindow& shown = desktop.Window(window);
    EXPECT_EQ(shown.baseClassName, "BUTTON");
    // The low four bits of a button's style hold its kind, so the mask drops the other flags
    // before the comparison.
    EXPECT_EQ(shown.style & 0x0F, platform::BS_3STATE);
    EXPECT_EQ(shown.style & platform::BS_LEFTTEXT, 0u);
    EXPECT_NE(shown.style & platform::WS_TABSTOP, 0u);
    EXPECT_EQ(shown.text, "&Show");
    EXPECT_EQ(shown.bounds, (platform::Rect{0, 0, 97, 17}));

    box->SetAlignment(taLeftJustify);
    // The mask now lets the BS_LEFTTEXT bit, 0x20, through as well. Handle is asked for again
    // because the new alignment made a new window.
    EXPECT_EQ(desktop.Window(box->Handle()).style & 0x2F,
              platform::BS_3STATE | platform::BS_LEFTTEXT);
}

// Each row: the clicks a user makes and what the box goes through.
TEST_F(CheckBoxTest, UserClicksFollowTheCycle) {
    WindowHandle window = Place();
    for (const ClickCycle& row : ClickCycles()) {
        box->SetAllowGrayed(row.allowGrayed);
        box->SetState(row.start);
        clicks.clear();
        recorder.ClearLog();
        std::vector<std::uintptr_t> shown;
        for (TCheckBoxState expected : row.states) {
            UserClick(*box);
            EXPECT_EQ(box->State(), expected);
            shown.push_back(expected);
        }
        EXPECT_EQ(clicks, row.states) << "allowGrayed " << row.allowGrayed;
        // The handle was taken once before the rows, so this also fails if a change of AllowGrayed
        // or State makes a new window. In the second row the values sent begin with 2 and 1, for
        // grayed and checked.
        EXPECT_EQ(ChecksSentTo(window), shown) << "allowGrayed " << row.allowGrayed;
    }
}

TEST_F(CheckBoxTest, OnlyTheClickedNotificationToggles) {
    Place();
    recorder.ClearLog();
    for (std::uint32_t code : {platform::BN_DOUBLECLICKED, 1u, 6u})
        Notify(*box, static_cast<std::uint16_t>(code));
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(CheckMessageCount(), 0u);
}

TEST_F(CheckBoxTest, WritesSendOneCheckAndOneClickPerChange) {
    WindowHandle window = Place();
    for (const StateWrite& row : StateWrites()) {
        box->SetState(row.before);
        clicks.clear();
        recorder.ClearLog();
        // A grayed box already reads as not checked, yet writing Checked as false to it is
        // expected to count as a change: what matters is the State, not the value Checked had.
        row.write(*box);
        EXPECT_EQ(box->State(), row.after) << row.what;
        if (row.changes) {
            EXPECT_EQ(clicks, std::vector<TCheckBoxState>{row.after}) << row.what;
            EXPECT_EQ(ChecksSentTo(window), std::vector<std::uintptr_t>{row.after}) << row.what;
        } else {
            EXPECT_TRUE(clicks.empty()) << row.what;
            EXPECT_EQ(CheckMessageCount(), 0u) << row.what;
        }
    }
}

TEST_F(CheckBoxTest, GrayedReadsAsNotChecked) {
    box->SetState(cbGrayed);
    EXPECT_FALSE(box->Checked());
    box->SetState(cbChecked);
    EXPECT_TRUE(box->Checked());
}

TEST_F(CheckBoxTest, WithoutAWindowTheStateIsShownOnceTheWindowIsMade) {
    box->SetState(cbGrayed);
    EXPECT_EQ(clicks, std::vector<TCheckBoxState>{cbGrayed});
    EXPECT_EQ(CheckMessageCount(), 0u);
    // The state written earlier is sent when the window is made, as one check with the value 2.
    WindowHandle window = Place();
    EXPECT_EQ(ChecksSentTo(window), std::vector<std::uintptr_t>{2});
    EXPECT_EQ(clicks.size(), 1u);  // showing it is no change
}

TEST_F(CheckBoxTest, AlignmentChangeRecreatesTheWindowShowingTheSameState) {
    WindowHandle first = Place();
    box->SetState(cbChecked);
    recorder.ClearLog();
    // This is the alignment the box started with, so the window must stay.
    box->SetAlignment(taRightJustify);
    EXPECT_EQ(box->Handle(), first);
    EXPECT_TRUE(desktop.Exists(first));

    box->SetAlignment(taLeftJustify);
    WindowHandle second = box->Handle();
    EXPECT_NE(second, first);
    EXPECT_FALSE(desktop.Exists(first));
    // The log was cleared after the state was set, so this one check comes from the new window
    // being given the kept state.
    EXPECT_EQ(ChecksSentTo(second), std::vector<std::uintptr_t>{1});
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(clicks.size(), 1u);  // only the write above
}

TEST_F(CheckBoxTest, ThreeDLookChangeRecreatesTheWindow) {
    WindowHandle first = Place();
    box->SetState(cbGrayed);
    recorder.ClearLog();
    box->SetCtl3D(false);
    WindowHandle second = box->Handle();
    EXPECT_NE(second, first);
    EXPECT_EQ(ChecksSentTo(second), std::vector<std::uintptr_t>{2});
}

TEST_F(CheckBoxTest, OnClickSeesTheWindowShowingTheNewState) {
    WindowHandle window = Place();
    std::vector<std::size_t> checksSeen;
    box->OnClick = [&](framework::TComponent*) {
        checksSeen.push_back(ChecksSentTo(window).size());
        // A handler may write State again; that write runs the rule anew.
        if (box->State() == cbChecked)
            box->SetState(cbGrayed);
    };
    recorder.ClearLog();
    UserClick(*box);
    EXPECT_EQ(box->State(), cbGrayed);
    // The click checks the box and the handler runs with one check sent; its own write to grayed
    // sends the second and runs the handler again, which then sees two. That inner run finds the
    // box grayed and writes nothing, which ends the nesting.
    EXPECT_EQ(checksSeen, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(ChecksSentTo(window), (std::vector<std::uintptr_t>{1, 2}));
}

TEST_F(CheckBoxTest, AcceleratorTogglesAFocusableBox) {
    struct Row {
        const char* caption;
        char typed;
        bool enabled;
        bool toggles;
    };
    const Row rows[] = {
        {"&Show", 's', true, true},  {"&Show", 'S', true, true},
        {"Sh&ow", 'o', true, true},  {"&Show", 'h', true, false},
        {"Show&", 'w', true, false}, {"Show&", '&', true, false},
        {"Show", 's', true, false},  {"&Show", 's', false, false},
        {"A&&b&c", '&', true, true},  // the first "&" names the character after it
    };
    Place();
    form->Show();
    for (const Row& row : rows) {
        box->SetState(cbUnchecked);
        box->SetCaption(row.caption);
        box->SetEnabled(row.enabled);
        clicks.clear();
        // The cast keeps a character above 127 from becoming a negative parameter.
        std::intptr_t used =
            box->Perform(framework::CM_DIALOGCHAR, static_cast<unsigned char>(row.typed));
        EXPECT_EQ(used, row.toggles ? 1 : 0) << row.caption << " " << row.typed;
        EXPECT_EQ(box->State(), row.toggles ? cbChecked : cbUnchecked)
            << row.caption << " " << row.typed;
        // Focus is checked only for rows that toggle: an earlier row may have left it on the box,
        // so its presence says nothing in the others.
        if (row.toggles) {
            EXPECT_TRUE(box->Focused()) << row.caption;
        }
    }
}

TEST_F(CheckBoxTest, AcceleratorReachesTheBoxThroughItsForm) {
    Place();
    form->Show();
    EXPECT_EQ(form->Perform(framework::CM_DIALOGCHAR, 'S'), 1);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(clicks.size(), 1u);
}

// The letter matches the fixture's caption and the box is enabled, so only the missing form makes
// the answer 0.
TEST_F(CheckBoxTest, AcceleratorOnABoxOffAFormIsPassedOn) {
    // Not on a form, so it cannot take the focus.
    EXPECT_EQ(box->Perform(framework::CM_DIALOGCHAR, 's'), 0);
    EXPECT_EQ(box->State(), cbUnchecked);
}

}  // namespace
}  // namespace kelvadin::controls

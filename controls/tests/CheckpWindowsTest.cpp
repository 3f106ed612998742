// The check box and the check group on real windows: the system button must
// show what the object holds, and a real click must come back through the
// framework as one toggle and one event.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/CheckGroup.h"
#include "controls/CheckpClasses.h"
#include "controls/GroupRules.h"
#include "controls/tests/CheckBoxSequences.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Reader.h"
#include "framework/testing/UserActions.h"
#include "platform/Constants.h"
#include "platform/recording/RecordingDesktop.h"
#include "platform/win32/Win32Desktop.h"
#include "rtl/Exceptions.h"

namespace kelvadin::controls {
namespace {

using platform::BM_CLICK;
using platform::BM_GETCHECK;
using platform::Rect;
using platform::WindowHandle;

const char* const ShowLines[] = {"Procedures",  "Functions",  "Constructors", "Destructors",
                                 "Object Name", "Block Type", "Block Name",   "Start Line"};

// Puts the real desktop in place before the application is made, because the form and its controls
// work through the current desktop. The form is created here but not shown, so a test can set up
// its controls before there are visible windows and then call ShowForm.
class CheckpWindowsTest : public ::testing::Test {
  protected:
    CheckpWindowsTest() {
        platform::SetCurrentDesktop(&desktop);
        application = std::make_unique<framework::TApplication>();
        form = application->CreateForm<framework::TForm>();
        form->SetBounds(40, 40, 480, 320);
        form->SetCaption("Checkp");
    }
    ~CheckpWindowsTest() override {
        // The application goes first, so its windows are closed while the desktop is still
        // current. Messages left over from that are handled before the desktop is taken away.
        application.reset();
        desktop.ProcessPendingMessages();
        platform::SetCurrentDesktop(nullptr);
    }
    void ShowForm() {
        form->Show();
        // Keyboard input goes to the foreground window, so the form is brought there before the
        // messages are processed.
        desktop.SetForegroundWindow(form->Handle());
        framework::testing::ProcessMessages();
    }
    // What the system button shows.
    std::intptr_t Shown(framework::TWinControl& box) {
        // The system's answers for unchecked, checked and indeterminate are 0, 1 and 2, the same
        // numbers as cbUnchecked, cbChecked and cbGrayed, so tests compare them directly.
        return desktop.SendMessage(box.Handle(), BM_GETCHECK, 0, 0);
    }
    void SystemClick(framework::TWinControl& box) {
        // BM_CLICK makes the button act as if pressed and released, and the button then notifies
        // its parent. The framework must turn that notification into the toggle, which is the path
        // these tests are about. Messages posted on the way are processed before the caller looks
        // at the result.
        desktop.SendMessage(box.Handle(), BM_CLICK, 0, 0);
        framework::testing::ProcessMessages();
    }
    // Builds the group through its setters, with the same bounds, columns and lines as the layout
    // text further down. Lines are added after the parent and the bounds are set.
    TCheckGroup* MakeShowGroup() {
        auto* group = form->Create<TCheckGroup>();
        group->SetParent(form);
        group->SetCaption("Show:");
        group->SetBounds(282, 5, 191, 84);
        group->SetColumns(2);
        for (const char* line : ShowLines)
            group->Items().Add(line);
        return group;
    }

    platform::win32::Win32Desktop desktop;
    std::unique_ptr<framework::TApplication> application;
    framework::TForm* form = nullptr;
};

TEST_F(CheckpWindowsTest, TheSystemButtonShowsEveryState) {
    auto* box = form->Create<TCheckBox>();
    box->SetCaption("&Sorted");
    box->SetState(cbGrayed);  // before there is a window
    box->SetParent(form);
    ShowForm();
    EXPECT_EQ(Shown(*box), cbGrayed);
    // Starts from cbGrayed, so each entry differs from the one before it and each write has to
    // reach the button.
    for (TCheckBoxState state : {cbChecked, cbUnchecked, cbGrayed, cbChecked}) {
        box->SetState(state);
        EXPECT_EQ(Shown(*box), state);
    }
    box->SetChecked(false);
    EXPECT_EQ(Shown(*box), cbUnchecked);

    box->SetState(cbGrayed);
    WindowHandle first = box->Handle();
    // The text side is a window style, and changing it replaces the window: the handle differs and
    // the old one is gone. The new button starts out unchecked, so the grayed state has to be sent
    // to it again. SetCtl3D below is held to the same rule.
    box->SetAlignment(taLeftJustify);
    WindowHandle second = box->Handle();
    EXPECT_NE(second, first);
    EXPECT_FALSE(desktop.IsWindow(first));
    EXPECT_NE(desktop.GetStyle(second) & platform::BS_LEFTTEXT, 0u);
    EXPECT_EQ(Shown(*box), cbGrayed);

    box->SetCtl3D(false);
    EXPECT_NE(box->Handle(), second);
    EXPECT_EQ(Shown(*box), cbGrayed);
    box->SetState(cbChecked);
    EXPECT_EQ(Shown(*box), cbChecked);
}

TEST_F(CheckpWindowsTest, RealClicksGoThroughTheCycle) {
    auto* box = form->Create<TCheckBox>();
    box->SetCaption("Grayed too");
    box->SetAllowGrayed(true);
    box->SetBounds(10, 10, 120, 20);
    box->SetParent(form);
    int clicks = 0;
    box->OnClick = [&](framework::TComponent*) { ++clicks; };
    ShowForm();
    // The box starts unchecked, so with AllowGrayed the first click gives cbGrayed and the fourth
    // is grayed again. The mouse click after the loop therefore ends on cbChecked as the fifth
    // event.
    const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
    for (TCheckBoxState expected : cycle) {
        SystemClick(*box);
        EXPECT_EQ(box->State(), expected);
        EXPECT_EQ(Shown(*box), expected);
    }
    EXPECT_EQ(clicks, 4);

    // A press and release of the mouse button over the box.
    framework::testing::ClickAt(*box, {20, 10});
    framework::testing::ProcessMessages();
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(Shown(*box), cbChecked);
    EXPECT_EQ(clicks, 5);
}

TEST_F(CheckpWindowsTest, AClickOnAnItemBoxFiresTheGroupOnce) {
    TCheckGroup* group = MakeShowGroup();
    std::vector<int> clickIndexes;
    // Records the index as the handler sees it, which shows that ItemIndex is already updated when
    // the group's event fires.
    group->OnClick = [&](framework::TComponent*) { clickIndexes.push_back(group->ItemIndex()); };
    ShowForm();
    TGroupCheck* box = group->ItemBoxes().Get(3);
    SystemClick(*box);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(Shown(*box), cbChecked);
    EXPECT_EQ(clickIndexes, std::vector<int>{3});
    EXPECT_EQ(group->GetCheckedSet(), 0b1000u);

    // The keyboard: space on the focused box is the system button's click.
    box->SetFocus();
    framework::testing::ProcessMessages();
    ASSERT_TRUE(box->Focused());
    framework::testing::PressKey(platform::VK_SPACE, 0, ' ');
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_EQ(Shown(*box), cbUnchecked);
    // The space key unchecked box 3, yet the index is 3 again: it names the box clicked last,
    // whether that box is now checked or not.
    EXPECT_EQ(clickIndexes, (std::vector<int>{3, 3}));

    // 0xFF has the lowest eight bits set, one for each line, so each system button must now show a
    // check.
    group->SetCheckedSet(0xFF);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Shown(*group->ItemBoxes().Get(i)), cbChecked) << i;
}

// The main window's "Show:" group as its layout stores it.
constexpr const char* ShowGroupLayout =
    "object Form1: TForm\n"
    "  object CheckGroup1: TCheckGroup\n"
    "    Left = 282\n"
    "    Top = 5\n"
    "    Width = 191\n"
    "    Height = 84\n"
    "    Caption = 'Show:'\n"
    "    Columns = 2\n"
    "    Items.Strings = (\n"
    "      'Procedures' 'Functions' 'Constructors' 'Destructors'\n"
    "      'Object Name' 'Block Type' 'Block Name' 'Start Line')\n"
    "  end\n"
    "end\n";

// What the screen tells about the group's font and the captions.
struct ScreenMeasures {
    int textHeight = 0;
    std::vector<int> captionWidths;
    std::vector<int> captionHeights;  // DrawText's, for a caption too wide
};

// Takes the numbers the group's arrangement depends on from the screen itself, since fonts differ
// between machines. The group's font is selected just for the text height. The previous font is
// back in the context when the captions are measured, so their widths and heights are in that one.
ScreenMeasures Measure(platform::Desktop& desktop, framework::TFont& font) {
    ScreenMeasures m;
    platform::DeviceContext dc = desktop.GetDC(0);
    platform::GdiObject previous = desktop.SelectObject(dc, font.Handle());
    platform::TextMetrics metrics;
    desktop.GetTextMetrics(dc, metrics);
    desktop.SelectObject(dc, previous);
    m.textHeight = metrics.height;
    for (const char* line : ShowLines) {
        m.captionWidths.push_back(CaptionWidth(dc, line));
        // With DT_CALCRECT nothing is drawn; DrawText grows the empty rectangle to fit the text,
        // and its height is the result.
        Rect rect{0, 0, 0, 0};
        desktop.DrawText(dc, line, rect, platform::DT_CALCRECT | platform::DT_EXPANDTABS);
        m.captionHeights.push_back(rect.Height());
    }
    desktop.ReleaseDC(0, dc);
    return m;
}

// Works out where box i belongs, using the same rule functions as the controls. The caption's own
// height is passed on only if the caption is too wide for the width the box has before the
// arrangement, so presentWidth must be that earlier width, not the new one. The result is turned
// from left, top, width and height into edges.
Rect PlacedAt(const ArrangeMetrics& layout, const ScreenMeasures& m, int i, int presentWidth) {
    std::optional<int> own;
    if (CaptionNeedsOwnHeight(presentWidth, m.captionWidths[i]))
        own = m.captionHeights[i];
    BoxBounds b = PlaceBox(layout, i, own);
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

TEST_F(CheckpWindowsTest, TheMainWindowsGroupPlacesItsBoxes) {
    RegisterCheckpClasses();
    framework::ReadComponentText(*form, ShowGroupLayout);
    auto* group = dynamic_cast<TCheckGroup*>(form->FindComponent("CheckGroup1"));
    ASSERT_NE(group, nullptr);
    ScreenMeasures m = Measure(desktop, group->Font());
    // Width, height, columns, lines and text height, in that order; the first four repeat the
    // numbers in the layout text.
    auto layout = ComputeArrangeMetrics(191, 84, 2, 8, m.textHeight);
    ASSERT_TRUE(layout);

    // Read from its layout, the group arranged boxes that were never placed
    // (97 wide) in the real text height.
    bool allPass = true;
    for (int i = 0; i < 8; ++i) {
        allPass = allPass && !CaptionNeedsOwnHeight(97, m.captionWidths[i]);
        EXPECT_EQ(group->ItemBoxes().Get(i)->BoundsRect(), PlacedAt(*layout, m, i, 97)) << i;
    }
    // PlacedAt shares its rules with the code under test, so fixed positions are checked as well.
    // They hold for a text height of 16 and captions that fit. For example, box 5 has left 98 and
    // top 18 + 15 * 1 = 33, so it ends at 188, 48. On any other screen the test fails openly
    // instead of passing without this check.
    if (m.textHeight == 16 && allPass) {
        for (int i = 0; i < 8; ++i) {
            int left = i < 4 ? 8 : 98;
            int top = 18 + 15 * (i % 4);
            EXPECT_EQ(group->ItemBoxes().Get(i)->BoundsRect(),
                      (Rect{left, top, left + 90, top + 15}))
                << i;
        }
    } else {
        ADD_FAILURE() << "no 16-pixel text height here (" << m.textHeight
                      << ") or a caption wider than 87: the listed positions were not checked";
    }

    // Making the windows sizes the group once more, which arranges the boxes
    // again, now from their width of the first arrangement.
    ShowForm();
    // GetWindowRect answers in screen coordinates, while the expected bounds are relative to the
    // group, so the group's client origin is subtracted from each edge.
    platform::Point origin = desktop.ClientToScreen(group->Handle(), {0, 0});
    for (int i = 0; i < 8; ++i) {
        TGroupCheck* box = group->ItemBoxes().Get(i);
        Rect screen = desktop.GetWindowRect(box->Handle());
        Rect inGroup{screen.left - origin.x, screen.top - origin.y, screen.right - origin.x,
                     screen.bottom - origin.y};
        // The boxes now have the column width instead of 97, so a caption that fitted the first
        // time may need its own height in this second arrangement.
        Rect expected = PlacedAt(*layout, m, i, layout->columnWidth);
        EXPECT_EQ(inGroup, expected)
            << "box " << i << " \"" << ShowLines[i] << "\" " << m.captionWidths[i] << " wide";
        EXPECT_EQ(box->BoundsRect(), expected) << i;
        EXPECT_TRUE(desktop.IsWindowVisible(box->Handle())) << i;
    }
}

TEST_F(CheckpWindowsTest, AnErrorInTheGroupsHandlerIsReportedAndLaterClicksWork) {
    TCheckGroup* group = MakeShowGroup();
    std::vector<std::string> reported;
    application->OnException = [&](framework::TComponent*, const std::exception& e) {
        reported.push_back(e.what());
    };
    int clicks = 0;
    group->OnClick = [&](framework::TComponent*) {
        // Throws on the first click only, so the second one shows whether the box and the group
        // still work after the error.
        if (++clicks == 1)
            throw rtl::Exception("Cannot fill the list");
    };
    ShowForm();
    TGroupCheck* box = group->ItemBoxes().Get(0);
    SystemClick(*box);
    EXPECT_EQ(reported, std::vector<std::string>{"Cannot fill the list"});
    // The check was shown before the handler threw, and the error does not take it back. InClick
    // must be down again too, although the click was left by an exception.
    EXPECT_EQ(Shown(*box), cbChecked);
    EXPECT_FALSE(box->InClick());
    SystemClick(*box);
    EXPECT_EQ(Shown(*box), cbUnchecked);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reported.size(), 1u);
}

// The check box's tables on real windows, with the program's calls recorded:
// the same BM_SETCHECK sends as on the fake desktop.
class CheckBoxSequencesWindowsTest : public CheckpWindowsTest {
  protected:
    CheckBoxSequencesWindowsTest() {
        // From here on the program's calls go through the recorder, which passes them to the real
        // desktop. Shown and SystemClick use the desktop member directly, so the test's own
        // messages stay out of the log.
        platform::SetCurrentDesktop(&recorder);
        box = form->Create<TCheckBox>();
        box->SetCaption("&Show");
        box->SetBounds(10, 10, 120, 20);
        box->SetParent(form);
        box->OnClick = [this](framework::TComponent*) { clicks.push_back(box->State()); };
        ShowForm();
    }
    // The recorder is a member of this class and is gone before the base destructor frees the
    // application, so the real desktop has to be current again by then.
    ~CheckBoxSequencesWindowsTest() override { platform::SetCurrentDesktop(&desktop); }

    std::vector<std::uintptr_t> ChecksSent() const {
        std::vector<std::uintptr_t> checks;
        for (const auto& e : recorder.LogOf(platform::recording::LogEntry::Kind::Send)) {
            // Compares with the handle the box has now, so checks sent to a window it had earlier
            // would not be counted.
            if (e.window == box->Handle() && e.msg == platform::BM_SETCHECK)
                checks.push_back(e.wParam);
        }
        return checks;
    }

    platform::recording::RecordingDesktop recorder{desktop};
    TCheckBox* box = nullptr;
    std::vector<TCheckBoxState> clicks;
};

TEST_F(CheckBoxSequencesWindowsTest, UserClicksFollowTheCycle) {
    for (const ClickCycle& row : ClickCycles()) {
        SCOPED_TRACE(row.allowGrayed);
        box->SetAllowGrayed(row.allowGrayed);
        box->SetState(row.start);
        // Setting the start state can itself send a check and fire a click, so both records are
        // emptied after it and hold just what the user clicks cause.
        clicks.clear();
        recorder.ClearLog();
        std::vector<std::uintptr_t> shown;
        for (TCheckBoxState expected : row.states) {
            SystemClick(*box);
            EXPECT_EQ(box->State(), expected);
            EXPECT_EQ(Shown(*box), expected);
            shown.push_back(expected);
        }
        EXPECT_EQ(clicks, row.states);
        // One BM_SETCHECK per click, carrying the new state, in the order of the clicks.
        EXPECT_EQ(ChecksSent(), shown);
    }
}

TEST_F(CheckBoxSequencesWindowsTest, WritesSendOneCheckAndOneClickPerChange) {
    for (const StateWrite& row : StateWrites()) {
        SCOPED_TRACE(row.what);
        box->SetState(row.before);
        clicks.clear();
        recorder.ClearLog();
        // Each row brings its own way of writing the state. A row that changes nothing must leave
        // both records empty; one that does must leave exactly one entry in each, holding the
        // final state.
        row.write(*box);
        EXPECT_EQ(box->State(), row.after);
        EXPECT_EQ(Shown(*box), row.after);
        const std::vector<std::uintptr_t> none;
        EXPECT_EQ(clicks, row.changes ? std::vector<TCheckBoxState>{row.after}
                                      : std::vector<TCheckBoxState>{});
        EXPECT_EQ(ChecksSent(), row.changes ? std::vector<std::uintptr_t>{row.after} : none);
    }
}

}  // namespace
}  // namespace kelvadin::controls

namespace kelvadin::controls {
namespace {

// The colour the screen shows near a control's right edge, right of its text.
platform::Color GroundOf(platform::Desktop& desktop, framework::TWinControl& control) {
    // Reads from the screen, not from the control, so the window must be visible, uncovered and
    // already painted. The point is 3 pixels in from the right edge at half the height.
    const platform::Rect rect = desktop.GetWindowRect(control.Handle());
    return desktop.GetPixel(0, rect.right - 3, (rect.top + rect.bottom) / 2);
}

TEST_F(CheckpWindowsTest, BoxesPaintTheirGroundInTheirColourOrTheirGroups) {
    TCheckGroup* group = MakeShowGroup();
    group->SetColor(framework::clTeal);
    // Captions that end well left of the boxes' right edges.
    for (int i = 0; i < group->Items().Count(); ++i)
        group->Items().Put(i, std::string(1, ShowLines[i][0]));
    // This box sits directly on the form and has a colour of its own, while the item boxes were
    // given none and must show the group's.
    auto* box = form->Create<TCheckBox>();
    box->SetParent(form);
    box->SetBounds(8, 8, 150, 20);
    box->SetCaption("Own");
    box->SetColor(framework::clMaroon);
    ShowForm();
    const platform::Color teal = platform::Rgb(0, 128, 128);
    const platform::Color maroon = platform::Rgb(128, 0, 0);
    for (int i = 0; i < group->ItemBoxes().Count(); ++i)
        EXPECT_EQ(GroundOf(desktop, *group->ItemBoxes().Get(i)), teal) << i;
    EXPECT_EQ(GroundOf(desktop, *box), maroon);

    box->SetParentColor(true);  // the form's
    framework::testing::ProcessMessages();
    // Painting may still be pending after the colour change, so it is forced before the pixel is
    // read. The form's colour can be a system colour, which ColorToRGB turns into the value seen
    // on the screen.
    desktop.UpdateWindow(box->Handle());
    EXPECT_EQ(GroundOf(desktop, *box), framework::ColorToRGB(form->Color()));
}

}  // namespace
}  // namespace kelvadin::controls

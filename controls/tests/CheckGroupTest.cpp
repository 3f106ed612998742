/*
 * Runs the check group on fake desktops and checks how its lines, boxes, ItemIndex and checked set
 * move together and where the boxes end up. CheckGroupTest drives the group through its lines,
 * properties and user clicks, and compares window rectangles, logged messages and the ItemIndex
 * that OnClick saw. ArrangeTest uses a desktop that counts, to check what one arrangement asks of
 * it. Box widths carry over from one arrangement to the next and decide whether a caption fits, so
 * the moment when the window is made and the lines are added matters to the expected rectangles.
 */
#include "controls/CheckGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "controls/tests/ControlsFixture.h"
#include "framework/HintWindow.h"
#include "framework/Messages.h"
#include "framework/testing/UserActions.h"

namespace kelvadin::controls {
namespace {

using platform::Rect;
using platform::WindowHandle;

// The "Show:" group of the main window.
const char* const ShowLines[] = {"Procedures", "Functions", "Constructors", "Destructors",
                                 "Object",     "Name",      "Line",         "Sorted"};

class CheckGroupTest : public testing::ControlsTest {
  protected:
    // The group has the form as its parent from the start, unlike the lone box of CheckBoxTest, so
    // asking for a handle is enough to make its window.
    CheckGroupTest() {
        group = form->Create<TCheckGroup>();
        group->SetParent(form);
        group->OnClick = [this](framework::TComponent* sender) {
            EXPECT_EQ(sender, group);
            clickIndexes.push_back(group->ItemIndex());
        };
    }
    // The expected rectangles need one arrangement for the whole batch, hence the update bracket.
    // In two columns of 90 pixels, "Constructors" (84 pixels) fits a new box, 97 wide with a limit
    // of 87, but would not fit in a second pass, when the limit is 80.
    void AddLines(int count) {
        group->Items().BeginUpdate();
        for (int i = 0; i < count; ++i)
            group->Items().Add(i < 8 ? ShowLines[i] : "Line " + std::to_string(i));
        group->Items().EndUpdate();
    }
    // The group owns the box, and a change of the lines may free it, so a test keeps a handle or
    // an index across such a change and not the pointer.
    TGroupCheck* Box(int i) const { return group->ItemBoxes().Get(i); }
    std::vector<TCheckBoxState> States() const {
        std::vector<TCheckBoxState> states;
        for (int i = 0; i < group->ItemBoxes().Count(); ++i)
            states.push_back(Box(i)->State());
        return states;
    }
    // Where the desktop has each box's window.
    std::vector<Rect> WindowBounds() {
        // Handle makes a window that does not exist yet, so calling this can itself cause the
        // arranging that comes with a new window.
        std::vector<Rect> bounds;
        for (int i = 0; i < group->ItemBoxes().Count(); ++i)
            bounds.push_back(desktop.Window(Box(i)->Handle()).bounds);
        return bounds;
    }

    TCheckGroup* group = nullptr;
    std::vector<int> clickIndexes;  // ItemIndex as each group OnClick saw it
};

TEST_F(CheckGroupTest, StartsEmpty) {
    EXPECT_EQ(group->Width(), 185);
    EXPECT_EQ(group->Height(), 105);
    EXPECT_EQ(group->Columns(), 1);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->Items().Count(), 0);
    EXPECT_EQ(group->ItemBoxes().Count(), 0);
    EXPECT_FALSE(group->TabStop());
    EXPECT_EQ(group->ControlStyle(), framework::csSetCaption | framework::csDoubleClicks);
    EXPECT_EQ(group->GetCheckedSet(), 0u);
}

TEST_F(CheckGroupTest, EachLineGetsABoxOfTheGroup) {
    // Disabled before the lines come, because a new box takes its Enabled from the group in its
    // constructor.
    group->SetEnabled(false);
    AddLines(3);
    ASSERT_EQ(group->ItemBoxes().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TGroupCheck* box = Box(i);
        EXPECT_EQ(box->Caption(), ShowLines[i]);
        EXPECT_EQ(box->Owner(), group);
        EXPECT_EQ(box->Parent(), group);
        EXPECT_FALSE(box->Enabled());
        EXPECT_FALSE(box->ParentShowHint());
        EXPECT_FALSE(box->ShowHint());
        EXPECT_TRUE(box->Visible());  // the arrangement showed it
        EXPECT_EQ(box->State(), cbUnchecked);
        EXPECT_EQ(desktop.GetParent(box->Handle()), group->Handle());
    }
}

TEST_F(CheckGroupTest, MainWindowGroupPlacesItsBoxes) {
    group->SetBounds(8, 30, 191, 84);
    group->SetColumns(2);
    form->Show();
    AddLines(8);
    // The group's font has a text height of 16 on this desktop; every
    // caption is narrower than 97 - 10 in the screen's font.
    const std::vector<Rect> expected = {
        {8, 18, 98, 33},   {8, 33, 98, 48},   {8, 48, 98, 63},   {8, 63, 98, 78},
        {98, 18, 188, 33}, {98, 33, 188, 48}, {98, 48, 188, 63}, {98, 63, 188, 78},
    };
    // Each column is (191 - 10) / 2 = 90 wide, so the second starts at 98. The spare height is 84
    // - 16 - 5 = 63; four rows of 15 leave 3, half of which, cut to 1, moves the first row from 17
    // to 18.
    EXPECT_EQ(WindowBounds(), expected);
    EXPECT_EQ(Box(5)->BoundsRect(), expected[5]);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(desktop.Window(Box(i)->Handle()).visible) << i;
}

// A box paints its ground in its colour, which is the group's while it takes
// its parent's, and its text in its font's colour.
TEST_F(CheckGroupTest, BoxesPaintInTheirOwnColourOrTheGroups) {
    AddLines(2);
    group->SetColor(framework::clTeal);
    group->Font().SetColor(framework::clWhite);
    // Plays the part of the system asking a parent how to colour a child: the group answers with a
    // brush for the ground and sets the back and text colours in the context, so these are read
    // before the context is released. No brush reads as 1, which matches none of the colours
    // expected.
    auto ground = [&](TGroupCheck* box) {
        const platform::DeviceContext dc = desktop.GetDC(box->Handle());
        const auto brush = static_cast<platform::GdiObject>(
            desktop.SendMessage(group->Handle(), platform::WM_CTLCOLORSTATIC, dc,
                                static_cast<std::intptr_t>(box->Handle())));
        const auto colours = std::tuple(desktop.BrushColor(brush).value_or(1),
                                        desktop.BkColorOf(dc), desktop.TextColorOf(dc));
        desktop.ReleaseDC(box->Handle(), dc);
        return colours;
    };
    const platform::Color teal = platform::Rgb(0, 128, 128);
    const platform::Color maroon = platform::Rgb(128, 0, 0);
    const platform::Color white = platform::Rgb(255, 255, 255);
    EXPECT_EQ(ground(Box(0)), std::tuple(teal, teal, white));
    // Giving a box its own colour stops it from following the group; box 0 must not change with
    // it, and SetParentColor brings box 1 back to teal.
    Box(1)->SetColor(framework::clMaroon);
    EXPECT_EQ(ground(Box(1)), std::tuple(maroon, maroon, white));
    EXPECT_EQ(ground(Box(0)), std::tuple(teal, teal, white));
    Box(1)->SetParentColor(true);
    EXPECT_EQ(ground(Box(1)), std::tuple(teal, teal, white));
    // A window that is none of the group's children gets the system's colours.
    EXPECT_EQ(desktop.SendMessage(group->Handle(), platform::WM_CTLCOLORSTATIC, 0, 0), 0);
}

// The group's hint over the group itself, none over its boxes, which do not
// follow the group's ShowHint.
TEST_F(CheckGroupTest, TheGroupShowsItsHintAndItsBoxesNone) {
    group->SetHint("Object Name: eg : TForm1\r\nBlock Type: eg: Procedure");
    group->SetShowHint(true);
    AddLines(2);
    form->Show();
    const platform::WindowHandle app = application->Handle();

    // The boxes turn ParentShowHint off in their constructor, so the pointer over one starts no
    // timer even though the group shows hints.
    framework::testing::MoveMouseOver(*Box(1));
    EXPECT_FALSE(desktop.HasTimer(app, framework::TApplication::HintTimer));
    framework::testing::MoveMouseOver(*group);
    ASSERT_TRUE(desktop.HasTimer(app, framework::TApplication::HintTimer));
    desktop.FireTimer(app, framework::TApplication::HintTimer);
    ASSERT_NE(application->HintWindow(), nullptr);
    EXPECT_EQ(desktop.GetWindowText(application->HintWindow()->Handle()), group->Hint());
    framework::testing::MoveMouseOver(*Box(0));  // from the group onto a box: the hint goes
    EXPECT_FALSE(desktop.IsWindowVisible(application->HintWindow()->Handle()));
    EXPECT_FALSE(desktop.HasTimer(app, framework::TApplication::HintTimer));
}

TEST_F(CheckGroupTest, BoxesFillTheColumnsTopToBottom) {
    struct Row {
        int columns;
        int boxes;
        std::vector<Rect> expected;
    };
    const Row rows[] = {
        // PerColumn 3: the second column's third row stays empty.
        {2,
         5,
         {{8, 17, 98, 38}, {8, 38, 98, 59}, {8, 59, 98, 80}, {98, 17, 188, 38}, {98, 38, 188, 59}}},
        // PerColumn 1: side by side, each (191 - 10) div 5 wide.
        {5, 3, {{8, 17, 44, 80}, {44, 17, 80, 80}, {80, 17, 116, 80}}},
        // One column holding all.
        {1, 2, {{8, 17, 189, 48}, {8, 48, 189, 79}}},
    };
    group->SetBounds(0, 0, 191, 84);
    // The window exists before the lines come: a window made later is told
    // its size and arranges the boxes again, from the widths they got here.
    group->HandleNeeded();
    for (const Row& row : rows) {
        // Clearing frees the boxes, so each row starts with new ones of the full starting width.
        // Boxes kept from the five-column row would be 36 wide, and "Procedures" with its 70
        // pixels would get its own row height.
        group->Items().Clear();
        group->SetColumns(row.columns);
        AddLines(row.boxes);
        EXPECT_EQ(WindowBounds(), row.expected) << row.columns << " columns";
    }
}

TEST_F(CheckGroupTest, ACaptionTooWideForTheBoxGetsItsOwnRowHeight) {
    group->SetBounds(0, 0, 191, 84);
    group->SetColumns(2);
    // The screen's font is 7 pixels wide: 13 characters are more than 97 - 10.
    for (const char* line : {"Procedures", "Constructors!", "Two\nlines wide enough", "Name"})
        group->Items().Add(line);
    // PerColumn 2, RowHeight 31, TopMargin 17; the wide captions are placed
    // with their DrawText height (16 a line) as both row step and height.
    const std::vector<Rect> expected = {
        {8, 17, 98, 48},
        {8, 16 + 17, 98, 16 + 17 + 16},
        {98, 17, 188, 17 + 32},
        {98, 31 + 17, 188, 31 + 17 + 31},
    };
    // The second caption is in row 1 and is moved by its own step, to 16 + 17 = 33 and not 31 + 17
    // = 48. The third is in row 0 of the second column, so only its height changes.
    EXPECT_EQ(WindowBounds(), expected);
    // Arranged again, the boxes are 90 wide now: the threshold moves to 80.
    group->Items().Put(0, "Procedures!!");  // 84 pixels
    EXPECT_EQ(desktop.Window(Box(0)->Handle()).bounds, (Rect{8, 17, 98, 33}));
}

TEST_F(CheckGroupTest, TheGroupsFontGivesTheTextHeightOnly) {
    group->SetBounds(0, 0, 191, 120);
    group->SetColumns(2);
    group->Font().SetHeight(-20);  // text height 25; captions still measured in 7-pixel cells
    // The window exists before the lines come: a window made later is told
    // its size and arranges the boxes again, from the widths they got here.
    group->HandleNeeded();
    AddLines(8);
    // Spare 120 - 25 - 5 = 90, RowHeight 22, TopMargin 25 + 1 + 1.
    EXPECT_EQ(desktop.Window(Box(3)->Handle()).bounds,
              (Rect{8, 3 * 22 + 27, 98, 3 * 22 + 27 + 22}));
    // This box holds "Constructors", the widest line: it has the common row height only because it
    // was measured at the starting width.
    EXPECT_EQ(desktop.Window(Box(2)->Handle()).bounds,
              (Rect{8, 2 * 22 + 27, 98, 2 * 22 + 27 + 22}));
}

TEST_F(CheckGroupTest, SizeFontAndColumnsReArrange) {
    AddLines(4);  // 185 x 105, one column: RowHeight 21, TopMargin 17
    EXPECT_EQ(desktop.Window(Box(1)->Handle()).bounds, (Rect{8, 38, 183, 59}));
    group->SetBounds(0, 0, 205, 125);  // Spare 104: RowHeight 26, TopMargin 17
    EXPECT_EQ(desktop.Window(Box(1)->Handle()).bounds, (Rect{8, 43, 203, 69}));
    group->SetColumns(2);  // PerColumn 2, ColumnWidth 97, RowHeight 52
    // Box 3 is the second row of the second column: its left is 97 + 8 = 105 and its top 52 + 17 =
    // 69.
    EXPECT_EQ(desktop.Window(Box(3)->Handle()).bounds, (Rect{105, 69, 202, 121}));
    group->Font().SetHeight(-8);  // text height 10: Spare 110, RowHeight 55, TopMargin 11
    // The bottom stays at 121 although the rows change, since 66 + 55 equals 69 + 52.
    EXPECT_EQ(desktop.Window(Box(3)->Handle()).bounds, (Rect{105, 66, 202, 121}));
}

// Counts the device contexts an arrangement takes and what it selects.
class CountingDesktop : public platform::fake::FakeDesktop {
  public:
    platform::DeviceContext GetDC(WindowHandle window) override {
        ++dcsTaken;
        // Once a context of a window other than 0, the whole screen, is taken, this stays false.
        screenOnly = screenOnly && window == 0;
        return FakeDesktop::GetDC(window);
    }
    platform::GdiObject SelectObject(platform::DeviceContext dc,
                                     platform::GdiObject font) override {
        platform::GdiObject previous = FakeDesktop::SelectObject(dc, font);
        // Notes the font now in use, so the measuring calls below can record it. One field serves
        // for all contexts, which is enough while an arrangement takes a single one.
        selected = font;
        ++selects;
        return previous;
    }
    bool GetTextMetrics(platform::DeviceContext dc, platform::TextMetrics& metrics) override {
        metricsFont.push_back(selected);
        return FakeDesktop::GetTextMetrics(dc, metrics);
    }
    bool GetTextExtentPoint(platform::DeviceContext dc, std::string_view text,
                            platform::Size& size) override {
        extentFonts.push_back(selected);
        return FakeDesktop::GetTextExtentPoint(dc, text, size);
    }
    int dcsTaken = 0;
    bool screenOnly = true;
    int selects = 0;
    platform::GdiObject selected = 0;
    std::vector<platform::GdiObject> metricsFont;
    std::vector<platform::GdiObject> extentFonts;
};

class ArrangeTest : public ::testing::Test {
  protected:
    ArrangeTest() {
        platform::SetCurrentDesktop(&desktop);
        application = std::make_unique<framework::TApplication>();
        form = application->CreateForm<framework::TForm>();
        group = form->Create<TCheckGroup>();
        group->SetParent(form);
    }
    // The application goes first, with the controls it holds, while the desktop is still current;
    // left to the members' own destruction, it would go after the current desktop was reset to
    // null.
    ~ArrangeTest() override {
        application.reset();
        platform::SetCurrentDesktop(nullptr);
    }
    CountingDesktop desktop;
    std::unique_ptr<framework::TApplication> application;
    framework::TForm* form;
    TCheckGroup* group;
};

TEST_F(ArrangeTest, OneScreenContextPerArrangementAndTheFontOnlyForTheMetrics) {
    group->Items().Add("Procedures");
    group->Items().Add("Functions");
    group->Items().Add("Constructors");
    // Adding the lines has already arranged the group, so the counts start again here and cover
    // SetColumns alone.
    desktop.dcsTaken = 0;
    desktop.selects = 0;
    desktop.metricsFont.clear();
    desktop.extentFonts.clear();
    group->SetColumns(2);
    EXPECT_EQ(desktop.dcsTaken, 1);
    EXPECT_TRUE(desktop.screenOnly);
    EXPECT_EQ(desktop.LiveDeviceContexts(), 0u);
    // One select puts the group's font in and the other puts the previous one back.
    EXPECT_EQ(desktop.selects, 2);
    ASSERT_EQ(desktop.metricsFont.size(), 1u);
    EXPECT_EQ(desktop.metricsFont[0], group->Font().Handle());
    // The three captions are measured with the context's own font, here 0, and not with the
    // group's. This is why the group's font changes the row height but not whether a caption fits.
    EXPECT_EQ(desktop.extentFonts, (std::vector<platform::GdiObject>(3, 0)));
}

TEST_F(ArrangeTest, NothingIsArrangedWithoutBoxesOrForTheSameColumns) {
    group->SetColumns(3);
    group->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(desktop.dcsTaken, 0);
    group->Items().Add("One");
    desktop.dcsTaken = 0;
    group->SetColumns(3);
    // Clamped to 16, this is the one write of the three that changes the value, so one context is
    // taken.
    group->SetColumns(40);  // 16
    group->SetColumns(16);
    EXPECT_EQ(desktop.dcsTaken, 1);
    EXPECT_EQ(group->Columns(), 16);
    group->SetColumns(-2);
    EXPECT_EQ(group->Columns(), 1);
}

TEST_F(CheckGroupTest, ItemIndexIsBroughtIntoRange) {
    struct Row {
        int lines;
        int value;
        int expected;
    };
    const Row rows[] = {{8, -5, -1}, {8, 99, 7}, {8, 3, 3}, {0, 2, -1}, {0, -1, -1}, {1, 1, 0}};
    for (const Row& row : rows) {
        // An empty list brings ItemIndex back to -1, so a row does not inherit the index of the
        // one before.
        group->Items().Clear();
        AddLines(row.lines);
        group->SetItemIndex(row.value);
        EXPECT_EQ(group->ItemIndex(), row.expected) << row.value << " of " << row.lines;
        for (int i = 0; i < row.lines; ++i)
            EXPECT_EQ(Box(i)->Checked(), i == row.expected) << i;
    }
}

TEST_F(CheckGroupTest, ItemIndexMovesTheCheckAndFiresForEachChange) {
    AddLines(8);
    group->SetItemIndex(2);
    EXPECT_EQ(clickIndexes, std::vector<int>{2});
    clickIndexes.clear();
    group->SetItemIndex(5);
    // The uncheck fires while the index is still 2 and the check once it is 5.
    EXPECT_EQ(clickIndexes, (std::vector<int>{2, 5}));
    EXPECT_FALSE(Box(2)->Checked());
    EXPECT_TRUE(Box(5)->Checked());

    // The old box already unchecked: only the new one fires.
    Box(5)->SetChecked(false);
    clickIndexes.clear();
    group->SetItemIndex(1);
    EXPECT_EQ(clickIndexes, std::vector<int>{1});
    clickIndexes.clear();
    // The index is 1 already, so the write returns before it touches a box.
    group->SetItemIndex(1);
    EXPECT_TRUE(clickIndexes.empty());
}

TEST_F(CheckGroupTest, AUserClickTogglesOneBoxAndFiresOnce) {
    AddLines(8);
    Box(0)->SetChecked(true);
    Box(6)->SetState(cbGrayed);
    clickIndexes.clear();
    UserClick(*Box(3));
    EXPECT_EQ(States(),
              (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbUnchecked, cbChecked,
                                           cbUnchecked, cbUnchecked, cbGrayed, cbUnchecked}));
    // A click makes the box the ItemIndex but leaves the other boxes as they were, so several can
    // be checked at once.
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_EQ(clickIndexes, std::vector<int>{3});
    // A double click notification reaches the box's own handling, which
    // toggles only on a click.
    Notify(*Box(3), platform::BN_DOUBLECLICKED);
    EXPECT_TRUE(Box(3)->Checked());
    EXPECT_EQ(clickIndexes.size(), 1u);
}

TEST_F(CheckGroupTest, CheckedSetReadsAndWritesEveryBox) {
    AddLines(8);
    group->SetCheckedSet(0xFF);
    EXPECT_EQ(clickIndexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Each box that changes becomes the ItemIndex in turn, so the last one changed remains.
    EXPECT_EQ(group->ItemIndex(), 7);
    EXPECT_EQ(group->GetCheckedSet(), 0xFFu);
    clickIndexes.clear();
    group->SetCheckedSet(0xFF);
    EXPECT_TRUE(clickIndexes.empty());

    group->SetCheckedSet(0x1A5);  // bit 8 has no box
    // 0xA5 keeps boxes 0, 2, 5 and 7 checked; only the four others change and fire.
    EXPECT_EQ(clickIndexes, (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(group->GetCheckedSet(), 0xA5u);

    group->SetCheckedSet(0);
    Box(0)->SetChecked(true);
    Box(1)->SetState(cbGrayed);
    Box(2)->SetChecked(true);
    // Boxes 0 and 2 give 1 + 4; the grayed box 1 adds nothing.
    EXPECT_EQ(group->GetCheckedSet(), 5u);
    clickIndexes.clear();
    group->SetCheckedSet(2);  // the grayed box becomes checked
    EXPECT_EQ(States()[1], cbChecked);
    EXPECT_EQ(clickIndexes, (std::vector<int>{0, 1, 2}));
}

TEST_F(CheckGroupTest, ChangedSetIsShownInTheBoxWindows) {
    AddLines(3);
    group->Handle();  // with the boxes' windows
    recorder.ClearLog();
    group->SetCheckedSet(0b101);
    EXPECT_EQ(ChecksSentTo(Box(0)->Handle()), std::vector<std::uintptr_t>{1});
    EXPECT_TRUE(ChecksSentTo(Box(1)->Handle()).empty());
    EXPECT_EQ(ChecksSentTo(Box(2)->Handle()), std::vector<std::uintptr_t>{1});
}

TEST_F(CheckGroupTest, DeletingTheLastLineMovesTheIndexAndChecksQuietly) {
    AddLines(8);
    group->SetCheckedSet(0b0001'0010);  // ItemIndex ends on box 4
    group->SetItemIndex(7);             // unchecks box 4
    WindowHandle lastWindow = Box(7)->Handle();
    clickIndexes.clear();
    group->Items().Delete(7);
    ASSERT_EQ(group->ItemBoxes().Count(), 7);
    EXPECT_FALSE(desktop.Exists(lastWindow));
    // Seven lines are left and index 7 names none, so it falls to 6; that box is checked without
    // an event.
    EXPECT_EQ(group->ItemIndex(), 6);
    EXPECT_TRUE(Box(6)->Checked());
    EXPECT_TRUE(clickIndexes.empty());
    EXPECT_FALSE(group->Updating());
    // Bit 1 is left from the first write and bit 6 comes from the moved index.
    EXPECT_EQ(group->GetCheckedSet(), 0b0100'0010u);
}

TEST_F(CheckGroupTest, RemainingBoxesKeepTheirStatesUnderNewCaptions) {
    AddLines(4);
    group->SetCheckedSet(0b0010);
    EXPECT_EQ(group->ItemIndex(), 1);
    // Boxes belong to positions and not to lines: the last box goes and the captions move up by
    // one.
    group->Items().Delete(0);
    ASSERT_EQ(group->ItemBoxes().Count(), 3);
    EXPECT_EQ(Box(0)->Caption(), "Functions");
    EXPECT_EQ(Box(2)->Caption(), "Destructors");
    // Box 1 keeps its mark although its line is now "Constructors".
    EXPECT_EQ(group->GetCheckedSet(), 0b010u);
    EXPECT_EQ(group->ItemIndex(), 1);
    group->Items().Add("New");
    EXPECT_EQ(Box(3)->State(), cbUnchecked);
}

TEST_F(CheckGroupTest, AnEmptyListFreesEveryBox) {
    AddLines(8);
    group->SetItemIndex(4);
    std::vector<WindowHandle> windows;
    for (int i = 0; i < 8; ++i)
        windows.push_back(Box(i)->Handle());
    rtl::TStringList empty;
    group->SetItems(empty);
    EXPECT_EQ(group->ItemBoxes().Count(), 0);
    EXPECT_EQ(group->ItemIndex(), -1);
    // The group owns its boxes, so a box left unfreed would still be counted here.
    EXPECT_EQ(group->ComponentCount(), 0);
    for (WindowHandle window : windows)
        EXPECT_FALSE(desktop.Exists(window));
}

TEST_F(CheckGroupTest, AssigningLinesCopiesThemIntoTheSameList) {
    AddLines(2);
    rtl::TStrings* items = &group->Items();
    rtl::TStringList lines;
    for (const char* line : {"Object", "Name", "Line"})
        lines.Add(line);
    group->SetItems(lines);
    lines.Clear();
    EXPECT_EQ(&group->Items(), items);
    ASSERT_EQ(group->ItemBoxes().Count(), 3);
    EXPECT_EQ(Box(0)->Caption(), "Object");
    EXPECT_EQ(Box(2)->Caption(), "Line");
    group->SetItems(group->Items());  // its own lines: nothing changes
    EXPECT_EQ(group->ItemBoxes().Count(), 3);
    EXPECT_EQ(Box(1)->Caption(), "Name");
}

TEST_F(CheckGroupTest, EnabledFollowsTheGroup) {
    AddLines(3);
    group->SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Box(i)->Enabled());
        EXPECT_FALSE(desktop.IsWindowEnabled(Box(i)->Handle()));
    }
    group->SetEnabled(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Box(i)->Enabled());
}

TEST_F(CheckGroupTest, DestroyingTheGroupFreesItsBoxesFirst) {
    AddLines(3);
    std::vector<WindowHandle> windows;
    for (int i = 0; i < 3; ++i)
        windows.push_back(Box(i)->Handle());
    WindowHandle groupWindow = group->Handle();
    recorder.ClearLog();
    form->FreeComponent(group);
    for (WindowHandle window : windows)
        EXPECT_FALSE(desktop.Exists(window));
    EXPECT_FALSE(desktop.Exists(groupWindow));
    // Each box destroys its own window, then the group destroys its own.
    std::vector<WindowHandle> destroyed;
    for (const auto& e : recorder.LogOf(platform::recording::LogEntry::Kind::Destroy))
        destroyed.push_back(e.window);
    ASSERT_EQ(destroyed.size(), 4u);
    EXPECT_EQ(destroyed.back(), groupWindow);
    // The order among the boxes is left open; only the group's window has to come last.
    EXPECT_TRUE(std::is_permutation(destroyed.begin(), destroyed.end() - 1, windows.begin()));
}

TEST_F(CheckGroupTest, AFreedBoxLeavesTheBoxList) {
    AddLines(3);
    TGroupCheck* middle = Box(1);
    group->FreeComponent(middle);
    ASSERT_EQ(group->ItemBoxes().Count(), 2);
    // The freed box took itself out of the list in its destructor; the pointer is only compared
    // here.
    EXPECT_EQ(group->ItemBoxes().IndexOf(middle), -1);
    EXPECT_EQ(Box(1)->Caption(), "Constructors");
}

}  // namespace
}  // namespace kelvadin::controls

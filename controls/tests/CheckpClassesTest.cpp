/*
 * Reads small form layouts written as text, checks the controls that come out of them, then writes
 * forms back to text and checks which property lines are stored. The fixture registers the control
 * classes and puts the named handlers on the form before a layout is read, since a layout names
 * both its classes and its handlers. Reading goes through ReadComponentText on the fixture's form,
 * writing through WriteComponentText, and StoredLines cuts the written text into lines that can be
 * compared. One test brings its own desktop in order to count text measurements, and another
 * compares the published property lists without a form.
 */
#include "controls/CheckpClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/CheckGroup.h"
#include "controls/tests/ControlsFixture.h"
#include "framework/Errors.h"
#include "framework/Menus.h"
#include "framework/Reader.h"
#include "framework/testing/Writer.h"

namespace kelvadin::controls {
namespace {

using platform::Rect;

// The "Show:" group as the main window's layout stores it, with the stored
// ItemIndex put in by the test.
std::string ShowGroupLayout(const std::string& itemIndex) {
    // ItemIndex stands ahead of Items.Strings, so no line exists when it is read; WriteItemIndex
    // keeps the raw number during reading for this reason. The argument is a whole line with its
    // four spaces and line end, or empty for a layout that stores no index.
    return "object Form1: TForm\n"
           "  object CheckGroup1: TCheckGroup\n"
           "    Left = 282\n"
           "    Top = 5\n"
           "    Width = 191\n"
           "    Height = 84\n"
           "    Caption = 'Show:'\n"
           "    Columns = 2\n" +
           itemIndex +
           "    Items.Strings = (\n"
           "      'Procedures'\n"
           "      'Functions'\n"
           "      'Constructors'\n"
           "      'Destructors'\n"
           "      'Object Name'\n"
           "      'Block Type'\n"
           "      'Block Name'\n"
           "      'Start Line')\n"
           "    TabOrder = 0\n"
           "    OnClick = CheckGroup1Click\n"
           "  end\n"
           "end\n";
}

// Both handlers raise the same counter, so a test can tell whether reading a layout fired an event
// as well as whether a later click did.
class LayoutTest : public testing::ControlsTest {
  protected:
    LayoutTest() {
        RegisterCheckpClasses();
        form->Handlers().Add("CheckGroup1Click",
                             framework::TNotifyEvent([this](framework::TComponent*) { ++clicks; }));
        form->Handlers().Add("BoxClick",
                             framework::TNotifyEvent([this](framework::TComponent*) { ++clicks; }));
    }
    // The form keeps the component; the pointer is only a view of it. The result is null both when
    // no component has the name and when it is of another class, so callers assert on it before
    // use.
    template <typename T>
    T* Read(const std::string& text, const char* name) {
        framework::ReadComponentText(*form, text);
        return dynamic_cast<T*>(form->FindComponent(name));
    }
    // Captions come in box order, which is also the order of the bits in the checked set.
    std::vector<std::string> Captions(const TCheckGroup& group) const {
        std::vector<std::string> captions;
        for (int i = 0; i < group.ItemBoxes().Count(); ++i)
            captions.push_back(group.ItemBoxes().Get(i)->Caption().str());
        return captions;
    }
    int clicks = 0;
};

TEST_F(LayoutTest, AGroupIsBuiltOnceItsLayoutIsRead) {
    auto* group = Read<TCheckGroup>(ShowGroupLayout("    ItemIndex = 3\n"), "CheckGroup1");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Parent(), form);
    // Reading has to be over by now: as long as it is true, ItemIndex is stored without being
    // brought into range and no box is checked for it.
    EXPECT_FALSE(group->Reading());
    EXPECT_EQ(group->Columns(), 2);
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_EQ(Captions(*group),
              (std::vector<std::string>{"Procedures", "Functions", "Constructors", "Destructors",
                                        "Object Name", "Block Type", "Block Name", "Start Line"}));
    // Bit i stands for box i, so index 3 gives 1 << 3, binary 1000, and no other box is checked.
    EXPECT_EQ(group->GetCheckedSet(), 0b1000u);
    EXPECT_EQ(clicks, 0);  // the rebuild's check fires nothing
    // Arranged in the stored size: box 5 in the second column, second row.
    EXPECT_EQ(group->ItemBoxes().Get(5)->BoundsRect(), (Rect{98, 33, 188, 48}));
    EXPECT_TRUE(group->ItemBoxes().Get(5)->Visible());

    // The bound handler is the group's OnClick.
    UserClick(*group->ItemBoxes().Get(0));
    // Box 3 was checked and box 0 takes its place, yet the handler runs once for the whole change,
    // not once for each box.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(group->ItemIndex(), 0);
}

// Eight lines make 7 the last valid index. Stored values of 8 and 300 both end at 7, with bit 7
// (0x80) set; -4 ends at -1 with an empty set, the same as a layout that stores no index.
TEST_F(LayoutTest, AStoredItemIndexIsBroughtIntoTheLines) {
    struct Row {
        const char* stored;
        int index;
        std::uint32_t checked;
    };
    const Row rows[] = {
        {"", -1, 0},
        {"    ItemIndex = 0\n", 0, 1},
        {"    ItemIndex = 7\n", 7, 0x80},
        {"    ItemIndex = 8\n", 7, 0x80},
        {"    ItemIndex = 300\n", 7, 0x80},
        {"    ItemIndex = -4\n", -1, 0},
    };
    for (const Row& row : rows) {
        // Each row reads a group of the same name into the same form, so the one from the row
        // before is freed first; otherwise the lookup by name could return the old group. The
        // first row finds nothing to free.
        if (framework::TComponent* old = form->FindComponent("CheckGroup1"))
            form->FreeComponent(old);
        auto* group = Read<TCheckGroup>(ShowGroupLayout(row.stored), "CheckGroup1");
        ASSERT_NE(group, nullptr) << row.stored;
        EXPECT_EQ(group->ItemIndex(), row.index) << row.stored;
        EXPECT_EQ(group->GetCheckedSet(), row.checked) << row.stored;
    }
}

// Counts the captions measured while the layout is read: an arrangement
// measures each of the group's boxes once.
class CountingMeasures : public platform::fake::FakeDesktop {
  public:
    bool GetTextExtentPoint(platform::DeviceContext dc, std::string_view text,
                            platform::Size& size) override {
        // Counts the call and passes it on, so the sizes are still the fake desktop's own and the
        // arrangement comes out as usual.
        ++measured;
        return FakeDesktop::GetTextExtentPoint(dc, text, size);
    }
    int measured = 0;
};

// The shared fixture builds its own plain fake desktop, so this test sets up the counting one by
// hand instead of using the fixture.
TEST(LayoutReading, TheGroupIsArrangedOnceAtTheEnd) {
    CountingMeasures desktop;
    platform::SetCurrentDesktop(&desktop);
    {
        // The inner block ends the application's life while the desktop is still current; the
        // fixture's destructor keeps the same order.
        framework::TApplication application;
        auto* form = application.CreateForm<framework::TForm>();
        form->Handlers().Add("CheckGroup1Click",
                             framework::TNotifyEvent([](framework::TComponent*) {}));
        RegisterCheckpClasses();
        // Columns, ItemIndex and the eight lines could each call for a new arrangement. With one
        // at the end the count is 8; arranging again for any of them would measure boxes more than
        // once.
        framework::ReadComponentText(*form, ShowGroupLayout("    ItemIndex = 2\n"));
        EXPECT_EQ(desktop.measured, 8);  // the eight boxes, once
        // No device context taken for measuring may still be held once the layout has been read.
        EXPECT_EQ(desktop.LiveDeviceContexts(), 0u);
    }
    platform::SetCurrentDesktop(nullptr);
}

TEST_F(LayoutTest, ABadLayoutLeavesTheGroupOutOfReading) {
    std::string text = ShowGroupLayout("    ItemIndex = 1\n");
    // The 11 is the length of "Columns = 2", so the line end after it stays and only this value
    // becomes unreadable.
    text.replace(text.find("Columns = 2"), 11, "Columns = 'two'");
    EXPECT_THROW(framework::ReadComponentText(*form, text), framework::EReadError);
    auto* group = dynamic_cast<TCheckGroup*>(form->FindComponent("CheckGroup1"));
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->Reading());
    // The bad Columns value stands before Items.Strings, so the group has taken in none of the
    // eight lines. The one line added here must therefore give exactly one box, which also shows
    // that the group builds boxes again after the failed read.
    group->Items().Add("After");
    EXPECT_EQ(group->ItemBoxes().Count(), 1);
}

// A form with CheckBox1 at 8, 8, 120 x 17 and the properties given, then
// the components given after it.
std::string CheckBoxLayout(const std::string& properties, const std::string& after = "") {
    // The properties are placed inside CheckBox1 and need four spaces and a line end each; the
    // text in after follows the box's own end, so its objects become siblings of the box within
    // the form.
    return "object Form1: TForm\n"
           "  object CheckBox1: TCheckBox\n"
           "    Left = 8\n"
           "    Top = 8\n"
           "    Width = 120\n"
           "    Height = 17\n" +
           properties + "  end\n" + after + "end\n";
}

TEST_F(LayoutTest, ACheckBoxReadsItsState) {
    auto* box = Read<TCheckBox>(CheckBoxLayout("    Alignment = taLeftJustify\n"
                                               "    AllowGrayed = True\n"
                                               "    Caption = '&Sorted'\n"
                                               "    State = cbGrayed\n"
                                               "    TabOrder = 0\n"
                                               "    OnClick = BoxClick\n"),
                                "CheckBox1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Alignment(), taLeftJustify);
    EXPECT_TRUE(box->AllowGrayed());
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_EQ(clicks, 0);  // bound after State was read
    platform::WindowHandle window = box->Handle();
    // The state read from the layout reaches the window as a single BM_SETCHECK, whose wParam 2 is
    // the number of cbGrayed.
    EXPECT_EQ(ChecksSentTo(window), std::vector<std::uintptr_t>{2});
    // With taLeftJustify the caption stands left of the box, which a Windows button shows through
    // the BS_LEFTTEXT style.
    EXPECT_NE(desktop.Window(window).style & platform::BS_LEFTTEXT, 0u);
    UserClick(*box);
    // ToggledState takes a grayed box to checked whether or not AllowGrayed is set.
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(clicks, 1);
}

// The lines of a written layout that name a property of the component.
std::vector<std::string> StoredLines(framework::TComponent& root) {
    std::string text = framework::WriteComponentText(root);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        // Object and end lines have no " = " and drop out, as do the quoted item lines here.
        // Property lines of the root and of everything written under it are kept in one list,
        // without their indent, so a match does not tell which component it belongs to.
        if (line.find(" = ") != std::string::npos)
            lines.push_back(line.substr(line.find_first_not_of(' ')));
        // A last line without a line end gives npos; adding 1 to that would wrap to 0 and start
        // the text over without end, so the loop is sent to the end of the text instead.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST_F(LayoutTest, ACheckBoxStoresStateButNeverChecked) {
    auto* box = form->Create<TCheckBox>();
    box->SetName("CheckBox1");
    box->SetParent(form);
    // Both helpers write the form anew on each call, so they see the writes made just before. This
    // one wants the whole line, value included.
    auto has = [&](const std::string& line) {
        std::vector<std::string> lines = StoredLines(*form);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    auto names = [&](const std::string& property) {
        for (const std::string& line : StoredLines(*form)) {
            // Matching from the start of the line up to the equals sign keeps a property from
            // being found inside a longer name or in a value.
            if (line.rfind(property + " = ", 0) == 0)
                return true;
        }
        return false;
    };
    // Properties still at their defaults are left out. Width is stored for the same untouched box,
    // so a size is written even when the program never set it.
    EXPECT_FALSE(names("State"));
    EXPECT_FALSE(names("Checked"));
    EXPECT_FALSE(names("TabStop"));
    EXPECT_FALSE(names("Alignment"));
    EXPECT_FALSE(names("AllowGrayed"));
    EXPECT_TRUE(has("Width = 97"));
    box->SetChecked(true);
    EXPECT_TRUE(has("State = cbChecked"));
    // Checked is true at this point and still not written. State carries more: Checked reads false
    // for a grayed box just as for an unchecked one, so it could not bring cbGrayed back.
    EXPECT_FALSE(names("Checked"));
    box->SetState(cbGrayed);
    EXPECT_TRUE(has("State = cbGrayed"));
    box->SetTabStop(false);
    box->SetAlignment(taLeftJustify);
    box->SetAllowGrayed(true);
    EXPECT_TRUE(has("TabStop = False"));
    EXPECT_TRUE(has("Alignment = taLeftJustify"));
    EXPECT_TRUE(has("AllowGrayed = True"));
}

TEST_F(LayoutTest, AGroupStoresItsLinesButNotItsBoxes) {
    auto* group = form->Create<TCheckGroup>();
    group->SetName("CheckGroup1");
    group->SetParent(form);
    group->Items().Add("Procedures");
    group->Items().Add("Functions");
    // The lines have to be there first: outside reading, an index is held to the boxes that exist,
    // and with none it would become -1.
    group->SetItemIndex(1);
    group->SetColumns(2);
    std::string text = framework::WriteComponentText(*form);
    // The item boxes are made again from the lines on reading, so writing them too would leave the
    // group with both sets.
    EXPECT_EQ(text.find("TGroupCheck"), std::string::npos) << text;
    // Read back into a fresh form, the group is the same.
    std::vector<std::string> lines = StoredLines(*form);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Columns = 2"), lines.end()) << text;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ItemIndex = 1"), lines.end()) << text;
    // The same form is read into again, so the old group goes first and the one found afterwards
    // can only come from the text.
    form->FreeComponent(group);
    auto* again = Read<TCheckGroup>(text, "CheckGroup1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Captions(*again), (std::vector<std::string>{"Procedures", "Functions"}));
    EXPECT_EQ(again->ItemIndex(), 1);
    EXPECT_EQ(again->GetCheckedSet(), 0b10u);
}

// The published properties as the classes list them: Name first (the
// framework writes it by its own rule), a font and a string list as one
// property each.
std::vector<std::string> PublishedNames(const framework::TClassInfo& info) {
    std::vector<std::string> names{"Name"};
    for (const framework::TPropertyInfo& p : info.properties) {
        // Items.Strings counts as Items; a name without a dot gives npos and is kept whole. Only
        // neighbours are merged, so the parts of one property must stand together in the class's
        // list, or the property would appear twice.
        const std::string name = p.name.substr(0, p.name.find('.'));
        if (names.back() != name)
            names.push_back(name);
    }
    return names;
}

// The box's forty-one and the group's thirty-five, as their classes list them.
TEST(CheckpClasses, EachClassPublishesItsListedProperties) {
    // The published names must agree with both the count and the list, so changing the list alone
    // is not enough when a property is added or removed. The count includes Name.
    struct Row {
        framework::TClassInfo info;
        std::size_t count;
        std::vector<std::string> listed;
    };
    // Checked is among the box's published properties although a layout never stores it; being
    // published and being stored are separate matters.
    const Row rows[] = {
        {CheckBoxClassInfo(),
         41,
         {"Name",       "Tag",        "Left",        "Top",         "Width",      "Height",
          "Cursor",     "Hint",       "HelpContext", "TabStop",     "Alignment",  "AllowGrayed",
          "Caption",    "Checked",    "Color",       "Ctl3D",       "DragCursor", "DragMode",
          "Enabled",    "Font",       "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
          "PopupMenu",  "ShowHint",   "State",       "TabOrder",    "Visible",    "OnClick",
          "OnDragDrop", "OnDragOver", "OnEndDrag",   "OnEnter",     "OnExit",     "OnKeyDown",
          "OnKeyPress", "OnKeyUp",    "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
        {CheckGroupClassInfo(),
         35,
         {"Name",       "Tag",        "Left",        "Top",         "Width",      "Height",
          "Cursor",     "Hint",       "HelpContext", "Align",       "Caption",    "Color",
          "Columns",    "Ctl3D",      "DragCursor",  "DragMode",    "Enabled",    "Font",
          "ItemIndex",  "Items",      "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
          "PopupMenu",  "ShowHint",   "TabOrder",    "TabStop",     "Visible",    "OnClick",
          "OnDragDrop", "OnDragOver", "OnEndDrag",   "OnEnter",     "OnExit"}},
    };
    for (const Row& row : rows) {
        const std::vector<std::string> published = PublishedNames(row.info);
        EXPECT_EQ(published.size(), row.count) << row.info.name;
        EXPECT_EQ(published, row.listed) << row.info.name;
    }
}

// A layout that names the drag, pop-up menu and mouse properties is read,
// and writes back only what differs from their defaults.
TEST_F(LayoutTest, DragPopupAndMousePropertiesAreReadAndStored) {
    int mouseDowns = 0;
    form->Handlers().Add(
        "BoxMouseDown",
        framework::TMouseEvent([&](framework::TComponent*, framework::TMouseButton,
                                   framework::TShiftState, int, int) { ++mouseDowns; }));
    form->Handlers().Add(
        "BoxDragDrop",
        framework::TDragDropEvent([](framework::TComponent*, framework::TComponent*, int, int) {}));
    // PopupMenu1 is named before its own object appears in the text, so the reference can be bound
    // only after that later object has been made.
    auto* box = Read<TCheckBox>(CheckBoxLayout("    Caption = 'Sorted'\n"
                                               "    DragCursor = -13\n"
                                               "    DragMode = dmAutomatic\n"
                                               "    PopupMenu = PopupMenu1\n"
                                               "    TabOrder = 0\n"
                                               "    OnDragDrop = BoxDragDrop\n"
                                               "    OnMouseDown = BoxMouseDown\n",
                                               "  object PopupMenu1: TPopupMenu\n"
                                               "  end\n"),
                                "CheckBox1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->DragCursor(), -13);
    EXPECT_EQ(box->DragMode(), framework::dmAutomatic);
    ASSERT_NE(box->PopupMenu(), nullptr);
    EXPECT_EQ(box->PopupMenu()->Name(), "PopupMenu1");
    EXPECT_TRUE(static_cast<bool>(box->OnDragDrop));
    // Hands the message straight to the control, with the left button down at position 0, 0, so no
    // real mouse input is needed to reach the bound handler.
    box->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 0);
    EXPECT_EQ(mouseDowns, 1);

    std::vector<std::string> lines = StoredLines(*form);
    for (const char* line : {"DragCursor = -13", "DragMode = dmAutomatic", "PopupMenu = PopupMenu1",
                             "OnMouseDown = BoxMouseDown"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    // Puts the three properties back to their defaults; their lines must then vanish from the
    // written text, which shows that storing depends on the present value and not on what was once
    // read.
    box->SetDragCursor(framework::crDrag);
    box->SetDragMode(framework::dmManual);
    box->SetPopupMenu(nullptr);
    lines = StoredLines(*form);
    for (const char* name : {"DragCursor", "DragMode", "PopupMenu"}) {
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(std::string(name) + " = ", 0) == 0;
        })) << name;
    }
}

}  // namespace
}  // namespace kelvadin::controls

// A form with every control on real windows: made, shown and destroyed
// without leaving a window behind; what the objects hold before and after
// their windows exist is what the system's windows show, also after the
// windows are made anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/testing/UserActions.h"
#include "framework/tests/windows/RealFormFixture.h"
#include "platform/Constants.h"

namespace kelvadin::framework::testing {
namespace {

using namespace platform;

// What the windows of the form must show after FillLists and the captions.
void ExpectWindowsShow(Desktop& desktop, EveryControl& c, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(WindowText(desktop, c.form.Handle()), "Every control");
    EXPECT_EQ(WindowText(desktop, c.goTo->Handle()), "&GoTo");
    EXPECT_EQ(WindowText(desktop, c.cancel->Handle()), "&Cancel");
    EXPECT_EQ(WindowText(desktop, c.label->Handle()), "Fi&nd:");
    EXPECT_EQ(WindowText(desktop, c.group->Handle()), "&Show:");
    EXPECT_EQ(ListRows(desktop, c.list->Handle()), ListRowTexts);
    EXPECT_EQ(ListSelection(desktop, c.list->Handle()), 2);
    EXPECT_EQ(desktop.SendMessage(c.list->Handle(), LB_GETITEMHEIGHT, 0, 0), 18);
    EXPECT_NE(desktop.GetStyle(c.list->Handle()) & LBS_OWNERDRAWFIXED, 0u);
    EXPECT_EQ(ComboRows(desktop, c.combo->Handle()), ComboItemTexts);
    EXPECT_EQ(ComboSelection(desktop, c.combo->Handle()), 1);
    EXPECT_EQ(WindowText(desktop, c.combo->Handle()), "function");
    EXPECT_EQ(WindowText(desktop, c.edit->Handle()), "begin");
    EXPECT_FALSE(desktop.IsWindowEnabled(c.second->Handle()));
    EXPECT_TRUE(desktop.IsWindowEnabled(c.first->Handle()));
    EXPECT_EQ(desktop.GetStyle(c.goTo->Handle()) & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(desktop.GetStyle(c.cancel->Handle()) & 0xF, BS_PUSHBUTTON);
}

void SetTheState(EveryControl& c) {
    FillLists(c);
    c.edit->SetText("begin");
    c.second->SetEnabled(false);
}

class FormWindowsTest : public RealFormTest {};

TEST_F(FormWindowsTest, EveryControlGetsAVisibleWindowOfItsSystemClass) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    // Our window classes derive from the system's where a system control
    // does the work; the class names are ours.
    const std::vector<std::pair<TWinControl*, const char*>> classes = {
        {form, "TForm"},
        {controls->list, "TListBox"},
        {controls->goTo, "TButton"},
        {controls->panel, "TPanel"},
        {controls->label, "TLabel"},
        {controls->combo, "TComboBox"},
        {controls->edit, "TEdit"},
        {controls->speed, "TSpeedButton"},
        {controls->group, "TGroupBox"}};
    for (const auto& [control, className] : classes) {
        EXPECT_EQ(ClassOf(desktop, control->Handle()), className);
        EXPECT_TRUE(desktop.IsWindowVisible(control->Handle())) << className;
    }
    // Children sit in their parents' windows.
    EXPECT_EQ(desktop.GetParent(controls->first->Handle()), controls->group->Handle());
    EXPECT_EQ(desktop.GetParent(controls->group->Handle()), controls->panel->Handle());
    EXPECT_EQ(desktop.GetParent(controls->panel->Handle()), form->Handle());
    // The form is a top-level window of ours, owned by the application window.
    std::vector<WindowHandle> ours = OurTopLevelWindows(desktop);
    EXPECT_NE(std::find(ours.begin(), ours.end(), form->Handle()), ours.end());
    EXPECT_NE(std::find(ours.begin(), ours.end(), application->Handle()), ours.end());
}

TEST_F(FormWindowsTest, StateSetBeforeTheWindowsExistShowsInThem) {
    SetTheState(*controls);
    ASSERT_FALSE(form->HandleAllocated());
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    ExpectWindowsShow(desktop, *controls, "made with the state");
}

TEST_F(FormWindowsTest, StateSetWhileTheWindowsExistShowsInThem) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    EXPECT_EQ(ListRows(desktop, controls->list->Handle()), std::vector<std::string>{});
    EXPECT_EQ(ListSelection(desktop, controls->list->Handle()), LB_ERR);
    SetTheState(*controls);
    ExpectWindowsShow(desktop, *controls, "set on the windows");

    form->SetCaption("Renamed");
    controls->goTo->SetCaption("&Go");
    controls->label->SetCaption("Look for:");
    controls->group->SetCaption("Kinds");
    controls->panel->SetCaption("Options");
    EXPECT_EQ(WindowText(desktop, form->Handle()), "Renamed");
    EXPECT_EQ(WindowText(desktop, controls->goTo->Handle()), "&Go");
    EXPECT_EQ(WindowText(desktop, controls->label->Handle()), "Look for:");
    EXPECT_EQ(WindowText(desktop, controls->group->Handle()), "Kinds");
    EXPECT_EQ(WindowText(desktop, controls->panel->Handle()), "Options");

    // Rows inserted and deleted while the window exists; the selection
    // follows its row in both.
    TListBox* list = controls->list;
    list->Items().Insert(0, "First");
    list->Items().Delete(4);  // "Delta"
    const std::vector<std::string> rows = {"First", "Alpha", "Bravo", "Charlie", "Echo"};
    EXPECT_EQ(ListRows(desktop, list->Handle()), rows);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(ListSelection(desktop, list->Handle()), 3);
    list->SetItemIndex(-1);
    EXPECT_EQ(ListSelection(desktop, list->Handle()), LB_ERR);

    TComboBox* combo = controls->combo;
    combo->SetItemIndex(3);
    EXPECT_EQ(ComboSelection(desktop, combo->Handle()), 3);
    EXPECT_EQ(WindowText(desktop, combo->Handle()), "destructor");
    combo->SetText("unit");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(WindowText(desktop, combo->Handle()), "unit");
    combo->Items().Clear();
    EXPECT_EQ(ComboRows(desktop, combo->Handle()), std::vector<std::string>{});

    controls->second->SetEnabled(true);
    EXPECT_TRUE(desktop.IsWindowEnabled(controls->second->Handle()));
    controls->group->Hide();
    EXPECT_FALSE(desktop.IsWindowVisible(controls->group->Handle()));
    EXPECT_FALSE(desktop.IsWindowVisible(controls->first->Handle()));
    controls->group->Show();
    EXPECT_TRUE(desktop.IsWindowVisible(controls->first->Handle()));
}

TEST_F(FormWindowsTest, WindowsMadeAnewShowTheSameState) {
    SetTheState(*controls);
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    std::vector<WindowHandle> before;
    for (TWinControl* control : controls->Windowed())
        before.push_back(control->Handle());
    controls->edit->SetFocus();

    form->RecreateWnd();
    ProcessMessages();
    EXPECT_EQ(FocusedControl(), controls->edit);
    std::vector<TWinControl*> windowed = controls->Windowed();
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        EXPECT_FALSE(desktop.IsWindow(before[i])) << windowed[i]->ClassName();
        EXPECT_TRUE(desktop.IsWindow(windowed[i]->Handle())) << windowed[i]->ClassName();
    }
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
    ExpectWindowsShow(desktop, *controls, "the form made anew");

    // A style change makes one control's window anew.
    WindowHandle oldList = controls->list->Handle();
    controls->list->SetStyle(lbStandard);
    EXPECT_NE(controls->list->Handle(), oldList);
    EXPECT_EQ(desktop.GetStyle(controls->list->Handle()) & LBS_OWNERDRAWFIXED, 0u);
    EXPECT_EQ(ListRows(desktop, controls->list->Handle()), ListRowTexts);
    EXPECT_EQ(ListSelection(desktop, controls->list->Handle()), 2);
    WindowHandle oldCombo = controls->combo->Handle();
    controls->combo->SetStyle(csDropDownList);
    EXPECT_NE(controls->combo->Handle(), oldCombo);
    EXPECT_EQ(ComboRows(desktop, controls->combo->Handle()), ComboItemTexts);
    EXPECT_EQ(ComboSelection(desktop, controls->combo->Handle()), 1);
}

// The height the frame, caption and menu bar take from the window.
std::int32_t NonClientHeight(Desktop& desktop, WindowHandle window) {
    return desktop.GetWindowRect(window).Height() - desktop.GetClientRect(window).Height();
}

TEST_F(FormWindowsTest, TheMenuBarShowsAndSurvivesANewWindow) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    const std::int32_t withMenu = NonClientHeight(desktop, form->Handle());
    form->SetMenu(nullptr);
    const std::int32_t without = NonClientHeight(desktop, form->Handle());
    EXPECT_GT(withMenu, without + 10) << "no menu bar on the window";
    form->SetMenu(controls->menu);
    EXPECT_EQ(NonClientHeight(desktop, form->Handle()), withMenu);
    form->RecreateWnd();
    EXPECT_EQ(NonClientHeight(desktop, form->Handle()), withMenu);

    // A pick from the menu bar arrives as the item's command.
    int fileClicks = 0;
    int helpClicks = 0;
    controls->fileItem->OnClick = [&](TComponent*) { ++fileClicks; };
    controls->helpItem->OnClick = [&](TComponent*) { ++helpClicks; };
    desktop.PostMessage(form->Handle(), WM_COMMAND, controls->helpItem->Command(), 0);
    ProcessMessages();
    EXPECT_EQ(helpClicks, 1);
    EXPECT_EQ(fileClicks, 0);
}

// The menu loop of the system runs on Alt and the item's letter, and picks
// the item of the bar that has no sub-menu at once.
TEST_F(FormWindowsTest, AltAndTheLetterPickAMenuItem) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    controls->edit->SetFocus();
    int fileClicks = 0;
    controls->fileItem->OnClick = [&](TComponent*) { ++fileClicks; };
    PressKey('F', ssAlt);
    ASSERT_TRUE(WaitFor(desktop, [&] { return fileClicks > 0; })) << "the item was not picked";
    ProcessMessages();
    EXPECT_EQ(fileClicks, 1);
}

// Made and destroyed without the fixture: every window goes with its object.
TEST(FormLifeCycleTest, NoWindowOutlivesItsObject) {
    win32::Win32Desktop desktop;
    SetCurrentDesktop(&desktop);
    const std::size_t before = OurTopLevelWindows(desktop).size();
    {
        auto application = std::make_unique<TApplication>();
        auto* form = application->CreateForm<TForm>();
        form->SetBounds(80, 80, 470, 300);
        EveryControl controls(*form);
        FillLists(controls);
        form->Show();
        ProcessMessages();
        std::vector<WindowHandle> windows;
        for (TWinControl* control : controls.Windowed())
            windows.push_back(control->Handle());
        std::vector<WindowHandle> descendants = DescendantWindows(desktop, form->Handle());
        EXPECT_GE(descendants.size(), windows.size() - 1);  // the combo has an edit of its own
        // The combo box's drop-down list is a top-level window of its own.
        EXPECT_EQ(OurWindowClasses(desktop),
                  (std::multiset<std::string>{"ComboLBox", "TApplication", "TForm"}));

        // A control freed alone takes its window, and its children's, along.
        WindowHandle group = controls.group->Handle();
        WindowHandle first = controls.first->Handle();
        form->FreeComponent(controls.group);
        EXPECT_FALSE(desktop.IsWindow(group));
        EXPECT_FALSE(desktop.IsWindow(first));

        // The form freed alone takes every window of its own.
        application->FreeComponent(form);
        ProcessMessages();
        for (WindowHandle window : descendants)
            EXPECT_FALSE(desktop.IsWindow(window));
        EXPECT_EQ(OurWindowClasses(desktop), std::multiset<std::string>{"TApplication"});
    }
    ProcessMessages();
    EXPECT_EQ(OurTopLevelWindows(desktop).size(), before);
    SetCurrentDesktop(nullptr);
}

}  // namespace
}  // namespace kelvadin::framework::testing

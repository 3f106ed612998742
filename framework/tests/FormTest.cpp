/*
 * Drives a form full of controls through simulated keys, posted messages and direct calls, then
 * checks the focus, the clicks and the messages that reached the system. One fixture builds the
 * same nested layout for the keyboard, focus and menu tests, and its buttons write their captions
 * to a shared list, so the order of that list shows which button answered. Checks on sent messages
 * read a log that keeps growing, so a test clears it before the step it measures or looks only at
 * the last entry. A second, empty fixture serves the tests that create or free the form
 * themselves.
 */
#include "framework/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/Messages.h"
#include "framework/Panel.h"
#include "framework/testing/UserActions.h"
#include "framework/tests/DesktopFixture.h"
#include "rtl/Exceptions.h"

namespace kelvadin::framework {
namespace {

using namespace platform;
using recording::LogEntry;

// A form laid out like the program's main window: controls of its own, a
// panel of controls, and a group inside the panel.
class FormTest : public testing::DesktopTest {
  protected:
    FormTest() {
        form = application->CreateForm<TForm>();
        list = Make<TListBox>(form, "List", 0);
        goTo = Make<TButton>(form, "&GoTo", 1);
        panel = Make<TPanel>(form, "", 2);
        cancel = Make<TButton>(form, "&Cancel", 3);
        close = Make<TButton>(form, "C&lose", 4);
        label = Make<TLabel>(panel, "Find:", -1);
        group = Make<TGroupBox>(panel, "&Show:", 2);
        combo = Make<TComboBox>(panel, "", 0);
        edit = Make<TEdit>(panel, "", 1);
        first = Make<TButton>(group, "First", 0);
        second = Make<TButton>(group, "Second", 1);
        goTo->SetDefault(true);
        cancel->SetModalResult(mrCancel);
        // The loop variable is captured by value, since the handlers outlive the loop. The
        // captions are recorded with their ampersands, so tests expect "&GoTo", not "GoTo".
        for (TButton* b : {goTo, cancel, close, first, second})
            b->OnClick = [this, b](TComponent*) { clicked.push_back(b->Caption().str()); };
    }

    // The form owns every control, whatever its parent is: first sits in group, which sits in
    // panel, yet form->Create makes all three. The parent is set before the tab order because the
    // order counts among the children of one parent.
    template <typename T>
    T* Make(TWinControl* parent, const char* caption, int tabOrder) {
        T* control = form->Create<T>();
        control->SetParent(parent);
        control->SetCaption(caption);
        // A negative order leaves the control's own setting alone, as for the label. The test is
        // made at run time, so the call below must still compile for every T, TLabel included.
        if (tabOrder >= 0)
            control->SetTabOrder(tabOrder);
        return control;
    }
    // The active control is chosen while the form is still hidden; Show then gives it the focus.
    void ShowWithFocusOn(TWinControl* control) {
        form->SetActiveControl(control);
        form->Show();
    }
    // Translates the focused window into its control, so tests can compare it with the pointers
    // below.
    TWinControl* Focused() { return TWinControl::FindControl(desktop.GetFocus()); }

    // Borrowed pointers: the application creates the form and the form creates the controls, so
    // the fixture deletes none of them.
    TForm* form;
    TListBox* list;
    TButton *goTo, *cancel, *close, *first, *second;
    TPanel* panel;
    TLabel* label;
    TGroupBox* group;
    TComboBox* combo;
    TEdit* edit;
    // Captions of the clicked buttons in click order, collected over the whole test unless the
    // test clears them.
    std::vector<std::string> clicked;
};

TEST_F(FormTest, ShowingTheFormFocusesItsActiveControl) {
    ShowWithFocusOn(edit);
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
    EXPECT_EQ(Focused(), edit);
    EXPECT_EQ(form->ActiveControl(), edit);
}

TEST_F(FormTest, TabGoesThroughNestedParentsInTabOrderAndShiftTabGoesBack) {
    ShowWithFocusOn(list);
    // The panel and the group are no stops of their own; each is replaced by its children at its
    // place in the order. From list (0) the way goes to goTo (1), through the panel (2) as combo,
    // edit and the group's first and second, then to cancel (3), close (4) and round to list.
    std::vector<TWinControl*> expected{goTo, combo, edit, first, second, cancel, close, list};
    for (TWinControl* next : expected) {
        testing::PressKey(VK_TAB);
        EXPECT_EQ(Focused(), next) << "after " << next->Caption().str();
    }
    testing::PressKey(VK_TAB, ssShift);
    EXPECT_EQ(Focused(), close);
}

TEST_F(FormTest, TabSkipsControlsThatCannotTakeTheFocus) {
    ShowWithFocusOn(goTo);
    edit->SetEnabled(false);
    // Only the group is hidden, yet its buttons must drop out too: after combo, Tab passes over
    // the disabled edit and the hidden first and second and lands on cancel.
    group->SetVisible(false);
    testing::PressKey(VK_TAB);
    EXPECT_EQ(Focused(), combo);
    testing::PressKey(VK_TAB);
    EXPECT_EQ(Focused(), cancel);
}

TEST_F(FormTest, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
    ShowWithFocusOn(edit);
    testing::PressKey(VK_RETURN);
    EXPECT_EQ(clicked, std::vector<std::string>{"&GoTo"});
    form->FocusControl(list);
    testing::PressKey(VK_RETURN);
    // A focused button takes Enter for itself, so this press adds "&Cancel" and sets the form's
    // modal result. Meanwhile goTo is no longer active, and it becomes active again once the focus
    // is back on a control that is not a button.
    form->FocusControl(cancel);
    testing::PressKey(VK_RETURN);
    EXPECT_EQ(clicked, (std::vector<std::string>{"&GoTo", "&GoTo", "&Cancel"}));
    EXPECT_EQ(form->ModalResult(), mrCancel);
    EXPECT_FALSE(goTo->Active());
    form->FocusControl(edit);
    EXPECT_TRUE(goTo->Active());
}

// While its list is open a combo box of either style takes Enter and Esc
// itself (the system's box takes the item and closes the list); only a
// closed one lets them press the default and the cancel button.
TEST_F(FormTest, AnOpenDropDownListTakesEnterAndEscOnlyAClosedOneLeavesThemToTheButtons) {
    // The fixture gives cancel only a modal result; Esc presses it because of this setting.
    cancel->SetCancel(true);
    std::vector<std::uint16_t> comboKeys;
    combo->OnKeyDown = [&](TComponent*, std::uint16_t& key, TShiftState) {
        comboKeys.push_back(key);
    };
    ShowWithFocusOn(combo);
    struct Case {
        TComboBoxStyle style;
        bool dropped;
        std::uint16_t key;
        std::vector<std::string> clicked;
    };
    const std::vector<Case> cases = {
        {csDropDown, true, VK_RETURN, {}},
        {csDropDown, true, VK_ESCAPE, {}},
        {csDropDown, false, VK_RETURN, {"&GoTo"}},
        {csDropDown, false, VK_ESCAPE, {"&Cancel"}},
        {csDropDownList, true, VK_RETURN, {}},
        {csDropDownList, true, VK_ESCAPE, {}},
        {csDropDownList, false, VK_RETURN, {"&GoTo"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << static_cast<int>(row.style) << ", dropped "
                                          << row.dropped << ", key " << row.key);
        combo->SetStyle(row.style);
        form->FocusControl(combo);
        // The answer belongs to one window handle, so it is set after the style, in case the
        // change of style gives the box a new window.
        desktop.SetDefaultAnswer(combo->Handle(), CB_GETDROPPEDSTATE, row.dropped ? 1 : 0);
        clicked.clear();
        comboKeys.clear();
        testing::PressKey(row.key);
        EXPECT_EQ(clicked, row.clicked);
        // The expected clicks decide this too: a key that pressed no button must have reached the
        // combo box, and one that pressed a button must not have.
        EXPECT_EQ(comboKeys, row.clicked.empty() ? std::vector<std::uint16_t>{row.key}
                                                 : std::vector<std::uint16_t>{});
        EXPECT_EQ(combo->DroppedDown(), row.dropped);
    }
}

// Alt+Down and Alt+Up open and close the list (CB_SHOWDROPDOWN 1 and 0);
// the window's default handling sees the key, so that the Alt's release
// does not open the menu bar; the system's edit never gets it.
TEST_F(FormTest, AltDownAndAltUpFlipTheComboBoxsList) {
    ShowWithFocusOn(combo);
    std::vector<std::uint16_t> comboKeys;
    combo->OnKeyDown = [&](TComponent*, std::uint16_t& key, TShiftState) {
        comboKeys.push_back(key);
    };
    for (bool dropped : {false, true}) {
        // Each key is tried in both states because either one flips the list: Alt+Up on a closed
        // list sends 1 just as Alt+Down does, and on an open one both send 0.
        for (std::uint16_t key : {VK_DOWN, VK_UP}) {
            desktop.SetDefaultAnswer(combo->Handle(), CB_GETDROPPEDSTATE, dropped ? 1 : 0);
            recorder.ClearLog();
            testing::PressKey(key, ssAlt);
            auto shows = SendsOf(combo->Handle(), CB_SHOWDROPDOWN);
            ASSERT_EQ(shows.size(), 1u) << "dropped " << dropped << ", key " << key;
            EXPECT_EQ(shows[0].wParam, dropped ? 0u : 1u);
        }
    }
    EXPECT_TRUE(comboKeys.empty());
    EXPECT_TRUE(clicked.empty());
}

// A click puts the focus into the system's edit inside the box, which tells
// the box (CBN_SETFOCUS) but not the box's own window: Tab goes on from the
// box, not from the control that had the focus before.
TEST_F(FormTest, AfterAClickIntoTheComboBoxTabGoesOnFromTheComboBox) {
    ShowWithFocusOn(edit);
    desktop.SetFocusWindow(combo->Handle());
    testing::Notify(*combo, static_cast<std::uint16_t>(CBN_SETFOCUS));
    EXPECT_EQ(form->ActiveControl(), combo);
    // Combo has order 0 and edit 1 in the panel, so Tab lands on edit. Had the form still taken
    // edit for the active control, Tab would have gone on to first.
    testing::PressKey(VK_TAB);
    EXPECT_EQ(Focused(), edit);
}

// Arriving by Tab or Shift+Tab in an edit or the combo box's edit selects
// its whole text (EM_SETSEL 0 to -1; CB_SETEDITSEL with start 0 in the low
// word, end -1 in the high one), each time, so that typing replaces it.
TEST_F(FormTest, TabOrShiftTabIntoAnEditOrTheComboBoxSelectsItsWholeTextEveryTime) {
    combo->SetText("TFPReportLayouter");
    edit->SetText("TBandList");
    ShowWithFocusOn(goTo);
    // Counts the select-all messages of either kind sent to one control, each match adding 1. A
    // button gets neither kind and yields 0.
    auto selectsAll = [this](TWinControl* control) {
        int count = 0;
        for (const LogEntry& e : SendsOf(control->Handle(), EM_SETSEL))
            count += e.wParam == 0 && e.lParam == -1;
        // The constant is unsigned before the cast, so with 64-bit pointers it is 4294901760 and
        // not a negative number.
        for (const LogEntry& e : SendsOf(control->Handle(), CB_SETEDITSEL))
            count += e.lParam == static_cast<std::intptr_t>(0xFFFF0000u);
        return count;
    };
    struct Step {
        TShiftState shift;
        TWinControl* arrives;
        int selectsAll;
    };
    // Each step starts where the one before ended, beginning at goTo. Combo and edit are entered
    // repeatedly and from both sides, and each arrival must select exactly once; arriving at goTo
    // or first selects nothing.
    const std::vector<Step> steps = {
        {0, combo, 1},       {0, edit, 1},       {ssShift, combo, 1}, {ssShift, goTo, 0},
        {0, combo, 1},       {ssShift, goTo, 0}, {0, combo, 1},       {0, edit, 1},
        {ssShift, combo, 1}, {0, edit, 1},       {0, first, 0},       {ssShift, edit, 1},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i);
        recorder.ClearLog();
        testing::PressKey(VK_TAB, steps[i].shift);
        // A wrong stop ends the test here, since the later steps would start from the wrong
        // control.
        ASSERT_EQ(Focused(), steps[i].arrives);
        EXPECT_EQ(selectsAll(steps[i].arrives), steps[i].selectsAll);
    }
}

// The release of an Alt can go to another program, which leaves the key
// table here holding Alt; the key itself says whether Alt is part of it.
TEST_F(FormTest, EnterWithoutAltInItsKeyDataPressesTheDefaultButtonWhateverTheKeyTableHolds) {
    ShowWithFocusOn(edit);
    KeyboardState state{};
    // The current table is read first so that only the Alt entry changes; 0x80 is the bit that
    // marks a key as down.
    desktop.GetKeyboardState(state);
    state[VK_MENU] = 0x80;
    desktop.SetKeyboardState(state);
    // The message is posted directly to keep full control of its key data: 1 is a repeat count of
    // one, with the Alt bit (29) clear.
    desktop.PostMessage(edit->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    testing::ProcessMessages();
    EXPECT_EQ(clicked, std::vector<std::string>{"&GoTo"});
    // The shift binds tighter than the or, so the key data is 0x20000001: repeat count one with
    // the Alt bit set.
    desktop.PostMessage(edit->Handle(), WM_SYSKEYDOWN, VK_RETURN, 1 | 1 << 29);
    testing::ProcessMessages();
    EXPECT_EQ(clicked, std::vector<std::string>{"&GoTo"}) << "Alt+Enter is no Enter";
}

TEST_F(FormTest, TheDefaultButtonLooksDefaultOnlyWhileItAnswersEnter) {
    ShowWithFocusOn(edit);
    EXPECT_NE(desktop.Window(goTo->Handle()).style & BS_DEFPUSHBUTTON, 0u);
    form->FocusControl(close);
    // The log still holds the messages from showing the form, so only the last style sent to each
    // button counts. Close was never made the default button; it gets the look because it has the
    // focus and would answer Enter.
    auto styles = SendsOf(goTo->Handle(), BM_SETSTYLE);
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles.back().wParam, BS_PUSHBUTTON);
    EXPECT_EQ(SendsOf(close->Handle(), BM_SETSTYLE).back().wParam, BS_DEFPUSHBUTTON);
}

TEST_F(FormTest, AccessLettersPressButtonsAndEnterGroups) {
    ShowWithFocusOn(edit);
    testing::PressKey('L', ssAlt, 'l');
    EXPECT_EQ(clicked, std::vector<std::string>{"C&lose"});
    // A group cannot be pressed, so its letter moves the focus to the first control inside it and
    // adds no click.
    testing::PressKey('S', ssAlt, 's');
    EXPECT_EQ(Focused(), first);
    // Without Alt a letter is an accelerator only where the focus takes no text.
    testing::PressKey('G', 0, 'g');
    EXPECT_EQ(clicked, (std::vector<std::string>{"C&lose", "&GoTo"}));
    form->FocusControl(edit);
    testing::PressKey('G', 0, 'g');
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(FormTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    std::vector<std::string> seen;
    form->SetKeyPreview(true);
    // Setting the key to 0 swallows it: 'A' reaches the form and then the edit, 'X' only the form.
    form->OnKeyDown = [&](TComponent*, std::uint16_t& key, TShiftState) {
        seen.push_back("form");
        if (key == 'X')
            key = 0;
    };
    edit->OnKeyDown = [&](TComponent*, std::uint16_t&, TShiftState) { seen.push_back("edit"); };
    ShowWithFocusOn(edit);
    testing::PressKey('A');
    testing::PressKey('X');
    EXPECT_EQ(seen, (std::vector<std::string>{"form", "edit", "form"}));
}

TEST_F(FormTest, KeyPressCanChangeOrSwallowTheCharacter) {
    struct RecordingEdit : TEdit {
        using TEdit::TEdit;
        std::string typed;
        // Characters arrive here after OnKeyPress has had its say: 'a' comes as 'b', 'z' was set
        // to '\0' and does not come at all, and 'c' comes unchanged.
        void DefaultHandler(Message& message) override {
            if (message.msg == WM_CHAR)
                typed += static_cast<char>(message.wParam);
            TEdit::DefaultHandler(message);
        }
    };
    auto* typing = form->Create<RecordingEdit>();
    typing->SetParent(panel);
    typing->OnKeyPress = [](TComponent*, char& key) {
        if (key == 'a')
            key = 'b';
        if (key == 'z')
            key = '\0';
    };
    ShowWithFocusOn(typing);
    testing::TypeKey('a');
    testing::TypeKey('z');
    testing::TypeKey('c');
    EXPECT_EQ(typing->typed, "bc");  // the window got the changed characters only
}

TEST_F(FormTest, FocusChangesFireExitThenEnter) {
    std::vector<std::string> events;
    edit->OnExit = [&](TComponent*) { events.push_back("edit exit"); };
    list->OnEnter = [&](TComponent*) { events.push_back("list enter"); };
    ShowWithFocusOn(edit);
    form->FocusControl(list);
    EXPECT_EQ(events, (std::vector<std::string>{"edit exit", "list enter"}));
}

TEST_F(FormTest, AHandlerBoundToAMessageNumberTakesItAndTheRestFallsBack) {
    std::vector<std::string> texts;
    // The text travels as a pointer in lParam. SendMessage returns only after the handler has run,
    // so the handler can copy the text while the pointer is still valid.
    form->SetMessageHandler(0x0434, [&](Message& message) {
        texts.push_back(reinterpret_cast<const char*>(message.lParam));
    });
    WindowHandle window = form->Handle();
    desktop.SendMessage(window, 0x0434, 0, reinterpret_cast<std::intptr_t>("a/b/c"));
    // No handler is bound to this number, so it must leave texts untouched.
    desktop.SendMessage(window, 0x0435, 0, 0);
    std::string caption = "by the system";
    desktop.SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(caption.c_str()));
    EXPECT_EQ(texts, std::vector<std::string>{"a/b/c"});
    EXPECT_EQ(desktop.GetWindowText(window), caption);
}

TEST_F(FormTest, TheMainMenuCarriesItsItemsAndClicksThem) {
    auto* menu = form->Create<TMainMenu>();
    auto* closeItem = form->Create<TMenuItem>();
    auto* aboutItem = form->Create<TMenuItem>();
    closeItem->SetCaption("&Close");
    aboutItem->SetCaption("&About");
    closeItem->SetMenu(menu);
    aboutItem->SetMenu(menu);
    std::vector<std::string> items;
    aboutItem->OnClick = [&](TComponent*) { items.push_back("about"); };
    form->SetMenu(menu);
    WindowHandle window = form->Handle();
    const auto& bar = desktop.MenuItems(desktop.Window(window).menu);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[1].second, "&About");
    // Windows reports a menu choice as WM_COMMAND with the item's number in the low word of wParam
    // and a zero lParam. The number alone picks the item whose OnClick runs.
    Message command = MakeCommand(aboutItem->Command(), 0, 0);
    desktop.SendMessage(window, WM_COMMAND, command.wParam, command.lParam);
    EXPECT_EQ(items, std::vector<std::string>{"about"});
}

// Starts with an application but no form, so that each test sees the creation or the end of its
// own.
class FormLifeTest : public testing::DesktopTest {};

TEST_F(FormLifeTest, AnExceptionInOnCreateIsReportedAndTheFormStillOpens) {
    struct Failing : TForm {
        explicit Failing(TComponent* owner) : TForm(owner) {
            // Assigned in the constructor because CreateForm fires the event before it returns; a
            // handler set afterwards would come too late.
            OnCreate = [this](TComponent*) {
                steps.push_back("first step");
                throw rtl::Exception("Cannot read the unit");
            };
        }
        std::vector<std::string> steps;
    };
    // The exception must not leave CreateForm: it ends the handler after its first step, is shown
    // in one box, and the caller still gets a usable form.
    auto* form = application->CreateForm<Failing>();
    auto boxes = recorder.LogOf(LogEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot read the unit");
    EXPECT_EQ(boxes[0].wParam, MB_OK | MB_ICONERROR);
    EXPECT_EQ(form->steps, std::vector<std::string>{"first step"});
    form->Show();
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
}

TEST_F(FormLifeTest, TheDestroyEventRunsWhileTheFormIsWhole) {
    std::vector<std::string> events;
    auto* form = application->CreateForm<TForm>();
    auto* button = form->Create<TButton>();
    button->SetParent(form);
    button->SetName("Kept");
    // Looking up a named child shows whether the form still has its controls when the event runs;
    // if they were freed first, the lookup would find nothing.
    form->OnDestroy = [&](TComponent*) {
        events.push_back(form->FindComponent("Kept") != nullptr ? "controls there" : "gone");
    };
    form->Show();
    // The handle is kept because form must not be used once it has been freed.
    WindowHandle window = form->Handle();
    application->FreeComponent(form);
    EXPECT_EQ(events, std::vector<std::string>{"controls there"});
    EXPECT_FALSE(desktop.Exists(window));
    EXPECT_EQ(application->MainForm(), nullptr);
}

}  // namespace
}  // namespace kelvadin::framework

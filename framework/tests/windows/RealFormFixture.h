#pragma once
// Tests of the framework on real windows (they run under Wine): the real
// desktop, an application object and a form that holds a control of every
// kind. What a test checks it reads back from the system's own windows
// (WM_GETTEXT, LB_GETTEXT, CB_GETLBTEXT, GetFocus), never from our objects
// alone; what a user does it does through the system's controls.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/Panel.h"
#include "framework/SpeedButton.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::framework::testing {

// --- Reading the real windows ---------------------------------------------------

// The top-level windows of this process, in the system's order.
std::vector<platform::WindowHandle> OurTopLevelWindows(platform::Desktop& desktop);
// Every descendant window of parent, in the system's order.
std::vector<platform::WindowHandle> DescendantWindows(platform::Desktop& desktop,
                                                      platform::WindowHandle parent);
std::string ClassOf(platform::Desktop& desktop, platform::WindowHandle window);
// The classes of our top-level windows, without the system's input-method
// window ("IME"), which the thread has while it has any window at all.
std::multiset<std::string> OurWindowClasses(platform::Desktop& desktop);

// The text as the window itself answers WM_GETTEXT.
std::string WindowText(platform::Desktop& desktop, platform::WindowHandle window);
// The rows of a system list box (LB_GETCOUNT, LB_GETTEXT) or of a combo
// box's list (CB_GETCOUNT, CB_GETLBTEXT).
std::vector<std::string> ListRows(platform::Desktop& desktop, platform::WindowHandle list);
std::vector<std::string> ComboRows(platform::Desktop& desktop, platform::WindowHandle combo);
int ListSelection(platform::Desktop& desktop, platform::WindowHandle list);    // LB_GETCURSEL
int ComboSelection(platform::Desktop& desktop, platform::WindowHandle combo);  // CB_GETCURSEL

// Handles what waits in the queue, until the condition holds or the bound
// passes; true when it holds.
bool WaitFor(platform::Desktop& desktop, const std::function<bool()>& condition,
             std::chrono::milliseconds bound = std::chrono::seconds(10));

// --- A form with every control ----------------------------------------------------

// In Tab order: list, goTo (the default button), panel { combo, edit,
// group { first, second } }, cancel (the cancel button), close. The label
// and the speed button sit on the panel and never take the focus; the
// label's access letter focuses the edit. The menu bar holds "&File" and
// "&Help".
struct EveryControl {
    explicit EveryControl(TForm& form);

    // The controls that have windows of their own, the form's first.
    std::vector<TWinControl*> Windowed() const;

    TForm& form;
    TMainMenu* menu;
    TMenuItem* fileItem;
    TMenuItem* helpItem;
    TListBox* list;
    TButton* goTo;
    TPanel* panel;
    TLabel* label;
    TComboBox* combo;
    TEdit* edit;
    TSpeedButton* speed;
    TGroupBox* group;
    TButton* first;
    TButton* second;
    TButton* cancel;
    TButton* close;
};

extern const std::vector<std::string> ListRowTexts;
extern const std::vector<std::string> ComboItemTexts;

// Fills the list box and the combo box and chooses a row in each.
void FillLists(EveryControl& controls);

class RealFormTest : public ::testing::Test {
  protected:
    RealFormTest();
    ~RealFormTest() override;
    // The application and its windows go; not one of our top-level windows
    // may stay behind.
    void TearDown() override;

    // Shows the form in the foreground and waits until it is active.
    void ShowForm();
    // The control whose window has the focus now (GetFocus), or null.
    TWinControl* FocusedControl();

    platform::win32::Win32Desktop desktop;
    std::size_t topLevelBefore = 0;
    std::unique_ptr<TApplication> application;
    TForm* form = nullptr;
    std::unique_ptr<EveryControl> controls;
};

}  // namespace kelvadin::framework::testing

// The edit on real windows: whatever changes the system edit's text (a key,
// a character the system sends, a text set from outside, the program) fires
// OnChange once, and only when the text really changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/testing/UserActions.h"
#include "framework/tests/windows/RealFormFixture.h"
#include "platform/Constants.h"

namespace kelvadin::framework::testing {
namespace {

using namespace platform;

class EditWindowsTest : public RealFormTest {
  protected:
    EditWindowsTest() : edit(controls->edit) {
        edit->OnChange = [this](TComponent*) { changes.push_back(edit->Text().str()); };
    }
    void SendText(const char* text) {
        desktop.SendMessage(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(text));
        ProcessMessages();
    }

    TEdit* edit;
    std::vector<std::string> changes;  // the text each OnChange saw
};

TEST_F(EditWindowsTest, KeysTypedIntoTheEditChangeItsTextOnceEach) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    edit->SetFocus();
    ASSERT_EQ(FocusedControl(), edit);
    TypeKey('b');
    TypeKey('e');
    // A character as the system's message loop hands it to the window.
    desktop.PostMessage(edit->Handle(), WM_CHAR, 'g', 1);
    ProcessMessages();
    PressKey(VK_BACK);
    EXPECT_EQ(changes, (std::vector<std::string>{"b", "be", "beg", "be"}));
    EXPECT_EQ(edit->Text().str(), "be");
    EXPECT_EQ(WindowText(desktop, edit->Handle()), "be");
}

TEST_F(EditWindowsTest, ATextSetFromOutsideChangesOnceAndTheSameTextNotAtAll) {
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    SendText("unit Foo;");
    EXPECT_EQ(edit->Text().str(), "unit Foo;");
    SendText("unit Foo;");  // the system edit reports it, but nothing changed
    EXPECT_EQ(changes, std::vector<std::string>{"unit Foo;"});
    SendText("");
    EXPECT_EQ(changes, (std::vector<std::string>{"unit Foo;", ""}));
}

TEST_F(EditWindowsTest, TheProgramsOwnTextChangesOnce) {
    edit->SetText("before");  // no window yet: the object tells at once
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    EXPECT_EQ(WindowText(desktop, edit->Handle()), "before");
    edit->SetText("after");
    ProcessMessages();
    edit->SetText("after");
    ProcessMessages();
    EXPECT_EQ(changes, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(WindowText(desktop, edit->Handle()), "after");
}

TEST_F(EditWindowsTest, ALimitSetBeforeTheWindowHoldsInIt) {
    edit->SetMaxLength(3);
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    edit->SetFocus();
    for (char c : std::string("abcd"))
        TypeKey(c);
    EXPECT_EQ(WindowText(desktop, edit->Handle()), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
}

}  // namespace
}  // namespace kelvadin::framework::testing

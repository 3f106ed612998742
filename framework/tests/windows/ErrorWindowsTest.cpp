// An exception that leaves an event handler on real windows: it ends that
// event and reaches the application's error box (or its OnException hook);
// the state reached stays, and the next event works.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "framework/testing/UserActions.h"
#include "framework/tests/windows/RealFormFixture.h"
#include "platform/Constants.h"
#include "rtl/Exceptions.h"

namespace kelvadin::framework::testing {
namespace {

using namespace platform;

// One event of one control: how a handler is bound to it, how the user
// raises it, and what stays once it ran twice.
struct HandlerCase {
    const char* name;
    std::function<void(EveryControl&, const TNotifyEvent&)> bind;
    std::function<void(platform::Desktop&, EveryControl&)> raise;
    std::function<void(platform::Desktop&, EveryControl&)> check;
};

// GoogleTest names a failing case by this.
void PrintTo(const HandlerCase& test, std::ostream* out) {
    *out << test.name;
}

void Press(platform::Desktop& desktop, TButton* button) {
    desktop.SendMessage(button->Handle(), BM_CLICK, 0, 0);
    ProcessMessages();
}

const HandlerCase HandlerCases[] = {
    {"ButtonClick", [](EveryControl& c, const TNotifyEvent& h) { c.goTo->OnClick = h; },
     [](Desktop& d, EveryControl& c) { Press(d, c.goTo); },
     [](Desktop&, EveryControl& c) { EXPECT_TRUE(c.goTo->Focused()); }},
    {"ListClick", [](EveryControl& c, const TNotifyEvent& h) { c.list->OnClick = h; },
     [](Desktop&, EveryControl& c) {
         ClickAt(*c.list, {20, (c.list->ItemIndex() + 1) * 18 + 9});
         ProcessMessages();
     },
     [](Desktop& d, EveryControl& c) {
         EXPECT_EQ(c.list->ItemIndex(), 4);  // two rows on from row 2
         EXPECT_EQ(ListSelection(d, c.list->Handle()), 4);
     }},
    {"EditChange", [](EveryControl& c, const TNotifyEvent& h) { c.edit->OnChange = h; },
     [](Desktop&, EveryControl& c) {
         c.edit->SetFocus();
         TypeKey('x');
     },
     [](Desktop& d, EveryControl& c) {
         EXPECT_EQ(c.edit->Text().str(), "xx");
         EXPECT_EQ(WindowText(d, c.edit->Handle()), "xx");
     }},
    {"ComboPick", [](EveryControl& c, const TNotifyEvent& h) { c.combo->OnChange = h; },
     [](Desktop&, EveryControl& c) {
         c.combo->SetFocus();
         PressKey(VK_DOWN);
     },
     [](Desktop& d, EveryControl& c) {
         EXPECT_EQ(c.combo->ItemIndex(), 3);
         EXPECT_EQ(WindowText(d, c.combo->Handle()), "destructor");
     }},
    {"KeyDown",
     [](EveryControl& c, const TNotifyEvent& h) {
         c.edit->OnKeyDown = [h](TComponent* sender, std::uint16_t&, TShiftState) { h(sender); };
     },
     [](Desktop&, EveryControl& c) {
         c.edit->SetFocus();
         PressKey(VK_END);
     },
     [](Desktop&, EveryControl& c) { EXPECT_EQ(c.edit->Text().str(), ""); }},
    {"MenuItemClick", [](EveryControl& c, const TNotifyEvent& h) { c.helpItem->OnClick = h; },
     [](Desktop& d, EveryControl& c) {
         d.PostMessage(c.form.Handle(), WM_COMMAND, c.helpItem->Command(), 0);
         ProcessMessages();
     },
     [](Desktop&, EveryControl&) {}},
};

class HandlerErrorTest : public RealFormTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerErrorTest, TheErrorEndsTheEventAndTheNextEventWorks) {
    const HandlerCase& test = GetParam();
    FillLists(*controls);
    std::vector<std::string> reported;
    application->OnException = [&](TComponent*, const std::exception& e) {
        reported.push_back(e.what());
    };
    int calls = 0;
    int finished = 0;
    test.bind(*controls, [&](TComponent*) {
        if (++calls == 1)
            throw rtl::Exception("Cannot read the unit");
        ++finished;
    });
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    test.raise(desktop, *controls);
    EXPECT_EQ(reported, std::vector<std::string>{"Cannot read the unit"});
    EXPECT_EQ(calls, 1);
    test.raise(desktop, *controls);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(reported.size(), 1u);
    test.check(desktop, *controls);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEvent, HandlerErrorTest, ::testing::ValuesIn(HandlerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a helper thread saw of the error box before it pressed its OK button.
struct SeenBox {
    bool found = false;
    bool closed = false;
    std::string caption;
    std::vector<std::string> texts;  // of its static controls
};

// Waits (bounded) for a message box of this process, reads it, and presses
// its OK button as the user would. Runs on a thread of its own, with a
// desktop of its own, while the test's thread sits in the box's loop.
SeenBox CloseTheErrorBox() {
    win32::Win32Desktop desktop;
    SeenBox seen;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    WindowHandle box = 0;
    while (box == 0 && std::chrono::steady_clock::now() < deadline) {
        for (WindowHandle window : OurTopLevelWindows(desktop)) {
            if (ClassOf(desktop, window) == "#32770" && desktop.IsWindowVisible(window))
                box = window;
        }
        if (box == 0)
            desktop.Sleep(10);
    }
    if (box == 0)
        return seen;
    seen.found = true;
    seen.caption = desktop.GetWindowText(box);
    WindowHandle ok = 0;
    for (WindowHandle child : DescendantWindows(desktop, box)) {
        std::string kind = ClassOf(desktop, child);
        std::string text = desktop.GetWindowText(child);
        if (kind == "Static" && !text.empty())
            seen.texts.push_back(text);
        if (kind == "Button" && text == "OK")
            ok = child;
    }
    while (desktop.IsWindow(box) && std::chrono::steady_clock::now() < deadline) {
        if (ok != 0)
            desktop.PostMessage(ok, BM_CLICK, 0, 0);
        desktop.Sleep(50);
    }
    seen.closed = !desktop.IsWindow(box);
    return seen;
}

class ErrorBoxTest : public RealFormTest {};

TEST_F(ErrorBoxTest, AnErrorInAHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
    int clicks = 0;
    controls->goTo->OnClick = [&](TComponent*) {
        if (++clicks == 1)
            throw rtl::Exception("Unit file not found");
    };
    ASSERT_NO_FATAL_FAILURE(ShowForm());
    SeenBox seen;
    std::thread closer([&seen] { seen = CloseTheErrorBox(); });
    // The box is modal: the click returns once the helper has closed it.
    desktop.SendMessage(controls->goTo->Handle(), BM_CLICK, 0, 0);
    closer.join();
    ProcessMessages();

    ASSERT_TRUE(seen.found) << "no error box came up";
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(seen.caption, "Framework test");  // the application's title
    EXPECT_EQ(seen.texts, std::vector<std::string>{"Unit file not found"});
    EXPECT_EQ(clicks, 1);

    // The program goes on: the next click is an ordinary one.
    desktop.SendMessage(controls->goTo->Handle(), BM_CLICK, 0, 0);
    ProcessMessages();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(OurWindowClasses(desktop).count("#32770"), 0u);
    EXPECT_TRUE(desktop.IsWindowVisible(form->Handle()));
}

}  // namespace
}  // namespace kelvadin::framework::testing

#include "framework/Form.h"

#include <gtest/gtest.h>

#include "framework/Button.h"
#include "framework/tests/DesktopFixture.h"

namespace kelvadin::framework {
namespace {

using testing::DesktopTest;

TEST_F(DesktopTest, FormEventsRunAroundTheFormsLife) {
    std::vector<std::string> events;
    auto* form = application->CreateForm<TForm>();
    EXPECT_EQ(application->MainForm(), form);
    form->OnDestroy = [&](TComponent*) { events.push_back("destroy"); };
    application->FreeComponent(form);
    EXPECT_EQ(events, std::vector<std::string>{"destroy"});
    EXPECT_EQ(application->MainForm(), nullptr);
}

}  // namespace
}  // namespace kelvadin::framework

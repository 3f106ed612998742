#include "app/FirstCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunningCopy.h"
#include "app/SingleInstance.h"
#include "browser/Unit1.h"
#include "framework/Application.h"
#include "platform/fake/FakeDesktop.h"

namespace kelvadin::app {
namespace {

// The first copy on the fake desktop: the message loop ends when nothing
// waits, so the run comes back with the main window made.
TEST(FirstCopyTest, RunsTheMainWindowWhichALaterCopyThenFinds) {
    platform::fake::FakeDesktop desktop;
    platform::SetCurrentDesktop(&desktop);
    const auto unit = std::filesystem::temp_directory_path() / "kelvadin-first-copy.pas";
    std::ofstream(unit) << "unit A;\nimplementation\nprocedure P;\nbegin\nend;\nend.\n";
    desktop.SetCommandLine("kelvadin.exe \"" + unit.string() + "\"");
    RunningCopy seen;
    std::string caption;
    int result = RunProgram(desktop, [&] {
        framework::TApplication application;
        application.CreateForm<browser::TForm1>();
        application.Run();
        seen = FindRunningCopy(desktop, desktop.PublishedProcessId(InstanceProcessIdName));
        caption = desktop.GetWindowText(seen.mainWindow);
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_NE(seen.application, 0u);
    EXPECT_NE(seen.mainWindow, 0u);
    EXPECT_EQ(caption, "Kelvadin [" + unit.string() + "]");
    platform::SetCurrentDesktop(nullptr);
    std::filesystem::remove(unit);
}

// The box of a unit that cannot be read comes before the main window: the
// application window owns it, and it carries the program's name.
TEST(FirstCopyTest, ItsBoxesCarryTheProgramsNameAndAnOwner) {
    platform::fake::FakeDesktop desktop;
    platform::SetCurrentDesktop(&desktop);
    desktop.SetCommandLine("kelvadin.exe MISSING-FIRST-COPY.PAS");
    std::string caption;
    std::string ownerClass;
    desktop.onMessageBox = [&](std::string_view text, std::string_view boxCaption, std::uint32_t) {
        EXPECT_EQ(text, "File not found");
        caption = std::string(boxCaption);
        desktop.EnumWindows([&](platform::WindowHandle window) {
            char name[32] = {};
            desktop.GetClassName(window, name, sizeof name);
            if (std::string_view(name) != "#32770")
                return true;
            desktop.GetClassName(desktop.Window(window).owner, name, sizeof name);
            ownerClass = name;
            return false;
        });
        return platform::IDOK;
    };
    EXPECT_EQ(RunFirstCopy(), 0);
    EXPECT_EQ(caption, "Kelvadin");
    EXPECT_EQ(ownerClass, "TApplication");
    platform::SetCurrentDesktop(nullptr);
}

}  // namespace
}  // namespace kelvadin::app

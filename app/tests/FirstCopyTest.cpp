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

}  // namespace
}  // namespace kelvadin::app

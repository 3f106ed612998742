// The single-instance calls on the real desktop.

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Win32Desktop.h"

namespace kelvadin::app {
namespace {

// Checks, against the real desktop, that a process id and a desktop name published under a name
// read back, and that a named mutex tells whether it existed before. The names end in the process
// id, so test processes running side by side do not meet each other's objects.
std::string UniqueName(const char* what) {
    platform::win32::Win32Desktop desktop;
    return std::string("Kelvadin.Test.") + what + "." + std::to_string(desktop.CurrentProcessId());
}

// The desktop is named as the virtual desktop the tests run in.
TEST(Win32InstanceTest, APublishedProcessIdAndDesktopReadBack) {
    platform::win32::Win32Desktop desktop;
    const std::string name = UniqueName("Published");
    EXPECT_EQ(desktop.PublishedProcessId(name), 0u);
    EXPECT_EQ(desktop.PublishedDesktopName(name), "");
    ASSERT_TRUE(desktop.PublishProcessId(name));
    EXPECT_EQ(desktop.PublishedProcessId(name), desktop.CurrentProcessId());
    EXPECT_EQ(desktop.DesktopName(), "Default");
    EXPECT_EQ(desktop.PublishedDesktopName(name), "Default");
}

TEST(Win32InstanceTest, TheMutexTellsASecondOpening) {
    platform::win32::Win32Desktop desktop;
    const std::string name = UniqueName("Mutex");
    // Starts as true, so the check for false proves that CreateMutex wrote it.
    bool existed = true;
    platform::MutexHandle first = desktop.CreateMutex(name, existed);
    ASSERT_NE(first, 0u);
    EXPECT_FALSE(existed);
    platform::MutexHandle second = desktop.CreateMutex(name, existed);
    EXPECT_TRUE(existed);
    // A handle left open here would keep the named mutex alive for the third CreateMutex.
    desktop.CloseMutex(second);
    desktop.CloseMutex(first);
    platform::MutexHandle again = desktop.CreateMutex(name, existed);
    EXPECT_FALSE(existed);  // gone with its last handle
    desktop.CloseMutex(again);
}

}  // namespace
}  // namespace kelvadin::app

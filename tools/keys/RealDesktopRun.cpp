/*
 * Types a key string into a real window picked by its class. The desktop object lives only for one
 * run and is installed as the current one, because the key sender is handed just a window and a
 * string. The window search comes first, so nothing is typed when no class matches.
 */
#include "tools/keys/RealDesktopRun.h"

#include <iostream>
#include <string>
#include <string_view>

#include "keys/SendKeys.h"
#include "platform/Desktop.h"
#include "platform/win32/Win32Desktop.h"
#include "rtl/Exceptions.h"
#include "rtl/TextCase.h"
#include "tools/common/ToolOutput.h"

namespace kelvadin::tools {

namespace {

constexpr int ExitOk = 0;
constexpr int ExitConvertError = 1;
// 2 is skipped here because the tool already gives it for bad use and failed output.
constexpr int ExitNoWindow = 3;

platform::WindowHandle FirstTopLevelWindowOfClass(platform::Desktop& desktop,
                                                  std::string_view className) {
    platform::WindowHandle found = 0;
    desktop.EnumWindows([&](platform::WindowHandle window) {
        char name[256];
        const int length = desktop.GetClassName(window, name, static_cast<int>(sizeof name));
        // A length of 0 means no class name was read, so that window is passed over.
        if (length > 0 &&
            rtl::SameText(std::string_view(name, static_cast<std::size_t>(length)), className)) {
            found = window;
            return false;
        }
        return true;
    });
    return found;
}

// Clears the current desktop on every way out.
class InstalledDesktop {
  public:
    explicit InstalledDesktop(platform::Desktop& desktop) { platform::SetCurrentDesktop(&desktop); }
    ~InstalledDesktop() { platform::SetCurrentDesktop(nullptr); }
    // A copy's destructor would clear the current desktop while the original still needs it.
    InstalledDesktop(const InstalledDesktop&) = delete;
    InstalledDesktop& operator=(const InstalledDesktop&) = delete;
};

}  // namespace

int RunOnWindowClass(const char* className, const char* keyString) {
    platform::win32::Win32Desktop desktop;
    // Declared after desktop, so it is destroyed first and the current-desktop pointer never
    // outlives its object.
    InstalledDesktop installed(desktop);
    platform::WindowHandle window = FirstTopLevelWindowOfClass(desktop, className);
    if (window == 0) {
        std::cerr << "kelvadin-keys: no top-level window of class \"" << className << "\"\n";
        return ExitNoWindow;
    }
    try {
        keys::SendKeys(window, keyString);
    } catch (const rtl::EConvertError& e) {
        const std::string line =
            std::string("EXCEPTION ") + e.ClassName() + " " + e.Message() + '\n';
        const int written = WriteOutput("kelvadin-keys", line);
        // A failed write outranks the convert error: its nonzero code is returned instead of 1.
        return written != 0 ? written : ExitConvertError;
    }
    return ExitOk;
}

}  // namespace kelvadin::tools

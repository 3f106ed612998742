/*
 * Walks the top-level windows once, filters them by process id, then by class name, and collects
 * the first match of each kind.
 */
#include "app/RunningCopy.h"

#include "rtl/TextCase.h"

namespace kelvadin::app {

namespace {

// Class names are read into a buffer of 30 characters, NUL included.
constexpr int ClassNameRoom = 30;

bool HasClass(platform::Desktop& desktop, platform::WindowHandle window, std::string_view name) {
    char buffer[ClassNameRoom] = {};
    int length = desktop.GetClassName(window, buffer, ClassNameRoom);
    // A length of 0 or less counts as no match and never reaches the cast to an unsigned size.
    if (length <= 0)
        return false;
    return rtl::SameText(std::string_view(buffer, static_cast<std::size_t>(length)), name);
}

}  // namespace

RunningCopy FindRunningCopy(platform::Desktop& desktop, std::uint32_t processId) {
    RunningCopy found;
    if (processId == 0)
        return found;
    desktop.EnumWindows([&](platform::WindowHandle window) {
        if (desktop.GetWindowProcessId(window) != processId)
            return true;
        if (found.application == 0 && HasClass(desktop, window, ApplicationClassName))
            found.application = window;
        else if (found.mainWindow == 0 && HasClass(desktop, window, MainWindowClassName))
            found.mainWindow = window;
        // Returning false ends the enumeration, which happens only once both handles are set.
        return found.application == 0 || found.mainWindow == 0;
    });
    return found;
}

}  // namespace kelvadin::app

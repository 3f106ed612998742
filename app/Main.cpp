// kelvadin.exe: one copy at a time on the real desktop.

#include "app/FirstCopy.h"
#include "app/SingleInstance.h"
#include "platform/win32/Win32Desktop.h"

int main() {
    kelvadin::platform::win32::Win32Desktop desktop;
    kelvadin::platform::SetCurrentDesktop(&desktop);
    const int exitCode = kelvadin::app::RunProgram(desktop, kelvadin::app::RunFirstCopy);
    kelvadin::platform::SetCurrentDesktop(nullptr);
    return exitCode;
}

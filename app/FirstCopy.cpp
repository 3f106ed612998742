/*
 * Keeps the application object local to one call that blocks in the message loop.
 */
#include "app/FirstCopy.h"

#include "browser/ProgramName.h"
#include "browser/Unit1.h"
#include "framework/Application.h"

namespace kelvadin::app {

int RunFirstCopy() {
    framework::TApplication application;
    // Set first: a box can open before the main window exists.
    application.SetTitle(browser::ProgramTitle);
    application.CreateForm<browser::TForm1>();
    application.Run();
    return 0;
}

}  // namespace kelvadin::app

/*
 * The form exists before Run starts, and the application object outlives the loop.
 */
#include "app/FirstCopy.h"

#include "browser/Unit1.h"
#include "framework/Application.h"

namespace kelvadin::app {

int RunFirstCopy() {
    framework::TApplication application;
    application.CreateForm<browser::TForm1>();
    application.Run();
    return 0;
}

}  // namespace kelvadin::app

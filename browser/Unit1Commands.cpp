// Close and About.

#include "browser/AboutText.h"
#include "browser/Unit1.h"
#include "framework/Application.h"

namespace kelvadin::browser {

// Closing the main window ends the program.
void TForm1::ButCloseClick(framework::TComponent*) {
    Close();
}

void TForm1::Close1Click(framework::TComponent*) {
    Close();
}

void TForm1::About1Click(framework::TComponent*) {
    framework::ShowMessage(AboutText());
}

}  // namespace kelvadin::browser

#pragma once
// The small pop-up window that shows a control's hint below the pointer.

#include <string_view>

#include "framework/WinControl.h"

namespace kelvadin::framework {

class THintWindow : public TWinControl {
  public:
    explicit THintWindow(TComponent* owner);
    const char* ClassName() const override { return "THintWindow"; }
    bool InTabList() const override { return false; }

    // Shows the text with its top left corner at the screen point.
    void ActivateHint(platform::Point at, std::string_view text);
    void ReleaseHint();

    void WndProc(platform::Message& message) override;

  protected:
    void CreateParams(platform::CreateParams& params) override;

  private:
    void Paint();
};

}  // namespace kelvadin::framework

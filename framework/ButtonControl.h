#pragma once
// The base of push buttons and check boxes. A press on a button that does not
// have the focus first gives it the focus; a click notification that comes
// while that focus change is under way is dropped, and so is the press when
// the button still has no focus afterwards.
//
// Derived classes take the click notification in CNCommand, never by
// switching on CN_COMMAND themselves, so that rule holds for them.

#include "framework/WinControl.h"

namespace kelvadin::framework {

class TButtonControl : public TWinControl {
  public:
    explicit TButtonControl(TComponent* owner);
    const char* ClassName() const override { return "TButtonControl"; }

    bool ClicksDisabled() const { return clicksDisabled_; }
    void WndProc(platform::Message& message) override;

  protected:
    // The reflected WM_COMMAND of the button's window.
    virtual void CNCommand(platform::Message& message);

  private:
    bool clicksDisabled_ = false;
};

}  // namespace kelvadin::framework

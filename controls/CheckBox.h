#pragma once
// The program's check box. The object holds the state; the window is the
// system's "BUTTON" in its non-automatic three-state style, which never
// changes its own mark, so every change is decided here (a click
// notification, the accelerator, a property write) and pushed to the window.
// The window is made the framework's ordinary way on every system.

#include <cstdint>

#include "controls/CheckRules.h"
#include "framework/ButtonControl.h"

namespace kelvadin::controls {

class TCustomCheckBox : public framework::TButtonControl {
  public:
    explicit TCustomCheckBox(framework::TComponent* owner);
    const char* ClassName() const override { return "TCustomCheckBox"; }

    // Advances State one step of the click cycle; a click and the accelerator
    // call it.
    virtual void ToggleState();

    void WndProc(platform::Message& message) override;

    // TComponent's SetState (component-state flags) stays reachable beside
    // the check state's.
    using framework::TComponent::SetState;

  protected:
    TLeftRight Alignment() const { return alignment_; }
    // A different side re-creates the window, whose style holds it.
    void SetAlignment(TLeftRight alignment);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allowGrayed) { allowGrayed_ = allowGrayed; }
    bool Checked() const { return IsChecked(state_); }
    void SetChecked(bool checked) { SetState(StateForChecked(checked)); }
    TCheckBoxState State() const { return state_; }
    // Stores, shows in the window when there is one, then fires OnClick.
    void SetState(TCheckBoxState state);

    void CreateParams(platform::CreateParams& params) override;
    // A new window shows the state the object holds.
    void CreateWnd() override;
    void CNCommand(platform::Message& message) override;

  private:
    void ShowState();
    void CMDialogChar(platform::Message& message);

    TLeftRight alignment_ = taRightJustify;
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
};

// Publishes the check box's properties.
class TCheckBox : public TCustomCheckBox {
  public:
    using TCustomCheckBox::TCustomCheckBox;
    const char* ClassName() const override { return "TCheckBox"; }

    using TCustomCheckBox::Alignment;
    using TCustomCheckBox::AllowGrayed;
    using TCustomCheckBox::Checked;
    using TCustomCheckBox::SetAlignment;
    using TCustomCheckBox::SetAllowGrayed;
    using TCustomCheckBox::SetChecked;
    using TCustomCheckBox::SetState;
    using TCustomCheckBox::State;
};

}  // namespace kelvadin::controls

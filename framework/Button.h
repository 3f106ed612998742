#pragma once
// A push button. Enter presses the form's default button unless another push
// button has the focus, which Enter then presses; Esc presses a cancel
// button. A press hands the button's modal result to its form.

#include "framework/ButtonControl.h"

namespace kelvadin::framework {

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TButton : public TButtonControl {
  public:
    explicit TButton(TComponent* owner);
    const char* ClassName() const override { return "TButton"; }

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Whether Enter presses this button now.
    bool Active() const { return active_; }

    void Click() override;
    void WndProc(platform::Message& message) override;

  protected:
    void CreateParams(platform::CreateParams& params) override;
    void CNCommand(platform::Message& message) override;

  private:
    void SetButtonStyle(bool isDefault);
    void FocusChanged(TControl* focused);

    bool default_ = false;
    bool cancel_ = false;
    bool active_ = false;
    int modalResult_ = mrNone;
};

}  // namespace kelvadin::framework

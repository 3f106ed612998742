#pragma once
// A framed box with a caption at its top edge that holds other controls.
// Its accelerator moves the focus to its first control that can take it.

#include "framework/WinControl.h"

namespace kelvadin::framework {

class TCustomGroupBox : public TWinControl {
  public:
    explicit TCustomGroupBox(TComponent* owner);
    const char* ClassName() const override { return "TCustomGroupBox"; }

    void WndProc(platform::Message& message) override;

  protected:
    void CreateParams(platform::CreateParams& params) override;
};

class TGroupBox : public TCustomGroupBox {
  public:
    using TCustomGroupBox::TCustomGroupBox;
    const char* ClassName() const override { return "TGroupBox"; }
};

}  // namespace kelvadin::framework

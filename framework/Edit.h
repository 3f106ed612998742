#pragma once
// A one-line edit. OnChange fires when the text really changes, whether the
// user typed or the program set it; setting the text it already has fires
// nothing.

#include <cstdint>

#include "framework/WinControl.h"

namespace kelvadin::framework {

class TCustomEdit : public TWinControl {
  public:
    explicit TCustomEdit(TComponent* owner);
    const char* ClassName() const override { return "TCustomEdit"; }

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    // Whether the whole text is selected when the focus arrives by keyboard
    // or by the program, so that typing replaces it.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
    TNotifyEvent OnChange;

    void WndProc(platform::Message& message) override;

  protected:
    void CreateParams(platform::CreateParams& params) override;
    void CreateWnd() override;
    virtual void Change();

  private:
    int maxLength_ = 0;  // 0: as much as the text holds
    bool autoSelect_ = true;
};

class TEdit : public TCustomEdit {
  public:
    using TCustomEdit::TCustomEdit;
    const char* ClassName() const override { return "TEdit"; }
};

}  // namespace kelvadin::framework

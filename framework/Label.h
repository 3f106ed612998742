#pragma once
// A caption on its parent. It never takes the focus; "&" in its caption
// marks an access letter unless ShowAccelChar is off. With AutoSize on, the
// label takes the size of its caption in its font, keeping its left and top.

#include "framework/WinControl.h"

namespace kelvadin::framework {

class TCustomLabel : public TWinControl {
  public:
    explicit TCustomLabel(TComponent* owner);
    const char* ClassName() const override { return "TCustomLabel"; }
    bool InTabList() const override { return false; }
    bool CanFocus() override { return false; }
    // A caption wider in the fonts at hand than planned reaches under the
    // neighbours: beneath them, it never paints over them.
    bool LiesBeneathSiblings() const override { return true; }

    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    // The control that the label's access letter focuses, or null.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control) { focusControl_ = control; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    void WndProc(platform::Message& message) override;
    void Loaded() override;

  protected:
    void CreateParams(platform::CreateParams& params) override;
    void CreateWnd() override;
    // Sizes the label to its caption when AutoSize is on; not while a layout
    // is read, as the font and caption are not all there yet.
    void AdjustBounds();

  private:
    bool showAccelChar_ = true;
    bool autoSize_ = true;
    TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
  public:
    using TCustomLabel::TCustomLabel;
    const char* ClassName() const override { return "TLabel"; }
};

}  // namespace kelvadin::framework

#pragma once
// A flat tool button showing a picture, whose bottom-left pixel's colour is
// drawn as transparent. It never takes the focus: a click only fires OnClick.

#include "framework/Bitmap.h"
#include "framework/CustomControl.h"

namespace kelvadin::framework {

class TSpeedButton : public TCustomControl {
  public:
    explicit TSpeedButton(TComponent* owner);
    const char* ClassName() const override { return "TSpeedButton"; }
    bool InTabList() const override { return false; }
    bool CanFocus() override { return false; }

    TBitmap& Glyph() { return glyph_; }
    const TBitmap& Glyph() const { return glyph_; }
    void GlyphChanged() { Invalidate(); }
    // True while the pointer holds it down.
    bool Pressed() const { return pressed_; }

    void WndProc(platform::Message& message) override;

  protected:
    void Paint() override;

  private:
    void MouseDown();
    void MouseMove(platform::Point at);
    void MouseUp(platform::Point at);
    bool Inside(platform::Point at) const;

    TBitmap glyph_;
    bool pressed_ = false;
    bool tracking_ = false;
};

}  // namespace kelvadin::framework

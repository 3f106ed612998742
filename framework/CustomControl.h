#pragma once
// A windowed control that paints itself: WM_PAINT reaches Paint with the
// canvas on the paint's device context.

#include "framework/Canvas.h"
#include "framework/WinControl.h"

namespace kelvadin::framework {

class TCustomControl : public TWinControl {
  public:
    explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}
    const char* ClassName() const override { return "TCustomControl"; }

    TCanvas& Canvas() { return canvas_; }
    void WndProc(platform::Message& message) override;

  protected:
    void CreateParams(platform::CreateParams& params) override;
    virtual void Paint() {}
    void Invalidate();

  private:
    void WMPaint();

    TCanvas canvas_;
};

// Fills a frame one pixel wide: light on the top and left, dark below and right.
void DrawBevel(TCanvas& canvas, platform::Rect rect, TColor topLeft, TColor bottomRight);

}  // namespace kelvadin::framework

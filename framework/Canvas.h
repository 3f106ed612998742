#pragma once
// A drawing surface over a device context: a brush for fills and a font for
// text. Text is drawn in the font's colour on the brush's colour.

#include <cstdint>
#include <string_view>

#include "framework/Graphics.h"
#include "platform/Types.h"

namespace kelvadin::framework {

class TCanvas {
  public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas();

    platform::DeviceContext Handle() const { return handle_; }
    // Takes a device context to draw on (0: lets go of it, putting back the
    // font it had).
    void SetHandle(platform::DeviceContext dc);

    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }

    void FillRect(const platform::Rect& rect);
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
    void MoveTo(std::int32_t x, std::int32_t y);
    std::int32_t TextWidth(std::string_view text);
    std::int32_t TextHeight(std::string_view text);

  private:
    void SelectFont();

    platform::DeviceContext handle_ = 0;
    platform::GdiObject previousFont_ = 0;
    bool fontSelected_ = false;
    TBrush brush_;
    TFont font_;
};

}  // namespace kelvadin::framework

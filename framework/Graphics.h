#pragma once
// Colours and fonts as controls hold them. A colour is either red, green and
// blue, or a system colour (negative: -(index + 1)) that the window system
// resolves when it is drawn, so it follows the user's scheme.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Constants.h"
#include "platform/Types.h"

namespace kelvadin::framework {

using TColor = std::int32_t;

constexpr TColor SystemColor(int index) {
    return -(index + 1);
}
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = SystemColor(platform::COLOR_WINDOW);
constexpr TColor clWindowText = SystemColor(platform::COLOR_WINDOWTEXT);
constexpr TColor clHighlight = SystemColor(platform::COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(platform::COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(platform::COLOR_BTNFACE);
constexpr TColor clBtnText = SystemColor(platform::COLOR_BTNTEXT);
constexpr TColor clBtnHighlight = SystemColor(platform::COLOR_BTNHIGHLIGHT);
constexpr TColor clInfoText = SystemColor(platform::COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(platform::COLOR_INFOBK);

// The names of the colours as layouts write them ("clWindowText").
bool ColorToIdent(TColor color, std::string& name);
bool IdentToColor(std::string_view name, TColor& color);

// The colour as red, green and blue; system colours are looked up now.
platform::Color ColorToRGB(TColor color);

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

// A font description; every change is reported through OnChange. The height
// counts pixels; a negative height is the character height, a positive one
// the character cell height, as the window system takes them.
class TFont {
  public:
    TFont() = default;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    ~TFont();

    std::function<void()> OnChange;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name);
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // Copies the description of another font (one change report).
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;

    // The window system's font, made on first use and remade after a change
    // of its shape (the colour is no part of it). A face the system lacks,
    // or has in other sizes only than the character height asked, is
    // replaced by the first of its stand-ins that the system has.
    platform::GdiObject Handle();

  private:
    bool SameShapeAs(const TFont& other) const;
    platform::GdiObject CreateInFace(const char* face, std::int32_t height) const;
    void Changed(bool shapeChanged = true);
    void FreeHandle();

    std::string name_ = "System";
    std::int32_t height_ = -13;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
    platform::GdiObject handle_ = 0;
};

// The faces to draw in, in turn, when a system lacks a face that layouts
// name: faces whose text is no wider than the named one's, so that captions
// measured in it keep to the places laid out for them. A stand-in is asked
// for in the named face's cell height (a character height of
// characterHeight pixels takes cellHeight), so that lines keep their pitch.
struct TFaceStandIns {
    std::vector<const char*> faces;
    std::int32_t characterHeight = 1;
    std::int32_t cellHeight = 1;
};
// Null for a face without stand-ins.
const TFaceStandIns* StandInsFor(std::string_view face);

// The fill of a canvas.
class TBrush {
  public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

  private:
    TColor color_ = clWhite;
};

}  // namespace kelvadin::framework

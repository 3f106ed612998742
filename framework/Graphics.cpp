#include "framework/Graphics.h"

#include "platform/Desktop.h"
#include "rtl/TextCase.h"

namespace kelvadin::framework {

namespace {
struct ColorName {
    TColor color;
    const char* name;
};
// Red is in the low byte and blue in the high one, so 0x0000FF is clRed. System colours are
// negative and cannot collide with the RGB entries.
constexpr ColorName colorNames[] = {
    {clBlack, "clBlack"},         {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},         {0x008080, "clOlive"},
    {clNavy, "clNavy"},           {0x800080, "clPurple"},
    {clTeal, "clTeal"},           {clGray, "clGray"},
    {clSilver, "clSilver"},       {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},         {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},         {clFuchsia, "clFuchsia"},
    {0xFFFF00, "clAqua"},         {clWhite, "clWhite"},
    {clWindow, "clWindow"},       {clWindowText, "clWindowText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},     {SystemColor(16), "clBtnShadow"},
    {clBtnText, "clBtnText"},     {clBtnHighlight, "clBtnHighlight"},
    {clInfoText, "clInfoText"},   {clInfoBk, "clInfoBk"},
};
}  // namespace

// Without a match the result is false and name keeps its old value; IdentToColor treats color the
// same way.
bool ColorToIdent(TColor color, std::string& name) {
    for (const ColorName& entry : colorNames) {
        if (entry.color == color) {
            name = entry.name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(std::string_view name, TColor& color) {
    for (const ColorName& entry : colorNames) {
        if (rtl::SameText(entry.name, name)) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

platform::Color ColorToRGB(TColor color) {
    // Undoes SystemColor: index 16 is stored as -17, and 17 - 1 gives 16 again.
    if (color < 0)
        return platform::CurrentDesktop().GetSysColor(-color - 1);
    return static_cast<platform::Color>(color) & 0xFFFFFF;
}

TFont::~TFont() {
    FreeHandle();
}

void TFont::SetName(std::string_view name) {
    if (name_ == name)
        return;
    name_ = std::string(name);
    Changed();
}

void TFont::SetHeight(std::int32_t height) {
    if (height_ == height)
        return;
    height_ = height;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color_ == color)
        return;
    color_ = color;
    // The system font carries no colour, so the handle is kept.
    Changed(false);
}

void TFont::SetStyle(TFontStyles style) {
    if (style_ == style)
        return;
    style_ = style;
    Changed();
}

void TFont::Assign(const TFont& source) {
    if (SameAs(source))
        return;
    // Must be worked out before the fields are copied; afterwards the shapes would compare equal
    // and a stale handle would survive.
    const bool shapeChanged = !SameShapeAs(source);
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    Changed(shapeChanged);
}

bool TFont::SameAs(const TFont& other) const {
    return SameShapeAs(other) && color_ == other.color_;
}

bool TFont::SameShapeAs(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && style_ == other.style_;
}

const TFaceStandIns* StandInsFor(std::string_view face) {
    // The panel's serif face: 13 pixels high, a cell of 16, and
    // "Restrict to object:" 93 pixels wide. In a cell of 16 Liberation Sans
    // Narrow takes 87 (Liberation Serif 97, Wine's MS Sans Serif 102, DejaVu
    // Sans 115, at a character height of 13).
    static const TFaceStandIns msSerif{{"Liberation Sans Narrow"}, 13, 16};
    // The window's face, a bitmap face of 13 pixels: at another height (on a
    // screen of more pixels per inch) it is drawn in a face that scales, in
    // a cell no deeper than the rows laid out for 13 pixels in 16.
    static const TFaceStandIns system{{"Liberation Sans"}, 13, 15};
    if (rtl::SameText(face, "MS Serif"))
        return &msSerif;
    return rtl::SameText(face, "System") ? &system : nullptr;
}

namespace {
// Whether the system draws a font in the face it was asked for. A bitmap
// face is a stand-in's better only at the character height it was laid out
// in: at another, the system would pick another size or enlarge its dots.
bool DrawnAsAsked(platform::GdiObject font, std::string_view face, std::int32_t height,
                  const TFaceStandIns* standIns) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    const platform::DeviceContext dc = desktop.GetDC(0);
    const platform::GdiObject previous = desktop.SelectObject(dc, font);
    const std::string drawn = desktop.GetTextFace(dc);
    platform::TextMetrics metrics;
    const bool measured = desktop.GetTextMetrics(dc, metrics);
    desktop.SelectObject(dc, previous);
    desktop.ReleaseDC(0, dc);
    const bool laidOutHeight =
        standIns == nullptr || height >= 0 || -height == standIns->characterHeight;
    return rtl::SameText(drawn, face) && (laidOutHeight || !measured || metrics.scalable);
}

// A negative height is a character height: the stand-in gets the cell the
// named face has for it.
std::int32_t StandInHeight(const TFaceStandIns& standIns, std::int32_t height) {
    if (height >= 0)
        return height;
    // Scales with rounding to the nearest pixel: for 13 and 16, a height of -13 gives (208 + 6) /
    // 13 = 16. The positive result asks for a cell height.
    return (-height * standIns.cellHeight + standIns.characterHeight / 2) /
           standIns.characterHeight;
}
}  // namespace

platform::GdiObject TFont::CreateInFace(const char* face, std::int32_t height) const {
    platform::FontSpec request;
    request.name = face;
    request.height = height;
    request.bold = (style_ & fsBold) != 0;
    request.italic = (style_ & fsItalic) != 0;
    request.underline = (style_ & fsUnderline) != 0;
    request.strikeOut = (style_ & fsStrikeOut) != 0;
    return platform::CurrentDesktop().CreateFont(request);
}

platform::GdiObject TFont::Handle() {
    if (handle_ != 0)
        return handle_;
    handle_ = CreateInFace(name_.c_str(), height_);
    const TFaceStandIns* standIns = StandInsFor(name_);
    if (handle_ == 0 || standIns == nullptr || DrawnAsAsked(handle_, name_, height_, standIns))
        return handle_;
    for (const char* face : standIns->faces) {
        const std::int32_t standInHeight = StandInHeight(*standIns, height_);
        const platform::GdiObject candidate = CreateInFace(face, standInHeight);
        if (candidate != 0 && DrawnAsAsked(candidate, face, standInHeight, nullptr)) {
            platform::CurrentDesktop().DeleteObject(std::exchange(handle_, candidate));
            break;
        }
        if (candidate != 0)
            platform::CurrentDesktop().DeleteObject(candidate);
    }
    return handle_;
}

void TFont::Changed(bool shapeChanged) {
    if (shapeChanged)
        FreeHandle();
    if (OnChange)
        OnChange();
}

void TFont::FreeHandle() {
    // Zeroing the handle prevents a second deletion and makes the next Handle call build a new
    // font.
    if (handle_ != 0)
        platform::CurrentDesktop().DeleteObject(std::exchange(handle_, 0));
}

}  // namespace kelvadin::framework

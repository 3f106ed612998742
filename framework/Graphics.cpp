#include "framework/Graphics.h"

#include "platform/Desktop.h"
#include "rtl/TextCase.h"

namespace kelvadin::framework {

namespace {
struct ColorName {
    TColor color;
    const char* name;
};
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

platform::GdiObject TFont::Handle() {
    if (handle_ == 0) {
        platform::FontSpec request;
        request.name = name_.c_str();
        request.height = height_;
        request.bold = (style_ & fsBold) != 0;
        request.italic = (style_ & fsItalic) != 0;
        request.underline = (style_ & fsUnderline) != 0;
        request.strikeOut = (style_ & fsStrikeOut) != 0;
        handle_ = platform::CurrentDesktop().CreateFont(request);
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
    if (handle_ != 0)
        platform::CurrentDesktop().DeleteObject(std::exchange(handle_, 0));
}

}  // namespace kelvadin::framework

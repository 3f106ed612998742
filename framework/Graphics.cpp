#include "framework/Graphics.h"

#include "platform/Desktop.h"

namespace kelvadin::framework {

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
    Changed();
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
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
           style_ == other.style_;
}

platform::GdiObject TFont::Handle() {
    if (handle_ == 0) {
        platform::FontSpec spec;
        spec.name = name_.c_str();
        spec.height = height_;
        spec.bold = (style_ & fsBold) != 0;
        spec.italic = (style_ & fsItalic) != 0;
        spec.underline = (style_ & fsUnderline) != 0;
        spec.strikeOut = (style_ & fsStrikeOut) != 0;
        handle_ = platform::CurrentDesktop().CreateFont(spec);
    }
    return handle_;
}

void TFont::Changed() {
    FreeHandle();
    if (OnChange)
        OnChange();
}

void TFont::FreeHandle() {
    if (handle_ != 0)
        platform::CurrentDesktop().DeleteObject(std::exchange(handle_, 0));
}

}  // namespace kelvadin::framework

#include "framework/Control.h"

#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/Messages.h"
#include "framework/WinControl.h"

namespace kelvadin::framework {

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t{number} * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t divisor = denominator < 0 ? -std::int64_t{denominator} : denominator;
    const std::int64_t quotient = ((product < 0 ? -product : product) + divisor / 2) / divisor;
    return static_cast<std::int32_t>(negative ? -quotient : quotient);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    // Takes this control out of the menu's users_ list, which would otherwise keep a dangling
    // pointer.
    SetPopupMenu(nullptr);
    // The callback captures this, and font_ lives on until after this body.
    font_.OnChange = nullptr;
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (menu == popupMenu_)
        return;
    // popupMenu_ and the menu's users_ list mirror each other, so the old menu forgets the control
    // before the new one records it.
    if (popupMenu_ != nullptr)
        std::erase(popupMenu_->users_, this);
    popupMenu_ = menu;
    if (menu != nullptr)
        menu->users_.push_back(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    if (parent != nullptr)
        parent->InsertControl(this);
}

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height) {
    platform::Rect bounds{left, top, left + width, top + height};
    // Equal bounds stop here, so a layout pass that sets the same bounds again does not start
    // another one.
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    BoundsChanged();
    if (parent_ != nullptr)
        parent_->AlignControls();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
    if (parent_ != nullptr)
        parent_->AlignControls();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetCaption(std::string_view caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    Perform(CM_TEXTCHANGED);
}

bool TControl::TakeTextFromWindow(std::string_view text) {
    // No CM_TEXTCHANGED is sent, unlike in SetCaption: the window already shows this text.
    if (caption_ == text)
        return false;
    caption_ = text;
    return true;
}

void TControl::SetParentFont(bool parentFont) {
    Follow(parentFont_, parentFont, [this] { ParentFontChanged(); });
}

void TControl::FontChanged() {
    // A font change from outside means the control has its own font now. During ParentFontChanged
    // the flag is set, and the control goes on following its parent.
    if (!takingParentFont_)
        parentFont_ = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || parent_ == nullptr)
        return;
    // Assign reaches FontChanged through font_.OnChange, so the flag has to be up for the whole
    // call.
    takingParentFont_ = true;
    font_.Assign(static_cast<TControl*>(parent_)->Font());
    takingParentFont_ = false;
}

void TControl::SetColor(TColor color) {
    // Setting a colour ends the following even when the value is the same and Store sends nothing.
    parentColor_ = false;
    Store(color_, color, CM_COLORCHANGED);
}

void TControl::SetParentColor(bool parentColor) {
    Follow(parentColor_, parentColor, [this] { ParentColorChanged(); });
}

void TControl::ParentColorChanged() {
    // Goes through Store because SetColor would clear parentColor_ and end the following.
    if (parentColor_ && parent_ != nullptr)
        Store(color_, static_cast<TControl*>(parent_)->Color(), CM_COLORCHANGED);
}

void TControl::SetShowHint(bool showHint) {
    parentShowHint_ = false;
    Store(showHint_, showHint, CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool parentShowHint) {
    Follow(parentShowHint_, parentShowHint, [this] { ParentShowHintChanged(); });
}

void TControl::ParentShowHintChanged() {
    if (parentShowHint_ && parent_ != nullptr)
        Store(showHint_, static_cast<TControl*>(parent_)->ShowHint(), CM_SHOWHINTCHANGED);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    align_ = align;
    if (parent_ != nullptr)
        parent_->AlignControls();
}

void TControl::Click() {
    Fire(OnClick, this);
}

std::intptr_t TControl::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    platform::Message message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.result;
}

void TControl::WndProc(platform::Message& message) {
    switch (message.msg) {
        case CM_PARENTFONTCHANGED:
            ParentFontChanged();
            break;
        case CM_PARENTCOLORCHANGED:
            ParentColorChanged();
            break;
        case CM_PARENTSHOWHINTCHANGED:
            ParentShowHintChanged();
            break;
        default:
            DefaultHandler(message);
    }
}

void TControl::DefaultHandler(platform::Message&) {}

void TControl::ChangeScale(int multiplier, int divider) {
    if (multiplier == divider || divider == 0)
        return;
    SetBounds(MulDiv(Left(), multiplier, divider), MulDiv(Top(), multiplier, divider),
              MulDiv(Width(), multiplier, divider), MulDiv(Height(), multiplier, divider));
    if (!parentFont_)
        font_.SetHeight(MulDiv(font_.Height(), multiplier, divider));
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

void TControl::SetParentComponent(TComponent* parent) {
    // A parent that is not a windowed control, or null, is ignored and the present parent stays.
    if (auto* windowed = dynamic_cast<TWinControl*>(parent))
        SetParent(windowed);
}

TCustomForm* TControl::ParentForm() {
    // Climbs to the topmost control; the result is null if that one is not a form.
    TControl* control = this;
    while (control->parent_ != nullptr)
        control = control->parent_;
    return dynamic_cast<TCustomForm*>(control);
}

}  // namespace kelvadin::framework

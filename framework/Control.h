#pragma once
// A control: a component with bounds, a parent, a caption, a font, a colour
// and a hint. The control holds its state; TWinControl mirrors it to a window
// when one exists. Changes are announced as CM_ messages through Perform, so
// each class reacts to them in its WndProc.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Component.h"
#include "framework/Events.h"
#include "framework/Graphics.h"
#include "platform/Types.h"
#include "rtl/ShortString.h"

namespace kelvadin::framework {

class TWinControl;
class TCustomForm;
class TPopupMenu;

// number * numerator / denominator, the product in 64 bits and the quotient
// rounded to the nearest integer (halves away from zero): how positions,
// sizes and fonts are scaled. -1 for a denominator of 0.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

// The pointer shown while a control is dragged.
constexpr std::int32_t crDrag = -12;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TControlStyleFlag : std::uint32_t {
    csAcceptsControls = 1u << 0,
    csCaptureMouse = 1u << 1,
    csDesignInteractive = 1u << 2,
    csClickEvents = 1u << 3,  // a press and release on the control is a click
    csFramed = 1u << 4,
    csSetCaption = 1u << 5,  // the caption follows the name while designing
    csOpaque = 1u << 6,
    csDoubleClicks = 1u << 7,  // double clicks arrive as double clicks
    csFixedWidth = 1u << 8,
    csFixedHeight = 1u << 9,
};
using TControlStyle = std::uint32_t;

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    std::int32_t Left() const { return bounds_.left; }
    std::int32_t Top() const { return bounds_.top; }
    std::int32_t Width() const { return bounds_.Width(); }
    std::int32_t Height() const { return bounds_.Height(); }
    void SetLeft(std::int32_t left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(std::int32_t top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(std::int32_t width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(std::int32_t height) { SetBounds(Left(), Top(), Width(), height); }
    const platform::Rect& BoundsRect() const { return bounds_; }
    virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const rtl::String255& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    // The same text; edits and combo boxes call it their text.
    const rtl::String255& Text() const { return caption_; }
    void SetText(std::string_view text) { SetCaption(text); }

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string_view hint) { hint_ = std::string(hint); }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle style) { controlStyle_ = style; }
    std::int32_t Cursor() const { return cursor_; }
    void SetCursor(std::int32_t cursor) { cursor_ = cursor; }
    std::int32_t HelpContext() const { return helpContext_; }
    void SetHelpContext(std::int32_t context) { helpContext_ = context; }
    // Kept and stored; the framework starts no drag of its own.
    std::int32_t DragCursor() const { return dragCursor_; }
    void SetDragCursor(std::int32_t cursor) { dragCursor_ = cursor; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    // The menu a right click on the control pops up; null for none.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    // Fires OnClick.
    virtual void Click();

    // Handles a message at once, without the window system.
    std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Each class switches on the numbers it handles and passes the rest on
    // to its base; what no class takes reaches DefaultHandler.
    virtual void WndProc(platform::Message& message);
    virtual void DefaultHandler(platform::Message& message);

    // Scales position, size and font height by multiplier / divider (each
    // with MulDiv), as for a screen of another resolution.
    virtual void ChangeScale(int multiplier, int divider);

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // The form the control stands on (itself for a form), or null.
    TCustomForm* ParentForm();

  protected:
    friend class TWinControl;  // keeps the parent link of its children
    friend class TPopupMenu;   // forgets itself in the controls that use it

    // The window, if the control has one, shows the new bounds.
    virtual void BoundsChanged() {}
    // Takes a text that the window already shows (the user typed it):
    // stored without being pushed back; true when it differs.
    bool TakeTextFromWindow(std::string_view text);
    void FontChanged();
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentShowHintChanged();

    // The properties a control takes from its parent until it sets its own
    // (colour, ShowHint, 3-D look, font) share two steps. Store keeps a new
    // value and announces it with the CM_ message when it differs; Follow
    // sets whether the control follows its parent and, when it starts to,
    // takes the parent's value.
    template <typename T>
    void Store(T& field, const T& value, std::uint32_t changed) {
        if (field == value)
            return;
        field = value;
        Perform(changed);
    }
    template <typename TakeFromParent>
    static void Follow(bool& follows, bool value, TakeFromParent takeFromParent) {
        follows = value;
        if (value)
            takeFromParent();
    }

    platform::Rect bounds_{0, 0, 0, 0};
    TWinControl* parent_ = nullptr;

  private:
    bool visible_ = true;
    bool enabled_ = true;
    rtl::String255 caption_;
    TFont font_;
    bool parentFont_ = true;
    bool takingParentFont_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TAlign align_ = alNone;
    TControlStyle controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    std::int32_t cursor_ = 0;
    std::int32_t helpContext_ = 0;
    std::int32_t dragCursor_ = crDrag;
    TDragMode dragMode_ = dmManual;
    TPopupMenu* popupMenu_ = nullptr;
};

}  // namespace kelvadin::framework

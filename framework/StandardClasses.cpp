// The framework's classes as stored layouts name them, with their stored
// properties in the order a layout writes them.
#include <string>

#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/Panel.h"
#include "framework/SpeedButton.h"
#include "framework/StandardProperties.h"

namespace kelvadin::framework {

namespace {

using PropList = std::vector<TPropertyInfo>;

// Adds the four font rows and the flags for following the parent's colour, font and hint setting,
// in that order. The argument is the class's default for ParentColor and belongs with the fallback
// given to C::Color. With false, a panel in its own clBtnFace needs neither row, and one that
// follows its parent stores only ParentColor. With true, a label in its own clBtnFace stores
// ParentColor as false and leaves Color out, because the colour equals the fallback.
template <typename T>
PropList FontAndParents(bool parentColor = true) {
    using C = ControlProps<T>;
    // Joining lists with + keeps the operands' order, so the place of a term in these expressions
    // is the place of its rows in the layout.
    return C::Font() + PropList{C::ParentColor(parentColor), C::ParentFont(), C::ParentShowHint()};
}

PropList FormProperties() {
    using C = ControlProps<TForm>;
    using P = Props<TForm>;
    return C::Common() + PropList{C::Caption(), C::Color(clBtnFace), C::Ctl3D(), C::Enabled()} +
           C::Font() +
           PropList{P::Boolean(
                        "KeyPreview", [](TForm& f) { return f.KeyPreview(); },
                        [](TForm& f, bool v) { f.SetKeyPreview(v); }, false),
                    P::Reference<TWinControl>(
                        "ActiveControl", [](TForm& f) { return f.ActiveControl(); },
                        [](TForm& f, TWinControl* c) { f.SetActiveControl(c); }),
                    P::Reference<TMainMenu>(
                        "Menu", [](TForm& f) { return f.Menu(); },
                        [](TForm& f, TMainMenu* m) { f.SetMenu(m); }),
                    P::Integer(
                        "PixelsPerInch", [](TForm& f) { return f.PixelsPerInch(); },
                        [](TForm& f, std::int64_t v) { f.SetPixelsPerInch(static_cast<int>(v)); },
                        std::nullopt),
                    P::Boolean(
                        "Scaled", [](TForm& f) { return f.Scaled(); },
                        [](TForm& f, bool v) { f.SetScaled(v); }, true),
                    C::ShowHint(),
                    C::Visible(false),
                    P::EventOf("OnCreate", &TForm::OnCreate),
                    P::EventOf("OnDestroy", &TForm::OnDestroy),
                    P::EventOf("OnShow", &TForm::OnShow)} +
           C::FocusEvents();
}

// Each default given in these tables must equal what a newly constructed control holds. A property
// at its default is left out of the layout, so on loading it comes from the constructor alone. For
// example, a button with ModalResult 0 has no such row, and a constructor that began with 1 would
// change every button stored that way.
PropList ButtonProperties() {
    using C = ControlProps<TButton>;
    using P = Props<TButton>;
    return C::Common() +
           PropList{
               P::Boolean(
                   "Cancel", [](TButton& b) { return b.Cancel(); },
                   [](TButton& b, bool v) { b.SetCancel(v); }, false),
               C::Caption(),
               P::Boolean(
                   "Default", [](TButton& b) { return b.Default(); },
                   [](TButton& b, bool v) { b.SetDefault(v); }, false),
               C::Enabled(),
               P::Integer(
                   "ModalResult", [](TButton& b) { return b.ModalResult(); },
                   [](TButton& b, std::int64_t v) { b.SetModalResult(static_cast<int>(v)); }, 0)} +
           FontAndParents<TButton>() +
           PropList{C::ShowHint(), C::TabOrder(), C::TabStop(true), C::Visible(), C::OnClick()} +
           C::FocusEvents();
}

// A list box normally has its own window colour, hence clWindow together with false for
// ParentColor. Items.Strings is one flat row name, not a nested object: its getter returns a
// reference to the control's own list, so the lines are read from and written to that list
// directly and no setter is needed. The Style names must keep the order of TListBoxStyle, as the
// setter casts the number straight to it.
PropList ListBoxProperties() {
    using C = ControlProps<TListBox>;
    using P = Props<TListBox>;
    return C::Common() + PropList{C::Align(), C::Color(clWindow), C::Ctl3D(), C::Enabled()} +
           FontAndParents<TListBox>(false) +
           PropList{
               P::Boolean(
                   "IntegralHeight", [](TListBox& l) { return l.IntegralHeight(); },
                   [](TListBox& l, bool v) { l.SetIntegralHeight(v); }, false),
               P::Integer(
                   "ItemHeight", [](TListBox& l) { return l.ItemHeight(); },
                   [](TListBox& l, std::int64_t v) { l.SetItemHeight(static_cast<int>(v)); }, 16),
               P::Strings("Items.Strings", [](TListBox& l) -> rtl::TStrings& { return l.Items(); }),
               C::ParentCtl3D(),
               C::ShowHint(),
               P::Enum(
                   "Style", {"lbStandard", "lbOwnerDrawFixed"},
                   [](TListBox& l) { return l.Style(); },
                   [](TListBox& l, std::int64_t v) { l.SetStyle(static_cast<TListBoxStyle>(v)); },
                   lbStandard),
               C::TabOrder(),
               C::TabStop(true),
               C::Visible(),
               C::OnClick(),
               P::EventOf("OnDblClick", &TListBox::OnDblClick),
               P::EventOf("OnDrawItem", &TListBox::OnDrawItem)} +
           C::FocusEvents();
}

// Style stands first after the common rows, out of alphabetical order, so a reader that applies
// rows as they come sets it before the items and the text. The edit text is the Caption property
// under the row name Text, and it follows Items.Strings for the same reader. DropDownCount is left
// out at 8 and ItemHeight at 16.
PropList ComboBoxProperties() {
    using C = ControlProps<TComboBox>;
    using P = Props<TComboBox>;
    return C::Common() +
           PropList{
               P::Enum(
                   "Style", {"csDropDown", "csDropDownList"},
                   [](TComboBox& b) { return b.Style(); },
                   [](TComboBox& b, std::int64_t v) { b.SetStyle(static_cast<TComboBoxStyle>(v)); },
                   csDropDown),
               C::Color(clWindow), C::Ctl3D(),
               P::Integer(
                   "DropDownCount", [](TComboBox& b) { return b.DropDownCount(); },
                   [](TComboBox& b, std::int64_t v) { b.SetDropDownCount(static_cast<int>(v)); },
                   8),
               C::Enabled()} +
           FontAndParents<TComboBox>(false) +
           PropList{
               P::Integer(
                   "ItemHeight", [](TComboBox& b) { return b.ItemHeight(); },
                   [](TComboBox& b, std::int64_t v) { b.SetItemHeight(static_cast<int>(v)); }, 16),
               P::Strings("Items.Strings",
                          [](TComboBox& b) -> rtl::TStrings& { return b.Items(); }),
               C::ParentCtl3D(),
               C::ShowHint(),
               C::TabOrder(),
               C::TabStop(true),
               C::Caption("Text"),
               C::Visible(),
               P::EventOf("OnChange", &TComboBox::OnChange),
               C::OnClick()} +
           C::FocusEvents();
}

// The text is the control's Caption stored under the name Text, as in a combo box. MaxLength comes
// before it in the table, with 0 as the value that needs no row. AutoSelect defaults to true, so
// only an edit that has it switched off stores the row.
PropList EditProperties() {
    using C = ControlProps<TEdit>;
    using P = Props<TEdit>;
    return C::Common() +
           PropList{P::Boolean(
                        "AutoSelect", [](TEdit& e) { return e.AutoSelect(); },
                        [](TEdit& e, bool v) { e.SetAutoSelect(v); }, true),
                    C::Color(clWindow), C::Ctl3D(), C::Enabled()} +
           FontAndParents<TEdit>(false) +
           PropList{P::Integer(
                        "MaxLength", [](TEdit& e) { return e.MaxLength(); },
                        [](TEdit& e, std::int64_t v) { e.SetMaxLength(static_cast<int>(v)); }, 0),
                    C::ParentCtl3D(),
                    C::ShowHint(),
                    C::TabOrder(),
                    C::TabStop(true),
                    C::Caption("Text"),
                    C::Visible(),
                    P::EventOf("OnChange", &TEdit::OnChange),
                    C::OnClick()} +
           C::FocusEvents();
}

// A label has rows for neither tab position nor focus events; FocusControl names the windowed
// control it is linked to instead. AutoSize and ShowAccelChar both default to true, so a layout
// mentions them only when they are off.
PropList LabelProperties() {
    using C = ControlProps<TLabel>;
    using P = Props<TLabel>;
    return C::Common() +
           PropList{C::Align(),
                    P::Boolean(
                        "AutoSize", [](TLabel& l) { return l.AutoSize(); },
                        [](TLabel& l, bool v) { l.SetAutoSize(v); }, true),
                    C::Caption(),
                    C::Color(clBtnFace),
                    C::Enabled(),
                    P::Reference<TWinControl>(
                        "FocusControl", [](TLabel& l) { return l.FocusControl(); },
                        [](TLabel& l, TWinControl* c) { l.SetFocusControl(c); })} +
           FontAndParents<TLabel>() +
           PropList{P::Boolean(
                        "ShowAccelChar", [](TLabel& l) { return l.ShowAccelChar(); },
                        [](TLabel& l, bool v) { l.SetShowAccelChar(v); }, true),
                    C::ShowHint(), C::Visible(), C::OnClick()};
}

// The outer bevel defaults to bvRaised and the inner one to bvNone, so a panel with the usual
// raised edge stores neither row, while a flat panel must store BevelOuter as bvNone. TabStop
// defaults to false, the opposite of the edit and list controls.
PropList PanelProperties() {
    using C = ControlProps<TPanel>;
    using P = Props<TPanel>;
    // Both bevel rows share these names. Their order must stay that of TPanelBevel, because the
    // setters cast the number to the enumeration without looking at the name.
    std::vector<std::string> bevels{"bvNone", "bvLowered", "bvRaised"};
    return C::Common() +
           PropList{
               C::Align(),
               P::Enum(
                   "BevelInner", bevels, [](TPanel& p) { return p.BevelInner(); },
                   [](TPanel& p, std::int64_t v) { p.SetBevelInner(static_cast<TPanelBevel>(v)); },
                   bvNone),
               P::Enum(
                   "BevelOuter", bevels, [](TPanel& p) { return p.BevelOuter(); },
                   [](TPanel& p, std::int64_t v) { p.SetBevelOuter(static_cast<TPanelBevel>(v)); },
                   bvRaised),
               C::Caption(),
               C::Color(clBtnFace),
               C::Ctl3D(),
               C::Enabled()} +
           FontAndParents<TPanel>(false) +
           PropList{C::ParentCtl3D(),  C::ShowHint(), C::TabOrder(),
                    C::TabStop(false), C::Visible(),  C::OnClick()} +
           C::FocusEvents();
}

// The glyph row is filled in by hand because its value is a block of bytes. Its functions
// therefore take a plain TComponent and cast it down themselves without a check, so this table may
// be used with TSpeedButton objects only.
PropList SpeedButtonProperties() {
    using C = ControlProps<TSpeedButton>;
    TPropertyInfo glyph;
    glyph.name = "Glyph.Data";
    glyph.type = TPropertyType::Binary;
    // An empty picture is reported as an empty byte list, which equals the default set below, so a
    // button without a glyph needs no row.
    glyph.get = [](TComponent& c) -> TValue {
        const TBitmap& picture = static_cast<TSpeedButton&>(c).Glyph();
        return picture.Empty() ? std::vector<std::uint8_t>{} : picture.SaveToBytes();
    };
    // The value must hold a byte list: std::get throws std::bad_variant_access for another
    // alternative. An empty list clears the picture instead of being passed to the loader as image
    // data.
    glyph.set = [](TComponent& c, const TValue& v) {
        auto& button = static_cast<TSpeedButton&>(c);
        const auto& bytes = std::get<std::vector<std::uint8_t>>(v);
        if (bytes.empty()) {
            button.Glyph().Clear();
        } else {
            button.Glyph().LoadFromBytes(bytes);
        }
        // The bitmap is changed in place through the reference from Glyph(), so the button is told
        // afterwards, whether the picture was loaded or cleared. If the loader throws, this call
        // is not reached.
        button.GlyphChanged();
    };
    // Must stay the same value that the getter gives for an empty picture.
    glyph.defaultValue = TValue(std::vector<std::uint8_t>{});
    return C::Common() + PropList{C::Enabled(), glyph} +
           PropList{C::ParentShowHint(), C::ShowHint(), C::Visible(), C::OnClick()};
}

// Of the five focus rows only the first two, OnEnter and OnExit, are taken; the three key events
// are left out. They are picked by index, so a change to the order in FocusEvents would silently
// give group boxes other events.
PropList GroupBoxProperties() {
    using C = ControlProps<TGroupBox>;
    return C::Common() +
           PropList{C::Align(), C::Caption(), C::Color(clBtnFace), C::Ctl3D(), C::Enabled()} +
           FontAndParents<TGroupBox>() + PropList{C::ParentCtl3D(),  C::ShowHint(), C::TabOrder(),
                                                  C::TabStop(false), C::Visible(),  C::OnClick()} +
           PropList{ControlProps<TGroupBox>::FocusEvents()[0],
                    ControlProps<TGroupBox>::FocusEvents()[1]};
}

// A menu item has no bounds, cursor or hint rows, so Common() is not used. Borrowing Tag from
// ControlProps still compiles, because a member function of a class template is instantiated only
// when it is used: TMenuItem needs the tag accessors, not Left or OnEnter.
PropList MenuItemProperties() {
    using P = Props<TMenuItem>;
    return PropList{ControlProps<TMenuItem>::Tag(),
                    P::String(
                        "Caption", [](TMenuItem& m) { return m.Caption().str(); },
                        [](TMenuItem& m, const std::string& v) { m.SetCaption(v); }),
                    P::EventOf("OnClick", &TMenuItem::OnClick)};
}

}  // namespace

// Pairs each C++ class with its stored name and its finished property table. The names are part of
// the layout format: renaming a C++ class is harmless as long as the string stays, while changing
// a string cuts existing layouts off from the class. The tables are built anew on each call.
void RegisterStandardClasses() {
    RegisterClass(ClassOf<TForm>("TForm", FormProperties()));
    RegisterClass(ClassOf<TButton>("TButton", ButtonProperties()));
    RegisterClass(ClassOf<TListBox>("TListBox", ListBoxProperties()));
    RegisterClass(ClassOf<TComboBox>("TComboBox", ComboBoxProperties()));
    RegisterClass(ClassOf<TEdit>("TEdit", EditProperties()));
    RegisterClass(ClassOf<TLabel>("TLabel", LabelProperties()));
    RegisterClass(ClassOf<TPanel>("TPanel", PanelProperties()));
    RegisterClass(ClassOf<TSpeedButton>("TSpeedButton", SpeedButtonProperties()));
    RegisterClass(ClassOf<TGroupBox>("TGroupBox", GroupBoxProperties()));
    // The two menu classes store nothing of their own but Tag; captions and click events belong to
    // the TMenuItem rows.
    RegisterClass(ClassOf<TMainMenu>("TMainMenu", PropList{ControlProps<TMainMenu>::Tag()}));
    RegisterClass(ClassOf<TPopupMenu>("TPopupMenu", PropList{ControlProps<TPopupMenu>::Tag()}));
    RegisterClass(ClassOf<TMenuItem>("TMenuItem", MenuItemProperties()));
}

}  // namespace kelvadin::framework

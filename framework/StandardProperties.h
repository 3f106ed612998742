/*
 * Builds the descriptions through which a control's properties are read, written and compared with
 * a default. Each function returns new rows made of a name, a getter, a setter and usually a
 * default, and keeps no state. A class table starts with Common(), then joins single rows and
 * groups in the order its layout needs. Rows given std::nullopt have no default to be left out
 * for, and StoredWhen adds a condition on the control, so that values taken from a parent are not
 * stored as the control's own.
 */
#pragma once
// The stored properties every control class shares, one function each, for
// the property tables of this layer's classes and of the layers above.

#include <string>
#include <vector>

#include "framework/Control.h"
#include "framework/Menus.h"
#include "framework/PropertyBuilders.h"
#include "framework/WinControl.h"

namespace kelvadin::framework {

// T needs only the members used by the functions that are actually called, since the rest are
// never instantiated. The accessors are called on T itself, not on a base class, so a member that
// T redeclares is the one used.
template <typename T>
struct ControlProps {
    using P = Props<T>;

    // Whole numbers travel as 64 bits and the setter keeps the low 32.
    static TPropertyInfo Tag() {
        return P::Integer(
            "Tag", [](T& c) { return c.Tag(); },
            [](T& c, std::int64_t v) { c.SetTag(static_cast<std::int32_t>(v)); }, 0);
    }
    // Left, Top, Width and Height: always stored.
    static std::vector<TPropertyInfo> Bounds() {
        // Turns a setter for a 32-bit coordinate into one that takes the 64-bit stored value, so
        // the cast is written once for all four rows. The inner function is captured by value
        // because the result lives on in the row after this function has returned.
        auto set = [](auto apply) {
            return [apply](T& c, std::int64_t v) { apply(c, static_cast<std::int32_t>(v)); };
        };
        return {
            P::Integer(
                "Left", [](T& c) { return c.Left(); },
                set([](T& c, std::int32_t v) { c.SetLeft(v); }), std::nullopt),
            P::Integer(
                "Top", [](T& c) { return c.Top(); }, set([](T& c, std::int32_t v) { c.SetTop(v); }),
                std::nullopt),
            P::Integer(
                "Width", [](T& c) { return c.Width(); },
                set([](T& c, std::int32_t v) { c.SetWidth(v); }), std::nullopt),
            P::Integer(
                "Height", [](T& c) { return c.Height(); },
                set([](T& c, std::int32_t v) { c.SetHeight(v); }), std::nullopt),
        };
    }
    // Cursor falls back to 0, while DragCursor below falls back to crDrag.
    static TPropertyInfo Cursor() {
        return P::Integer(
            "Cursor", [](T& c) { return c.Cursor(); },
            [](T& c, std::int64_t v) { c.SetCursor(static_cast<std::int32_t>(v)); }, 0);
    }
    static TPropertyInfo Hint() {
        return P::String(
            "Hint", [](T& c) { return c.Hint(); },
            [](T& c, const std::string& v) { c.SetHint(v); });
    }
    static TPropertyInfo HelpContext() {
        return P::Integer(
            "HelpContext", [](T& c) { return c.HelpContext(); },
            [](T& c, std::int64_t v) { c.SetHelpContext(static_cast<std::int32_t>(v)); }, 0);
    }
    // The names must stay in the order of TAlign, since the setter casts the number directly. A
    // name inserted in the middle would shift the meaning of those after it.
    static TPropertyInfo Align() {
        return P::Enum(
            "Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
            [](T& c) { return c.Align(); },
            [](T& c, std::int64_t v) { c.SetAlign(static_cast<TAlign>(v)); }, alNone);
    }
    // The name can be changed for controls that store the same text under another one, such as
    // Text. No default is passed, so the one built into P::String applies; Font.Name below turns
    // that off with std::nullopt.
    static TPropertyInfo Caption(const char* name = "Caption") {
        return P::String(
            name, [](T& c) { return c.Caption().str(); },
            [](T& c, const std::string& v) { c.SetCaption(v); });
    }
    // Stored only while the control does not take its parent's colour.
    static TPropertyInfo Color(TColor fallback) {
        // Two tests decide whether the row is stored: the control must have a colour of its own,
        // and it must differ from the fallback. With a fallback of clWindow, an own colour of
        // clWindow is left out, and a colour taken from the parent is left out whatever it is.
        return StoredWhen<T>(
            P::Color(
                "Color", [](T& c) { return c.Color(); },
                [](T& c, std::int64_t v) { c.SetColor(static_cast<TColor>(v)); }, fallback),
            [](T& c) { return !c.ParentColor(); });
    }
    // No default is given because, once the control stops following its parent, true and false
    // both carry information. ParentCtl3D off with Ctl3D off stores both rows.
    static TPropertyInfo Ctl3D() {
        return StoredWhen<T>(P::Boolean(
                                 "Ctl3D", [](T& c) { return c.Ctl3D(); },
                                 [](T& c, bool v) { c.SetCtl3D(v); }, std::nullopt),
                             [](T& c) { return !c.ParentCtl3D(); });
    }
    static TPropertyInfo DragCursor() {
        return P::Integer(
            "DragCursor", [](T& c) { return c.DragCursor(); },
            [](T& c, std::int64_t v) { c.SetDragCursor(static_cast<std::int32_t>(v)); }, crDrag);
    }
    static TPropertyInfo DragMode() {
        return P::Enum(
            "DragMode", {"dmManual", "dmAutomatic"}, [](T& c) { return c.DragMode(); },
            [](T& c, std::int64_t v) { c.SetDragMode(static_cast<TDragMode>(v)); }, dmManual);
    }
    static TPropertyInfo PopupMenu() {
        // The word template is required: P depends on T, and without it the compiler would read
        // the < as a comparison.
        return P::template Reference<TPopupMenu>(
            "PopupMenu", [](T& c) { return c.PopupMenu(); },
            [](T& c, TPopupMenu* menu) { c.SetPopupMenu(menu); });
    }
    static TPropertyInfo Enabled() {
        return P::Boolean(
            "Enabled", [](T& c) { return c.Enabled(); }, [](T& c, bool v) { c.SetEnabled(v); },
            true);
    }
    // Font.Color, Font.Height, Font.Name, Font.Style: stored together while
    // the control does not take its parent's font.
    static std::vector<TPropertyInfo> Font() {
        // One condition serves all four rows, and none has a default, so an own font is stored
        // whole even where parts of it look ordinary. Each setter changes one attribute of the
        // control's font and leaves the other three alone. The style names must keep the order of
        // the flags in TFontStyles.
        auto own = [](T& c) { return !c.ParentFont(); };
        return {
            StoredWhen<T>(
                P::Color(
                    "Font.Color", [](T& c) { return c.Font().Color(); },
                    [](T& c, std::int64_t v) { c.Font().SetColor(static_cast<TColor>(v)); },
                    std::nullopt),
                own),
            StoredWhen<T>(
                P::Integer(
                    "Font.Height", [](T& c) { return c.Font().Height(); },
                    [](T& c, std::int64_t v) { c.Font().SetHeight(static_cast<std::int32_t>(v)); },
                    std::nullopt),
                own),
            StoredWhen<T>(
                P::String(
                    "Font.Name", [](T& c) { return c.Font().Name(); },
                    [](T& c, const std::string& v) { c.Font().SetName(v); }, std::nullopt),
                own),
            StoredWhen<T>(
                P::Set(
                    "Font.Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                    [](T& c) { return c.Font().Style(); },
                    [](T& c, std::int64_t v) { c.Font().SetStyle(static_cast<TFontStyles>(v)); },
                    std::nullopt),
                own),
        };
    }
    // The fallback differs between classes: those that normally have their own colour pass false,
    // so following the parent becomes the case that is stored.
    static TPropertyInfo ParentColor(bool fallback = true) {
        return P::Boolean(
            "ParentColor", [](T& c) { return c.ParentColor(); },
            [](T& c, bool v) { c.SetParentColor(v); }, fallback);
    }
    static TPropertyInfo ParentCtl3D() {
        return P::Boolean(
            "ParentCtl3D", [](T& c) { return c.ParentCtl3D(); },
            [](T& c, bool v) { c.SetParentCtl3D(v); }, true);
    }
    static TPropertyInfo ParentFont(bool fallback = true) {
        return P::Boolean(
            "ParentFont", [](T& c) { return c.ParentFont(); },
            [](T& c, bool v) { c.SetParentFont(v); }, fallback);
    }
    static TPropertyInfo ParentShowHint() {
        return P::Boolean(
            "ParentShowHint", [](T& c) { return c.ParentShowHint(); },
            [](T& c, bool v) { c.SetParentShowHint(v); }, true);
    }
    // Stored only while the control does not follow its parent.
    static TPropertyInfo ShowHint() {
        // As with Ctl3D, there is no default, so both values are stored once the control has its
        // own setting.
        return StoredWhen<T>(P::Boolean(
                                 "ShowHint", [](T& c) { return c.ShowHint(); },
                                 [](T& c, bool v) { c.SetShowHint(v); }, std::nullopt),
                             [](T& c) { return !c.ParentShowHint(); });
    }
    // TWinControl::TabOrder gives -1 for a control outside its parent's tab list, so that case
    // needs no row, while a real position, including 0, is stored.
    static TPropertyInfo TabOrder() {
        return P::Integer(
            "TabOrder", [](T& c) { return c.TabOrder(); },
            [](T& c, std::int64_t v) { c.SetTabOrder(static_cast<int>(v)); }, -1);
    }
    // There is no default argument, so each class has to state whether it is a tab stop when new.
    static TPropertyInfo TabStop(bool fallback) {
        return P::Boolean(
            "TabStop", [](T& c) { return c.TabStop(); }, [](T& c, bool v) { c.SetTabStop(v); },
            fallback);
    }
    static TPropertyInfo Visible(bool fallback = true) {
        return P::Boolean(
            "Visible", [](T& c) { return c.Visible(); }, [](T& c, bool v) { c.SetVisible(v); },
            fallback);
    }
    static TPropertyInfo OnClick() { return P::EventOf("OnClick", &T::OnClick); }
    // OnEnter, OnExit, OnKeyDown, OnKeyPress, OnKeyUp.
    static std::vector<TPropertyInfo> FocusEvents() {
        // The order matters beyond the layout: the group box table takes the first two entries by
        // index.
        return {P::EventOf("OnEnter", &T::OnEnter), P::EventOf("OnExit", &T::OnExit),
                P::EventOf("OnKeyDown", &T::OnKeyDown), P::EventOf("OnKeyPress", &T::OnKeyPress),
                P::EventOf("OnKeyUp", &T::OnKeyUp)};
    }
    // OnDragDrop, OnDragOver, OnEndDrag.
    static std::vector<TPropertyInfo> DragEvents() {
        return {P::EventOf("OnDragDrop", &T::OnDragDrop), P::EventOf("OnDragOver", &T::OnDragOver),
                P::EventOf("OnEndDrag", &T::OnEndDrag)};
    }
    // OnMouseDown, OnMouseMove, OnMouseUp.
    static std::vector<TPropertyInfo> MouseEvents() {
        return {P::EventOf("OnMouseDown", &T::OnMouseDown),
                P::EventOf("OnMouseMove", &T::OnMouseMove), P::EventOf("OnMouseUp", &T::OnMouseUp)};
    }
    // The leading rows of every control's table: Tag, bounds, Cursor, Hint,
    // HelpContext.
    static std::vector<TPropertyInfo> Common() {
        // Tag comes first and the bounds ahead of Cursor, Hint and HelpContext. A class table puts
        // its own rows after these.
        return std::vector<TPropertyInfo>{Tag()} + Bounds() +
               std::vector<TPropertyInfo>{Cursor(), Hint(), HelpContext()};
    }
};

}  // namespace kelvadin::framework

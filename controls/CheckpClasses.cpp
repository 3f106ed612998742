/*
 * Builds the lists of published properties for the check box and the check group and hands them to
 * the framework's class registry. Each list is joined from shared groups, such as Common and
 * MouseEvents, and from the class's own entries, and the order of the joining is the order a
 * layout stores. The entries spelled out here carry lambdas that read and write the live control,
 * so a value passes through the control's ordinary methods.
 */
#include "controls/CheckpClasses.h"

#include <cstdint>
#include <string>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/CheckGroup.h"
#include "framework/PropertyBuilders.h"
#include "framework/StandardProperties.h"

namespace kelvadin::controls {

using framework::ClassOf;
using framework::ControlProps;
using framework::Props;
using framework::StoredWhen;
using framework::TClassInfo;
using framework::TPropertyInfo;
using PropList = std::vector<TPropertyInfo>;

namespace {

// Font is joined on between own and tail instead of being an entry in the braces, so the class's
// entries are split in two at the place where it belongs. Moving an entry from one list to the
// other changes the stored order.
PropList CheckBoxProperties() {
    using C = ControlProps<TCheckBox>;
    using P = Props<TCheckBox>;
    PropList own{
        C::TabStop(true),
        P::Enum(
            "Alignment", {"taLeftJustify", "taRightJustify"},
            [](TCheckBox& b) { return b.Alignment(); },
            [](TCheckBox& b, std::int64_t v) { b.SetAlignment(static_cast<TLeftRight>(v)); },
            taRightJustify),
        P::Boolean(
            "AllowGrayed", [](TCheckBox& b) { return b.AllowGrayed(); },
            [](TCheckBox& b, bool v) { b.SetAllowGrayed(v); }, false),
        C::Caption(),
        // State is the stored form of the check; Checked only a view of it.
        StoredWhen<TCheckBox>(P::Boolean(
                                  "Checked", [](TCheckBox& b) { return b.Checked(); },
                                  [](TCheckBox& b, bool v) { b.SetChecked(v); }, std::nullopt),
                              [](TCheckBox&) { return false; }),
        C::Color(framework::clWindow),
        C::Ctl3D(),
        C::DragCursor(),
        C::DragMode(),
        C::Enabled(),
    };
    PropList tail{
        C::ParentColor(),
        C::ParentCtl3D(),
        C::ParentFont(),
        C::ParentShowHint(),
        C::PopupMenu(),
        C::ShowHint(),
        P::Enum(
            "State", {"cbUnchecked", "cbChecked", "cbGrayed"},
            [](TCheckBox& b) { return b.State(); },
            [](TCheckBox& b, std::int64_t v) { b.SetState(static_cast<TCheckBoxState>(v)); },
            cbUnchecked),
        C::TabOrder(),
        C::Visible(),
        C::OnClick(),
    };
    return C::Common() + own + C::Font() + tail + C::DragEvents() + C::FocusEvents() +
           C::MouseEvents();
}

PropList CheckGroupProperties() {
    using C = ControlProps<TCheckGroup>;
    using P = Props<TCheckGroup>;
    PropList own{
        C::Align(),
        C::Caption(),
        C::Color(framework::clWindow),
        P::Integer(
            "Columns", [](TCheckGroup& g) { return g.Columns(); },
            [](TCheckGroup& g, std::int64_t v) { g.SetColumns(static_cast<int>(v)); }, 1),
        C::Ctl3D(),
        C::DragCursor(),
        C::DragMode(),
        C::Enabled(),
    };
    // ItemIndex comes ahead of the lines, so a layout read in this order sets the index while the
    // group has no boxes. WriteItemIndex therefore keeps the raw value during reading; clamped at
    // once, 3 would become -1.
    PropList items{
        P::Integer(
            "ItemIndex", [](TCheckGroup& g) { return g.ItemIndex(); },
            [](TCheckGroup& g, std::int64_t v) { g.SetItemIndex(static_cast<int>(v)); }, -1),
        P::Strings("Items.Strings", [](TCheckGroup& g) -> rtl::TStrings& { return g.Items(); }),
        C::ParentColor(),
        C::ParentCtl3D(),
        C::ParentFont(),
        C::ParentShowHint(),
        C::PopupMenu(),
        C::ShowHint(),
        C::TabOrder(),
        C::TabStop(false),
        C::Visible(),
        C::OnClick(),
    };
    // The cut below counts on OnEnter and OnExit being the first two entries; with another order
    // in FocusEvents the group would publish the wrong events.
    PropList focus = C::FocusEvents();
    focus.resize(2);  // OnEnter and OnExit; the group publishes no key events
    return C::Common() + own + C::Font() + items + C::DragEvents() + focus;
}

}  // namespace

TClassInfo CheckBoxClassInfo() {
    return ClassOf<TCheckBox>("TCheckBox", CheckBoxProperties());
}

TClassInfo CheckGroupClassInfo() {
    return ClassOf<TCheckGroup>("TCheckGroup", CheckGroupProperties());
}

void RegisterCheckpClasses() {
    framework::RegisterClass(CheckBoxClassInfo());
    framework::RegisterClass(CheckGroupClassInfo());
}

}  // namespace kelvadin::controls

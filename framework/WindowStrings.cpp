/*
 * Keeps a list of strings in step with the rows of a list window, using whichever message numbers
 * the control supplies. Additions ask the window first and are stored only when it accepts them;
 * removals drop the stored string first and then tell the window. Without a window the stored
 * strings alone change, and ShowInWindow later sends them in one go. Listeners are told last, when
 * both sides have been updated.
 */
#include "framework/WindowStrings.h"

#include <string>

#include "framework/Errors.h"
#include "framework/WinControl.h"
#include "platform/Constants.h"

namespace kelvadin::framework {

using namespace platform;

namespace {
// The window answers -1 or -2 when it cannot take a row.
bool Refused(std::intptr_t result) {
    return result == -1 || result == -2;
}
}  // namespace

TWindowStrings::TWindowStrings(TWinControl& control, ListMessages messages)
    : control_(control), messages_(messages) {}

rtl::String255 TWindowStrings::Get(int index) const {
    CheckIndex(index, Count() - 1);
    return items_[static_cast<std::size_t>(index)];
}

int TWindowStrings::Add(std::string_view text) {
    int index = Count();
    // This must come before the string is stored: a refusal throws here and leaves items_
    // untouched.
    PushRow(messages_.add, index, text);
    items_.emplace_back(text);
    Changed(RowChange::Inserted, index);
    return index;
}

void TWindowStrings::Insert(int index, std::string_view text) {
    // Count() itself is allowed, which inserts after the last row.
    CheckIndex(index, Count());
    PushRow(messages_.insert, index, text);
    items_.insert(items_.begin() + index, rtl::String255(text));
    Changed(RowChange::Inserted, index);
}

void TWindowStrings::Delete(int index) {
    CheckIndex(index, Count() - 1);
    items_.erase(items_.begin() + index);
    if (control_.HandleAllocated())
        CurrentDesktop().SendMessage(control_.Handle(), messages_.remove,
                                     static_cast<std::uintptr_t>(index), 0);
    Changed(RowChange::Deleted, index);
}

void TWindowStrings::Clear() {
    items_.clear();
    if (control_.HandleAllocated())
        CurrentDesktop().SendMessage(control_.Handle(), messages_.reset, 0, 0);
    Changed(RowChange::Cleared, -1);
}

// A new window gets the rows unseen, with room for all of them made at
// once: row by row it would repaint and resize its table and scroll bar.
void TWindowStrings::ShowInWindow() {
    Desktop& desktop = CurrentDesktop();
    WindowHandle window = control_.Handle();
    // Redraw is suspended only for a visible control, because on Windows switching it back on also
    // marks a hidden window as visible.
    const bool suspend = control_.Visible() && !items_.empty();
    if (suspend)
        SetUpdateState(true);
    desktop.SendMessage(window, messages_.reset, 0, 0);
    std::size_t textBytes = 0;
    for (const rtl::String255& item : items_)
        textBytes += item.size() + 1;
    desktop.SendMessage(window, messages_.initStorage, items_.size(),
                        static_cast<std::intptr_t>(textBytes));
    std::size_t shown = 0;
    for (const rtl::String255& item : items_) {
        std::intptr_t result = desktop.SendMessage(window, messages_.add, 0,
                                                   reinterpret_cast<std::intptr_t>(item.c_str()));
        // Stopping at the first refusal keeps the accepted rows a prefix of items_, so the excess
        // can be cut from the end.
        if (Refused(result))
            break;
        ++shown;
    }
    // An update in progress keeps the window unseen until it ends.
    if (suspend && !Updating())
        SetUpdateState(false);
    // Rows the new window refused are gone from the object too.
    while (shown < items_.size()) {
        // After the pop, the size equals the index of the row just removed. With five rows and
        // three accepted, listeners hear of 4, then 3.
        items_.pop_back();
        Changed(RowChange::Deleted, static_cast<int>(items_.size()));
    }
}

void TWindowStrings::PushRow(std::uint32_t msg, int index, std::string_view text) {
    if (!control_.HandleAllocated())
        return;
    // A string_view need not end in a null, which the window's message requires, so a terminated
    // copy is sent.
    std::string copy(text);
    std::intptr_t result = CurrentDesktop().SendMessage(
        control_.Handle(), msg, msg == messages_.add ? 0 : static_cast<std::uintptr_t>(index),
        reinterpret_cast<std::intptr_t>(copy.c_str()));
    if (Refused(result))
        throw EOutOfResources("Unable to insert a line");
}

void TWindowStrings::SetUpdateState(bool updating) {
    if (!control_.HandleAllocated())
        return;
    Desktop& desktop = CurrentDesktop();
    desktop.SendMessage(control_.Handle(), WM_SETREDRAW, updating ? 0 : 1, 0);
    // Changes made while redraw was off have not been painted, so the whole window is marked for
    // repainting.
    if (!updating)
        desktop.InvalidateRect(control_.Handle(), nullptr, true);
}

// The limit is inclusive. For an empty list Count() - 1 is -1, so any index is rejected.
void TWindowStrings::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw rtl::EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TWindowStrings::Changed(RowChange change, int index) {
    if (OnChange)
        OnChange(change, index);
}

// With row 3 selected, an insertion at 3 gives 4, a deletion at 1 gives 2 and a deletion at 3
// gives -1. A selection of -1 stays -1, since row indexes start at 0.
int FollowRowChange(int selected, RowChange change, int index) {
    switch (change) {
        case RowChange::Inserted:
            return selected >= index ? selected + 1 : selected;
        case RowChange::Deleted:
            if (selected == index)
                return -1;
            return selected > index ? selected - 1 : selected;
        case RowChange::Cleared:
            return -1;
    }
    return selected;
}

}  // namespace kelvadin::framework

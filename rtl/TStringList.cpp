/*
 * Keeps the strings in a vector and brackets each edit with Changing and Changed, after any index
 * check, so a bad index throws before OnChanging is called.
 */
#include "rtl/TStringList.h"

#include <string>

#include "rtl/Exceptions.h"

namespace kelvadin::rtl {

const String255& TStringList::Strings(int index) const {
    CheckIndex(index, Count() - 1);
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, std::string_view text) {
    CheckIndex(index, Count() - 1);
    Changing();
    items_[static_cast<std::size_t>(index)] = text;
    Changed();
}

void TStringList::Insert(int index, std::string_view text) {
    // Count() itself is a valid index here and appends: with 3 strings, 0 to 3 pass and 4 throws.
    CheckIndex(index, Count());
    Changing();
    items_.insert(items_.begin() + index, String255(text));
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty())
        return;
    Changing();
    items_.clear();
    Changed();
}

// TStrings calls this while its batch count is 0, before the first increment and after the last
// decrement, so Updating() is false and the event gets through.
void TStringList::SetUpdateState(bool updating) {
    if (updating) {
        Changing();
    } else {
        Changed();
    }
}

void TStringList::Changing() {
    if (!Updating() && OnChanging)
        OnChanging();
}

void TStringList::Changed() {
    if (!Updating() && OnChange)
        OnChange();
}

void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit) {
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    }
}

}  // namespace kelvadin::rtl

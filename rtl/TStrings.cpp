/*
 * Builds whole-list operations on the storage calls a derived list supplies, and counts nested
 * batches so that SetUpdateState runs at the outermost ends alone.
 */
#include "rtl/TStrings.h"

#include "rtl/TextCase.h"

namespace kelvadin::rtl {

void TStrings::Put(int index, std::string_view text) {
    BeginUpdate();
    try {
        Delete(index);
        Insert(index, text);
    } catch (...) {
        // Without this the count would stay above 0 and a TStringList would report no further
        // change.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::Add(std::string_view text) {
    int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::IndexOf(std::string_view text) const {
    for (int i = 0; i < Count(); ++i) {
        if (SameText(Get(i).view(), text))
            return i;
    }
    return -1;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    try {
        for (int i = 0; i < strings.Count(); ++i)
            Add(strings.Get(i).view());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(const TStrings& source) {
    // Clear would empty the source before it is copied.
    if (&source == this)
        return;
    BeginUpdate();
    try {
        Clear();
        AddStrings(source);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    if (updateCount_ == 0)
        SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ == 0)
        return;
    // For an Assign outside a batch the count goes 1, 2 in AddStrings, 1, 0; the last step alone
    // calls SetUpdateState(false).
    if (--updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

}  // namespace kelvadin::rtl

#pragma once
// The items of a list box or a combo box. The object keeps the strings; while
// the control's window exists every change is mirrored to it, and a row the
// window refuses raises "Unable to insert a line" and is not kept either, so
// object and window always hold the same rows. A batch (BeginUpdate ..
// EndUpdate) stops the window from redrawing until it ends.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "rtl/ShortString.h"
#include "rtl/TStrings.h"

namespace kelvadin::framework {

class TWinControl;

// The message numbers of the window's list.
struct ListMessages {
    std::uint32_t add;
    std::uint32_t insert;
    std::uint32_t remove;
    std::uint32_t reset;
    std::uint32_t initStorage;  // room for many rows at once
};

enum class RowChange { Inserted, Deleted, Cleared };

// The selected row after a change of the rows: it follows its row as rows
// come and go, as the system's list does; -1 when its row went.
int FollowRowChange(int selected, RowChange change, int index);

// A row to select among count rows: the index itself, or -1 (none) when no
// row has it.
inline int RowOrNone(int index, int count) {
    return index < -1 || index >= count ? -1 : index;
}

// Stores a row height; false when it is no height (0 or less) or the one
// stored already.
inline bool StoreRowHeight(int& field, int height) {
    if (height <= 0 || height == field)
        return false;
    field = height;
    return true;
}

class TWindowStrings : public rtl::TStrings {
  public:
    TWindowStrings(TWinControl& control, ListMessages messages);

    // Runs after every change of a row (index: the row; -1 when cleared).
    std::function<void(RowChange change, int index)> OnChange;

    int Count() const override { return static_cast<int>(items_.size()); }
    rtl::String255 Get(int index) const override;
    int Add(std::string_view text) override;
    void Insert(int index, std::string_view text) override;
    void Delete(int index) override;
    void Clear() override;

    // Gives a new window all the rows.
    void ShowInWindow();

  protected:
    void SetUpdateState(bool updating) override;

  private:
    void CheckIndex(int index, int limit) const;
    void PushRow(std::uint32_t msg, int index, std::string_view text);
    void Changed(RowChange change, int index);

    TWinControl& control_;
    ListMessages messages_;
    std::vector<rtl::String255> items_;
};

}  // namespace kelvadin::framework

#pragma once
// A framed group box that shows one check box for each line of Items, in up
// to 16 columns filled top to bottom. The checked states of all boxes are
// read and written as one 32-bit value, and the group's OnClick fires after
// every state change of a box, with ItemIndex naming that box.

#include <cstdint>
#include <string_view>

#include "controls/GroupCheck.h"
#include "framework/GroupBox.h"
#include "platform/Types.h"
#include "rtl/TList.h"
#include "rtl/TStringList.h"

namespace kelvadin::controls {

class TCustomCheckGroup : public framework::TCustomGroupBox {
  public:
    explicit TCustomCheckGroup(framework::TComponent* owner);
    ~TCustomCheckGroup() override;
    const char* ClassName() const override { return "TCustomCheckGroup"; }

    // Bit i is set exactly when box i is checked.
    std::uint32_t GetCheckedSet() const;
    // Checks box i exactly when bit i is set; each changed box fires OnClick.
    void SetCheckedSet(std::uint32_t set);

    // Whether the user may change the boxes; the program's writes always may.
    virtual bool AllowItemChange() { return true; }

    // Box i shows line i of Items.
    const rtl::TList<TGroupCheck>& ItemBoxes() const { return itemBoxes_; }
    // While the stored layout is read, the item handling waits for its end.
    bool Reading() const { return reading_; }
    // While the rebuild checks the ItemIndex box, which must fire no OnClick.
    bool Updating() const { return updating_; }

    // Reads the stored properties with the item handling held back, then
    // builds the boxes; a stored ItemIndex past the lines names the last.
    void ReadState(framework::TReader& reader) override;
    void WndProc(platform::Message& message) override;

  protected:
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    rtl::TStrings& Items() { return items_; }
    const rtl::TStrings& Items() const { return items_; }
    // Copies the lines; the list object stays the same.
    void SetItems(const rtl::TStrings& items) {
        if (&items != &items_)
            items_.Assign(items);
    }

  private:
    friend class TGroupCheck;

    TGroupCheck* BoxAt(int index) const;
    void ItemsChanged();
    void RebuildItems();
    void SetItemCount(int count);
    void ItemClicked(framework::TComponent* sender);
    void ArrangeItems();
    void SetBoxChecked(int index, bool checked);

    rtl::TStringList items_;
    std::int16_t itemIndex_ = -1;
    std::int16_t columns_ = 1;
    bool reading_ = false;
    bool updating_ = false;
    rtl::TList<TGroupCheck> itemBoxes_;
};

// Publishes the check group's properties.
class TCheckGroup : public TCustomCheckGroup {
  public:
    using TCustomCheckGroup::TCustomCheckGroup;
    const char* ClassName() const override { return "TCheckGroup"; }

    using TCustomCheckGroup::Columns;
    using TCustomCheckGroup::ItemIndex;
    using TCustomCheckGroup::Items;
    using TCustomCheckGroup::SetColumns;
    using TCustomCheckGroup::SetItemIndex;
    using TCustomCheckGroup::SetItems;
};

// The width of the caption on the device context, 0 when it cannot be measured.
std::int32_t CaptionWidth(platform::DeviceContext dc, std::string_view caption);

}  // namespace kelvadin::controls

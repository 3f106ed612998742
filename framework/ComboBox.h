#pragma once
// A drop-down combo box with an editable text. Picking an item makes the
// text that item's; OnChange fires on picking and on every edit of the text.
// While the list is open it takes Enter and Esc, not the form's buttons.

#include <cstdint>

#include "framework/WinControl.h"
#include "framework/WindowStrings.h"

namespace kelvadin::framework {

enum TComboBoxStyle : std::uint8_t { csDropDown, csDropDownList };

class TCustomComboBox : public TWinControl {
  public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;
    const char* ClassName() const override { return "TCustomComboBox"; }

    rtl::TStrings& Items() { return items_; }
    const rtl::TStrings& Items() const { return items_; }
    void SetItems(const rtl::TStrings& items) { items_.Assign(items); }
    // The picked item, -1 when the text is no item's.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count) { dropDownCount_ = count > 0 ? count : 1; }
    // Whether the list is open on the screen.
    bool DroppedDown();

    TNotifyEvent OnChange;

    void WndProc(platform::Message& message) override;
    // The rows' height scales with the control.
    void ChangeScale(int multiplier, int divider) override;

  protected:
    void CreateParams(platform::CreateParams& params) override;
    void CreateWnd() override;
    void BoundsChanged() override;
    virtual void Change();

  private:
    // The window's height is the box's and its dropped-down list's.
    std::int32_t WindowHeight() const { return Height() + dropDownCount_ * itemHeight_ + 2; }
    // The system sizes the closed box from its font; its selection field is
    // made as high as the box's planned height takes.
    void FitSelectionField();
    void RowsChanged(RowChange change, int index);
    void CNCommand(platform::Message& message);
    void FlipList(platform::Message& message);

    TWindowStrings items_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDown;
    int itemHeight_ = 16;
    int dropDownCount_ = 8;
};

class TComboBox : public TCustomComboBox {
  public:
    using TCustomComboBox::TCustomComboBox;
    const char* ClassName() const override { return "TComboBox"; }
};

}  // namespace kelvadin::framework

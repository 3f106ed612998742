#pragma once
// A list box with at most one selected row. Its rows live in Items (mirrored
// to the window); the program's selection raises nothing, the user's raises
// OnClick. An owner-drawn list box with a fixed row height paints its rows
// through OnDrawItem on its Canvas.

#include <cstdint>
#include <functional>

#include "framework/Canvas.h"
#include "framework/WinControl.h"
#include "framework/WindowStrings.h"

namespace kelvadin::framework {

enum TListBoxStyle : std::uint8_t { lbStandard, lbOwnerDrawFixed };

// The drawing state of a row: the system's ODS_ bits.
enum TOwnerDrawStateFlag : std::uint32_t {
    odSelected = 0x0001,
    odGrayed = 0x0002,
    odDisabled = 0x0004,
    odChecked = 0x0008,
    odFocused = 0x0010,
};
using TOwnerDrawState = std::uint32_t;

using TDrawItemEvent = std::function<void(TWinControl* control, int index, platform::Rect rect,
                                          TOwnerDrawState state)>;

class TCustomListBox : public TWinControl {
  public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;
    const char* ClassName() const override { return "TCustomListBox"; }

    rtl::TStrings& Items() { return items_; }
    const rtl::TStrings& Items() const { return items_; }
    void SetItems(const rtl::TStrings& items) { items_.Assign(items); }
    // The selected row, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle style);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool integral);

    // Suspends redrawing while many rows change.
    void BeginUpdate() { items_.BeginUpdate(); }
    void EndUpdate() { items_.EndUpdate(); }
    void Clear() { items_.Clear(); }

    TCanvas& Canvas() { return canvas_; }
    TDrawItemEvent OnDrawItem;
    TNotifyEvent OnDblClick;

    void WndProc(platform::Message& message) override;
    // The rows' height scales with the control.
    void ChangeScale(int multiplier, int divider) override;

  protected:
    void CreateParams(platform::CreateParams& params) override;
    void CreateWnd() override;
    // Paints one row; the default draws its text.
    virtual void DrawItem(int index, const platform::Rect& rect, TOwnerDrawState state);

  private:
    void RowsChanged(RowChange change, int index);
    void CNCommand(platform::Message& message);
    void CNDrawItem(platform::Message& message);

    TWindowStrings items_;
    int itemIndex_ = -1;
    TListBoxStyle style_ = lbStandard;
    int itemHeight_ = 16;
    bool integralHeight_ = false;
    TCanvas canvas_;
};

class TListBox : public TCustomListBox {
  public:
    using TCustomListBox::TCustomListBox;
    const char* ClassName() const override { return "TListBox"; }
};

}  // namespace kelvadin::framework

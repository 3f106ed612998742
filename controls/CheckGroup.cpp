/*
 * Keeps a row of check boxes in step with a list of text lines and lays them out inside the
 * group's frame. A change to the lines runs ItemsChanged, then RebuildItems, which matches the
 * number of boxes, sets captions, checks the indexed box and ends in ArrangeItems. Two flags steer
 * this: reading_ holds back rebuilding and layout while stored properties load, and updating_
 * keeps the rebuild's own check from being taken for a click. A box's click comes back through
 * ItemClicked, which records its index before the group's event fires.
 */
#include "controls/CheckGroup.h"

#include <memory>

#include "controls/GroupRules.h"
#include "framework/Messages.h"
#include "framework/Reader.h"
#include "platform/Constants.h"
#include "platform/Desktop.h"

namespace kelvadin::controls {

using framework::TComponent;
using platform::CurrentDesktop;
using platform::Desktop;
using platform::DeviceContext;
using platform::Message;

namespace {

// Sets the flag for the time of one step and clears it on every way out.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    // Sets false instead of the earlier value, so two scopes on the same flag must not be nested.
    ~FlagScope() { flag_ = false; }

  private:
    bool& flag_;
};

// The screen's device context for one arrangement, released on every way out.
class ScreenDc {
  public:
    explicit ScreenDc(Desktop& desktop) : desktop_(desktop), dc_(desktop.GetDC(0)) {}
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc() { desktop_.ReleaseDC(0, dc_); }
    DeviceContext Get() const { return dc_; }

  private:
    Desktop& desktop_;
    DeviceContext dc_;
};

}  // namespace

std::int32_t CaptionWidth(DeviceContext dc, std::string_view caption) {
    platform::Size extent;
    if (!CurrentDesktop().GetTextExtentPoint(dc, caption, extent))
        return 0;
    return extent.cx;
}

TCustomCheckGroup::TCustomCheckGroup(TComponent* owner) : framework::TCustomGroupBox(owner) {
    SetControlStyle(framework::csSetCaption | framework::csDoubleClicks);
    items_.OnChange = [this] { ItemsChanged(); };
}

TCustomCheckGroup::~TCustomCheckGroup() {
    // The boxes are freed while itemBoxes_ still exists; members are destroyed after this body but
    // before the base destructor runs.
    SetItemCount(0);
    items_.OnChange = nullptr;
}

TGroupCheck* TCustomCheckGroup::BoxAt(int index) const {
    // An index of -1, meaning no item, yields null here, so callers need only test the pointer.
    if (index < 0 || index >= itemBoxes_.Count())
        return nullptr;
    return itemBoxes_.Get(index);
}

void TCustomCheckGroup::SetBoxChecked(int index, bool checked) {
    if (TGroupCheck* box = BoxAt(index))
        box->SetChecked(checked);
}

// --- Properties ----------------------------------------------------------------

void TCustomCheckGroup::SetColumns(int columns) {
    // Clamping before the comparison means an out-of-range request that lands on the current count
    // causes no new layout.
    std::int16_t clamped = ClampColumns(columns);
    if (clamped == columns_)
        return;
    columns_ = clamped;
    ArrangeItems();
}

void TCustomCheckGroup::SetItemIndex(int index) {
    WriteItemIndex(itemIndex_, index, reading_, itemBoxes_.Count(),
                   [this](int box, bool checked) { SetBoxChecked(box, checked); });
}

// With only boxes 0 and 2 checked the result is 1 + 4 = 5.
std::uint32_t TCustomCheckGroup::GetCheckedSet() const {
    return GatherCheckedSet(itemBoxes_.Count(),
                            [this](int i) { return itemBoxes_.Get(i)->State(); });
}

// Writing 5 while the set is 6 changes boxes 0 and 1 and leaves box 2 alone, so the event fires
// twice.
void TCustomCheckGroup::SetCheckedSet(std::uint32_t set) {
    SpreadCheckedSet(set, itemBoxes_.Count(),
                     [this](int i, bool checked) { SetBoxChecked(i, checked); });
}

// --- Items and boxes -------------------------------------------------------------

void TCustomCheckGroup::ItemsChanged() {
    if (reading_)
        return;
    // The index is settled before the rebuild, because RebuildItems checks the box it names.
    itemIndex_ = IndexAfterItemsChanged(itemIndex_, items_.Count());
    RebuildItems();
}

void TCustomCheckGroup::RebuildItems() {
    // Boxes are matched to lines by position: existing ones are kept and given new captions, and
    // only the difference in number is created or freed.
    SetItemCount(items_.Count());
    for (int i = 0; i < itemBoxes_.Count(); ++i)
        itemBoxes_.Get(i)->SetCaption(items_.Get(i).view());
    if (TGroupCheck* box = BoxAt(itemIndex_)) {
        // ItemClicked returns at once while this flag is up, so restoring the check neither moves
        // itemIndex_ nor fires the group's event.
        FlagScope updating(updating_);
        box->SetChecked(true);
    }
    ArrangeItems();
}

void TCustomCheckGroup::SetItemCount(int count) {
    // Both loops read the list's count again on each pass, so they rely on a new box entering
    // itemBoxes_ and a freed one leaving it.
    while (itemBoxes_.Count() < count)
        Adopt(std::make_unique<TGroupCheck>(this));
    while (itemBoxes_.Count() > count)
        FreeComponent(itemBoxes_.Get(itemBoxes_.Count() - 1));
}

void TCustomCheckGroup::ItemClicked(TComponent* sender) {
    if (updating_)
        return;
    // Stored before Click so that a handler reading ItemIndex finds the box that changed.
    itemIndex_ = static_cast<std::int16_t>(itemBoxes_.IndexOf(dynamic_cast<TGroupCheck*>(sender)));
    Click();
}

void TCustomCheckGroup::ReadState(framework::TReader& reader) {
    {
        // The inner block ends the scope before RebuildItems is called; with reading_ still true,
        // ArrangeItems would return without placing any box.
        FlagScope reading(reading_);
        TCustomGroupBox::ReadState(reader);
    }
    // ItemIndex was kept as stored while the lines were missing; a value
    // outside them would name no box, so it is brought into range here.
    itemIndex_ = ClampItemIndex(itemIndex_, items_.Count());
    RebuildItems();
}

// --- Layout --------------------------------------------------------------------

void TCustomCheckGroup::ArrangeItems() {
    const int count = itemBoxes_.Count();
    if (count == 0 || reading_)
        return;
    Desktop& desktop = CurrentDesktop();
    ScreenDc screen(desktop);
    DeviceContext dc = screen.Get();
    // The group's font is needed for its text height only; the captions are
    // measured in the device context's own font.
    platform::GdiObject previous = desktop.SelectObject(dc, Font().Handle());
    platform::TextMetrics metrics;
    desktop.GetTextMetrics(dc, metrics);
    desktop.SelectObject(dc, previous);

    // Without a layout the boxes keep their present bounds.
    auto layout = ComputeArrangeMetrics(Width(), Height(), columns_, count, metrics.height);
    if (!layout)
        return;
    for (int i = 0; i < count; ++i) {
        TGroupCheck* box = itemBoxes_.Get(i);
        std::string_view caption = box->Caption().view();
        std::optional<int> captionHeight;
        // Only captions that pass this test are measured for height; for the others the optional
        // stays empty and PlaceBox receives no measured height.
        if (CaptionNeedsOwnHeight(box->Width(), CaptionWidth(dc, caption))) {
            platform::Rect rect{0, 0, 0, 0};
            // DT_CALCRECT draws nothing; it grows the empty rectangle to fit the text, whose
            // height is then read.
            desktop.DrawText(dc, caption, rect, platform::DT_CALCRECT | platform::DT_EXPANDTABS);
            captionHeight = rect.Height();
        }
        BoxBounds bounds = PlaceBox(*layout, i, captionHeight);
        box->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
        box->SetVisible(true);
    }
}

// --- Messages ------------------------------------------------------------------

void TCustomCheckGroup::WndProc(Message& message) {
    // The base class handles every message first, so the boxes follow after the group's own
    // handling.
    TCustomGroupBox::WndProc(message);
    switch (message.msg) {
        case framework::CM_ENABLEDCHANGED:
            for (int i = 0; i < itemBoxes_.Count(); ++i)
                itemBoxes_.Get(i)->SetEnabled(Enabled());
            break;
        // Text height and group size both feed ComputeArrangeMetrics, so a change to either needs
        // a fresh layout.
        case framework::CM_FONTCHANGED:
        case platform::WM_SIZE:
            ArrangeItems();
            break;
        default:
            break;
    }
}

}  // namespace kelvadin::controls

// The rows of the routine list box: the scan, the fill under the object
// restriction and the "Show:" options, and the painting of a row.

#include <string>

#include "browser/Parameters.h"
#include "browser/RowColors.h"
#include "browser/Unit1.h"
#include "controls/CheckGroup.h"
#include "framework/ComboBox.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "index/RowText.h"
#include "index/UnitScanner.h"
#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/Sets.h"

namespace kelvadin::browser {

namespace {

// The list box does not redraw while its rows change.
class RowsUpdate {
  public:
    explicit RowsUpdate(framework::TListBox& listBox) : listBox_(listBox) {
        listBox_.BeginUpdate();
    }
    ~RowsUpdate() { listBox_.EndUpdate(); }
    RowsUpdate(const RowsUpdate&) = delete;
    RowsUpdate& operator=(const RowsUpdate&) = delete;

  private:
    framework::TListBox& listBox_;
};

}  // namespace

// A path cut short is never opened: it would name another file, or none.
void TForm1::ScanUnit() {
    if (IsUnitPathTooLong(UnitPath)) {
        index::FreeEntries(*RoutineList);
        throw rtl::EInOutError(InvalidFileNameCode, UnitPathTooLongMessage(EditorFileName.view()));
    }
    index::ScanUnit(UnitPath, *RoutineList, ComboBoObjects->Items());
}

void TForm1::FillListBox() {
    if (!RoutineList)
        return;  // a check changed before there was a list to show
    int rows = 0;
    {
        RowsUpdate update(*ListBox3);
        ListBox3->Clear();
        RoutineList->Sort(SortCompare);
        rows = index::FillRows(*RoutineList, ShowOptions, ObjectFilter,
                               [this](const rtl::String255& row) { ListBox3->Items().Add(row); });
    }
    Label1->SetCaption(rtl::IntToStr(rows));
}

void TForm1::ComboBoObjectsChange(framework::TComponent*) {
    ObjectFilter = ObjectFilterOf(ComboBoObjects->Text());
    FillListBox();
}

void TForm1::CheckGroup1Click(framework::TComponent*) {
    for (int i = 0; i < ShowItemCount; ++i) {
        const bool checked = rtl::BitIsSet(CheckGroup1->GetCheckedSet(), i);
        ShowOptions = static_cast<std::uint16_t>(rtl::PutBit(ShowOptions, i, checked));
    }
    FillListBox();
}

// White text 2 pixels in at the row's top, on the row's colour; the text
// begins at the current position, so TextOut's own place is not used.
void TForm1::ListBox3DrawItem(framework::TWinControl*, int index, platform::Rect rect,
                              std::uint32_t state) {
    if (index < 0 || index >= ListBox3->Items().Count())
        return;
    const rtl::String255 text = ListBox3->Items().Get(index);
    framework::TCanvas& canvas = ListBox3->Canvas();
    canvas.Brush().SetColor(RowFillColor(index, (state & framework::odFocused) != 0,
                                         (state & framework::odSelected) != 0));
    canvas.FillRect(rect);
    canvas.Font().SetColor(framework::clWhite);
    canvas.MoveTo(rect.left + 2, rect.top);
    platform::Desktop& desktop = platform::CurrentDesktop();
    const std::uint32_t align = desktop.SetTextAlign(canvas.Handle(), platform::TA_UPDATECP);
    canvas.TextOut(0, 0, text);
    desktop.SetTextAlign(canvas.Handle(), align);
}

}  // namespace kelvadin::browser

// The incremental search over the rows of the routine list box.

#include "browser/RowSearch.h"
#include "browser/Unit1.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"

namespace kelvadin::browser {

void TForm1::SearchRows() {
    const int found = FindInRows(ListBox3->Items(), EditToSearch->Text(), SearchFrom);
    if (found >= 0)
        ListBox3->SetItemIndex(found);  // raises no click: SearchFrom stays
}

void TForm1::EditToSearchChange(framework::TComponent*) {
    SearchFrom = 0;
    SearchRows();
}

void TForm1::SpeedButSearchFromClick(framework::TComponent*) {
    SearchRows();
}

void TForm1::ListBox3Click(framework::TComponent*) {
    SearchFrom = 0;
}

}  // namespace kelvadin::browser

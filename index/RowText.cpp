/*
 * Decides which routine entries appear as rows and builds the row texts. FillRows lowercases the
 * filter once, asks IsShown about each entry in list order and passes the text from RowText to the
 * callback, noting the row number in the entry.
 */
#include "index/RowText.h"

#include "rtl/Conversions.h"
#include "rtl/Sets.h"
#include "rtl/TextCase.h"

namespace kelvadin::index {

bool IsShown(const RoutineEntry& entry, uint16_t showOptions, std::string_view lowerFilter) {
    if (!lowerFilter.empty() &&
        rtl::LowerCase(entry.HeaderText).view().find(lowerFilter) == std::string_view::npos) {
        return false;
    }
    // Only kinds up to rkDestructor have a show bit; a higher kind passes here, since bits 4 to 7
    // choose columns.
    if (entry.RoutineKind <= rkDestructor && !rtl::BitIsSet(showOptions, entry.RoutineKind)) {
        return false;
    }
    return true;
}

rtl::String255 RowText(const RoutineEntry& entry, uint16_t showOptions) {
    rtl::String255 row;
    if (rtl::BitIsSet(showOptions, ShowStartLineBit))
        row = rtl::IntToStr(entry.StartLine);
    // The separator goes in even when the row is still empty, so a row without its start line
    // begins with blanks.
    auto column = [&](int bit, std::string_view text) {
        if (!rtl::BitIsSet(showOptions, bit))
            return;
        row += ColumnSeparator;
        row += text;
    };
    column(ShowObjectNameBit, entry.ObjectName);
    column(ShowBlockTypeBit, entry.BlockType);
    column(ShowBlockNameBit, entry.BlockName);
    return row;
}

int FillRows(TListp& list, uint16_t showOptions, std::string_view objectFilter,
             const AddRowFunc& addRow) {
    // Cleared before the fill, so that entries not reached when addRow throws keep no row from an
    // earlier fill.
    for (int i = 0; i < list.Count(); ++i)
        list.Get(i)->RowIndex = -1;
    rtl::String255 lowerFilter = rtl::LowerCase(objectFilter);
    int rows = 0;
    for (int i = 0; i < list.Count(); ++i) {
        RoutineEntry& entry = *list.Get(i);
        if (!IsShown(entry, showOptions, lowerFilter))
            continue;
        entry.RowIndex = static_cast<int16_t>(rows);
        try {
            addRow(RowText(entry, showOptions));
        } catch (...) {
            entry.RowIndex = -1;
            throw;
        }
        ++rows;
    }
    return rows;
}

}  // namespace kelvadin::index

#pragma once
// The check group's rules, apart from any window: the ranges of Columns and
// ItemIndex, what a change of the item lines does to ItemIndex, the checked
// value as one 32-bit set, and the arithmetic that places the boxes. The
// arithmetic is done in signed 16-bit, with division truncating toward zero
// and the remainder taking the dividend's sign, so the boxes land exactly
// where they always did, also when the group is too small for them.

#include <cstdint>
#include <optional>

#include "controls/CheckRules.h"
#include "rtl/Sets.h"

namespace kelvadin::controls {

constexpr int MinColumns = 1;
constexpr int MaxColumns = 16;
// The checked value has one bit per box; boxes from this one on have none.
constexpr int CheckedSetBits = 32;

std::int16_t ClampColumns(int value);
// -1 (none) up to the last box; -1 when there are no boxes.
std::int16_t ClampItemIndex(int value, int boxCount);
// After the lines changed, an index that no longer names a line names the last.
std::int16_t IndexAfterItemsChanged(std::int16_t index, int lineCount);

// Writing ItemIndex. While the layout is read the value is kept as it comes
// (the lines are not there yet). Otherwise it is brought into range, and a
// different index unchecks the old box and checks the new one, storing the
// new index between the two, so that an event fired by the uncheck still sees
// the old index and one fired by the check the new one.
template <typename SetBoxChecked>
void WriteItemIndex(std::int16_t& field, int value, bool reading, int boxCount,
                    SetBoxChecked&& setBoxChecked) {
    if (reading) {
        field = static_cast<std::int16_t>(value);
        return;
    }
    std::int16_t index = ClampItemIndex(value, boxCount);
    if (index == field)
        return;
    if (field >= 0)
        setBoxChecked(static_cast<int>(field), false);
    field = index;
    if (index >= 0)
        setBoxChecked(static_cast<int>(index), true);
}

// The checked value: bit i is set exactly when box i is checked (a grayed
// box counts as unchecked); boxes past the 32nd are not part of it.
template <typename StateOf>
std::uint32_t GatherCheckedSet(int boxCount, StateOf&& stateOf) {
    std::uint32_t set = 0;
    for (int i = 0; i < boxCount && i < CheckedSetBits; ++i)
        set = rtl::PutBit(set, i, IsChecked(stateOf(i)));
    return set;
}

// Writes every box's Checked from its bit, in box order; boxes past the 32nd
// are left alone.
template <typename SetBoxChecked>
void SpreadCheckedSet(std::uint32_t set, int boxCount, SetBoxChecked&& setBoxChecked) {
    for (int i = 0; i < boxCount && i < CheckedSetBits; ++i)
        setBoxChecked(i, rtl::BitIsSet(set, i));
}

// The figures one arrangement is made from.
struct ArrangeMetrics {
    std::int16_t perColumn = 0;
    std::int16_t columnWidth = 0;
    std::int16_t spare = 0;
    std::int16_t rowHeight = 0;
    std::int16_t topMargin = 0;
    friend bool operator==(const ArrangeMetrics&, const ArrangeMetrics&) = default;
};

// From the group's outer width and height, the columns, the number of boxes
// and the group font's text height. Empty when a divisor comes out as 0
// (no boxes, no columns, or a box count that wraps in 16 bits): such a group
// is not arranged.
std::optional<ArrangeMetrics> ComputeArrangeMetrics(int width, int height, int columns,
                                                    int boxCount, int textHeight);

struct BoxBounds {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    friend bool operator==(const BoxBounds&, const BoxBounds&) = default;
};

// A caption wider than the box's present width less 10 gets a row as high as
// its own text (measured with DrawText) instead of the common row height.
bool CaptionNeedsOwnHeight(int presentWidth, int captionWidth);

// Box index fills the columns top to bottom, then left to right. With a
// caption height the row step and the box height are that height.
BoxBounds PlaceBox(const ArrangeMetrics& metrics, int index,
                   std::optional<int> captionHeight = std::nullopt);

}  // namespace kelvadin::controls

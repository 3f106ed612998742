/*
 * Clamps the group's column count and item index and computes where each box lies.
 * ComputeArrangeMetrics turns the group's size into shared figures, and PlaceBox turns those and
 * one index into a rectangle; it divides by perColumn, so it needs metrics from a group that could
 * be arranged.
 */
#include "controls/GroupRules.h"

#include <algorithm>
#include <limits>

namespace kelvadin::controls {

namespace {

using Int16 = std::int16_t;

// The arithmetic of the layout: operands and results are signed 16-bit and
// wrap as such; the operations themselves run in int, so nothing overflows.
constexpr Int16 Wrap(int value) {
    // As an example, 40000 becomes -25536.
    return static_cast<Int16>(value);
}
constexpr Int16 Add(Int16 a, Int16 b) {
    return Wrap(a + b);
}
constexpr Int16 Sub(Int16 a, Int16 b) {
    return Wrap(a - b);
}
constexpr Int16 Mul(Int16 a, Int16 b) {
    return Wrap(a * b);
}
constexpr Int16 Div(Int16 a, Int16 b) {
    return Wrap(a / b);  // truncates toward zero
}
constexpr Int16 Mod(Int16 a, Int16 b) {
    return Wrap(a % b);  // takes the sign of a
}

}  // namespace

Int16 ClampColumns(int value) {
    return static_cast<Int16>(std::clamp(value, MinColumns, MaxColumns));
}

Int16 ClampItemIndex(int value, int boxCount) {
    // Without boxes last is -1, so the result is -1; 99 with 8 boxes gives 7.
    int last = std::min(boxCount - 1, int{std::numeric_limits<Int16>::max()});
    if (value >= last)
        value = last;
    return static_cast<Int16>(std::max(value, -1));
}

Int16 IndexAfterItemsChanged(Int16 index, int lineCount) {
    if (index >= lineCount)
        return ClampItemIndex(lineCount - 1, lineCount);
    return index;
}

std::optional<ArrangeMetrics> ComputeArrangeMetrics(int width, int height, int columns,
                                                    int boxCount, int textHeight) {
    const Int16 w = Wrap(width);
    const Int16 h = Wrap(height);
    const Int16 c = Wrap(columns);
    const Int16 n = Wrap(boxCount);
    const Int16 t = Wrap(textHeight);
    if (c == 0)
        return std::nullopt;
    ArrangeMetrics m;
    // Rounds up: 5 boxes in 2 columns give (5 + 2 - 1) / 2 = 3 rows.
    m.perColumn = Div(Sub(Add(n, c), 1), c);
    if (m.perColumn == 0)
        return std::nullopt;
    m.columnWidth = Div(Sub(w, 10), c);
    m.spare = Sub(Sub(h, t), 5);
    m.rowHeight = Div(m.spare, m.perColumn);
    // Half of the pixels left over by the rows goes above them: spare 63 in 4 rows leaves 3, so
    // the margin grows by 1.
    m.topMargin = Add(Add(t, 1), Div(Mod(m.spare, m.perColumn), 2));
    return m;
}

bool CaptionNeedsOwnHeight(int presentWidth, int captionWidth) {
    return Sub(Wrap(presentWidth), 10) < Wrap(captionWidth);
}

BoxBounds PlaceBox(const ArrangeMetrics& m, int index, std::optional<int> captionHeight) {
    const Int16 i = Wrap(index);
    const Int16 column = Div(i, m.perColumn);
    const Int16 row = Mod(i, m.perColumn);
    // The step scales the row's offset too, so in row 1 a 16-pixel caption puts the box 16 below
    // the margin, whatever the rowHeight.
    const Int16 step = captionHeight ? Wrap(*captionHeight) : m.rowHeight;
    BoxBounds b;
    b.left = Add(Mul(column, m.columnWidth), 8);
    b.top = Add(Mul(row, step), m.topMargin);
    b.width = m.columnWidth;
    b.height = step;
    return b;
}

}  // namespace kelvadin::controls

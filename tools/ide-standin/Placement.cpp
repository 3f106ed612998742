/*
 * Reads a screen rectangle from text and works out where a window fits beside it. ReadPart eats
 * the text from the front, so ParseBox must call it in the order of the fields.
 */
#include "Placement.h"

#include <algorithm>
#include <charconv>

namespace kelvadin::standin {

namespace {

constexpr long kGap = 8;
constexpr long kLeastWidth = 320;
constexpr long kLeastHeight = 200;

// One number of the box, and the comma behind it unless it is the last.
bool ReadPart(std::string_view& text, long& value, bool last) {
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no blanks or plus sign, and a number too big for a long is
    // an error.
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(next - text.data()));
    if (last)
        return text.empty();
    if (text.empty() || text.front() != ',')
        return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<Box> ParseBox(std::string_view text) {
    Box box;
    if (!ReadPart(text, box.left, false) || !ReadPart(text, box.top, false) ||
        !ReadPart(text, box.width, false) || !ReadPart(text, box.height, true))
        return std::nullopt;
    if (box.width <= 0 || box.height <= 0)
        return std::nullopt;
    return box;
}

Box PlaceBeside(const Box& keep, const Box& workArea, long wantedWidth, long wantedHeight) {
    // For a keep of 0,0,800,600 and 760 x 560 wanted, a 1920 x 1040 work area gives 808,0,760,560.
    // One 1280 wide leaves 472 on the right, which becomes the width. One 1024 wide leaves 216,
    // too few, so the window goes to 0,608 with its height cut to 432.
    long rightLeft = keep.Right() + kGap;
    if (workArea.Right() - rightLeft >= kLeastWidth) {
        long top = std::max(keep.top, workArea.top);
        return {rightLeft, top, std::min(wantedWidth, workArea.Right() - rightLeft),
                std::min(wantedHeight, workArea.Bottom() - top)};
    }
    long belowTop = keep.Bottom() + kGap;
    if (workArea.Bottom() - belowTop >= kLeastHeight) {
        long left = std::max(keep.left, workArea.left);
        return {left, belowTop, std::min(wantedWidth, workArea.Right() - left),
                std::min(wantedHeight, workArea.Bottom() - belowTop)};
    }
    return {workArea.left, workArea.top, wantedWidth, wantedHeight};
}

}  // namespace kelvadin::standin

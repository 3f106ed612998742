#pragma once
// Where the stand-in IDE puts its window when it is told to leave another
// window uncovered, as a user would set the two side by side.

#include <optional>
#include <string_view>

namespace kelvadin::standin {

struct Box {
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;

    long Right() const { return left + width; }
    long Bottom() const { return top + height; }
    bool operator==(const Box&) const = default;
};

// "LEFT,TOP,WIDTH,HEIGHT" in pixels, the sizes above 0; anything else is none.
std::optional<Box> ParseBox(std::string_view text);

// A window of at most the wanted size inside the work area that leaves
// `keep` uncovered: right of it when a useful width is left there, else
// below it when a useful height is left there; when neither is, the wanted
// size at the work area's top left.
Box PlaceBeside(const Box& keep, const Box& workArea, long wantedWidth, long wantedHeight);

}  // namespace kelvadin::standin

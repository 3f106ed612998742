#pragma once
// The picture of the search-again button: a magnifying glass over a blue
// letter B with three dots to the lower right, on a fuchsia background that
// the button shows as transparent.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace kelvadin::browser {

constexpr std::int32_t SearchPictureWidth = 20;
constexpr std::int32_t SearchPictureHeight = 20;

// The 16 colours the picture is drawn in (the standard VGA palette).
const std::array<platform::Color, 16>& SixteenColors();

// The pixels, rows top down, each one of the sixteen colours.
std::vector<platform::Color> SearchPicturePixels();

// The background: the colour of the bottom-left pixel.
platform::Color SearchPictureBackground();

// The picture as a 16-colour (4 bits a pixel) bitmap file, as the stored
// layout holds it.
std::vector<std::uint8_t> SearchPictureBitmapFile();

}  // namespace kelvadin::browser

/*
 * Draws the button picture from a map of letters and also encodes it as a bitmap file. ColorOf
 * turns the letters into colours for SearchPicturePixels; SearchPictureBitmapFile takes those
 * pixels and writes each one as its index in SixteenColors. The palette in the file and the pixel
 * indices come from that same table, so they agree whatever its order.
 */
#include "browser/tests/SearchPicture.h"

#include <string_view>

namespace kelvadin::browser {

namespace {

using platform::Color;
using platform::Rgb;

// One letter per pixel: . fuchsia, K black, W white, B blue, G grey.
constexpr std::array<std::string_view, SearchPictureHeight> Art = {
    "....................",  //
    ".....KKKKKK.........",  //
    "...KKWWWWWWKK.......",  //
    "...KWBBBBBWWK.......",  //
    "..KWWBBWWBBWWK......",  //
    "..KWWBBWWBBWWK......",  //
    "..KWWBBBBBWWWK......",  //
    "..KWWBBWWBBWWK......",  //
    "..KWWBBWWBBWWK......",  //
    "..KWWBBBBBWWWK......",  //
    "...KWWWWWWWWK.......",  //
    "...KKWWWWWWKKG......",  //
    ".....KKKKKKGGGK.....",  //
    "............GGGK....",  //
    ".............GGGK...",  //
    "..............GGGK..",  //
    "...............GGK..",  //
    "....................",  //
    "...........KK.KK.KK.",  //
    "...........KK.KK.KK.",  //
};

// Checks the widths; the array type fixes the height. A row left out would be an empty view of
// size 0 and fail here too, at compile time.
constexpr bool ArtIsSquare() {
    for (std::string_view row : Art) {
        if (row.size() != SearchPictureWidth)
            return false;
    }
    return true;
}
static_assert(ArtIsSquare(), "every row of the picture holds 20 pixels");

constexpr Color Fuchsia = Rgb(255, 0, 255);

// Letters without a case of their own, the dot among them, give the background colour.
Color ColorOf(char letter) {
    switch (letter) {
        case 'K':
            return Rgb(0, 0, 0);
        case 'W':
            return Rgb(255, 255, 255);
        case 'B':
            return Rgb(0, 0, 255);
        case 'G':
            return Rgb(128, 128, 128);
        default:
            return Fuchsia;
    }
}

// Gives the first match, or 0, which is black, for a colour outside the table. The result is at
// most 15 and so fits in four bits.
int PaletteIndex(Color color) {
    const auto& colors = SixteenColors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (colors[i] == color)
            return static_cast<int>(i);
    }
    return 0;
}

// Little-endian fields of the file's headers.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. A
// colour's position is its pixel value in the file: black 0, grey 7, blue 12, fuchsia 13, white
// 15.
const std::array<platform::Color, 16>& SixteenColors() {
    static const std::array<Color, 16> colors = {
        Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
        Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(128, 128, 128),
        Rgb(192, 192, 192), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
        Rgb(0, 0, 255),     Fuchsia,          Rgb(0, 255, 255), Rgb(255, 255, 255),
    };
    return colors;
}

std::vector<platform::Color> SearchPicturePixels() {
    std::vector<Color> pixels;
    pixels.reserve(std::size_t{SearchPictureWidth} * SearchPictureHeight);
    for (std::string_view row : Art) {
        for (char letter : row)
            pixels.push_back(ColorOf(letter));
    }
    return pixels;
}

std::vector<std::uint8_t> SearchPictureBitmapFile() {
    constexpr std::uint32_t FileHeader = 14, InfoHeader = 40, PaletteBytes = 16 * 4;
    // Two pixels a byte, each row padded to four bytes.
    constexpr std::uint32_t RowBytes = (SearchPictureWidth * 4 + 31) / 32 * 4;
    // 20 pixels take 80 bits, or 10 bytes, which the rounding brings to 12 a row: 240 bytes for
    // the image.
    constexpr std::uint32_t ImageBytes = RowBytes * SearchPictureHeight;
    constexpr std::uint32_t PixelOffset = FileHeader + InfoHeader + PaletteBytes;
    std::vector<std::uint8_t> out;
    out.reserve(PixelOffset + ImageBytes);
    out.push_back('B');
    out.push_back('M');
    // 14 + 40 + 64 = 118 bytes come before the pixels, so the whole file has 358.
    Put32(out, PixelOffset + ImageBytes);
    Put32(out, 0);
    Put32(out, PixelOffset);
    Put32(out, InfoHeader);
    Put32(out, SearchPictureWidth);
    Put32(out, SearchPictureHeight);  // positive: the bottom row comes first
    Put16(out, 1);                    // planes
    Put16(out, 4);                    // bits a pixel
    Put32(out, 0);                    // no compression
    Put32(out, ImageBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);  // colours used
    Put32(out, 0);
    for (Color color : SixteenColors()) {
        // Color holds red in its low byte, so the highest of the three bytes goes out first.
        out.push_back(static_cast<std::uint8_t>(color >> 16));  // blue, green, red, 0
        out.push_back(static_cast<std::uint8_t>(color >> 8));
        out.push_back(static_cast<std::uint8_t>(color));
        out.push_back(0);
    }
    const std::vector<Color> pixels = SearchPicturePixels();
    // y is signed because the loop ends when it drops below 0.
    for (std::int32_t y = SearchPictureHeight - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(RowBytes, 0);
        for (std::int32_t x = 0; x < SearchPictureWidth; ++x) {
            const int index = PaletteIndex(pixels[static_cast<std::size_t>(y) * SearchPictureWidth +
                                                  static_cast<std::size_t>(x)]);
            // The left pixel of a pair takes the high four bits. In the row of dots, x = 10 is
            // fuchsia (13) and x = 11 black (0), so byte 5 becomes 0xD0. Bytes 10 and 11 stay zero
            // as padding.
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

platform::Color SearchPictureBackground() {
    return ColorOf(Art.back().front());
}

}  // namespace kelvadin::browser

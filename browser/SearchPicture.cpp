/*
 * Keeps a small picture as a table of letters, checks the table's shape at compile time and turns
 * it into colours on request. Pixels come out row by row from the top, left to right, and the
 * background colour is read from the same table, so the two agree.
 */
#include "browser/SearchPicture.h"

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

constexpr bool ArtIsSquare() {
    for (std::string_view row : Art) {
        // The array type fixes the number of rows but not their length. A missing row would be an
        // empty view and fails here too.
        if (row.size() != SearchPictureWidth)
            return false;
    }
    return true;
}
static_assert(ArtIsSquare(), "every row of the picture holds 20 pixels");

constexpr Color Fuchsia = Rgb(255, 0, 255);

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
        // The dots land here, and so does an unknown letter, which shows as fuchsia.
        default:
            return Fuchsia;
    }
}

}  // namespace

const std::array<platform::Color, 16>& SixteenColors() {
    // The five colours ColorOf gives are all among these; a new letter has to keep to them for the
    // picture to fit this palette.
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
    pixels.reserve(SearchPictureWidth * SearchPictureHeight);
    for (std::string_view row : Art) {
        for (char letter : row)
            pixels.push_back(ColorOf(letter));
    }
    return pixels;
}

platform::Color SearchPictureBackground() {
    // The first pixel of the bottom row, a dot in the table and so fuchsia.
    return ColorOf(Art.back().front());
}

}  // namespace kelvadin::browser

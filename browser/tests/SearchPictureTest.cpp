/*
 * Checks the picture in both its forms. The pixel tests look at size, palette, background and the
 * shapes drawn; the last test loads the encoded file into a TBitmap and expects the same pixels
 * back.
 */
#include "browser/tests/SearchPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kelvadin::browser {
namespace {

TEST(SearchPictureTest, IsTwentySquareInSixteenColoursOnFuchsia) {
    std::vector<platform::Color> pixels = SearchPicturePixels();
    ASSERT_EQ(pixels.size(), 400u);
    const auto& palette = SixteenColors();
    // A colour missing from the palette would be written to the bitmap file as index 0, black.
    for (platform::Color c : pixels)
        EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end());
    const platform::Color fuchsia = platform::Rgb(255, 0, 255);
    EXPECT_EQ(pixels[std::size_t{19} * 20], fuchsia);  // bottom left
    EXPECT_EQ(SearchPictureBackground(), fuchsia);
}

TEST(SearchPictureTest, ShowsABlueLetterAndDotsInTheLowerRight) {
    std::vector<platform::Color> pixels = SearchPicturePixels();
    auto at = [&](std::size_t x, std::size_t y) { return pixels[y * 20 + x]; };
    int blue = static_cast<int>(std::count(pixels.begin(), pixels.end(), platform::Rgb(0, 0, 255)));
    EXPECT_GT(blue, 20);
    // Three dark dots along the bottom right, with background between them.
    int dots = 0;
    // Counts the left edges of the dots: a black pixel whose left neighbour is not black. Row 18
    // has them at x = 11, 14 and 17. Starting at 10 keeps x - 1 inside the row.
    for (std::size_t x = 10; x < 20; ++x) {
        if (at(x, 18) == platform::Rgb(0, 0, 0) && at(x - 1, 18) != platform::Rgb(0, 0, 0))
            ++dots;
    }
    EXPECT_EQ(dots, 3);
    std::set<platform::Color> used(pixels.begin(), pixels.end());
    EXPECT_GE(used.size(), 4u);
}

}  // namespace
}  // namespace kelvadin::browser

#include "framework/Bitmap.h"

namespace kelvadin::browser {
namespace {

TEST(SearchPictureTest, TheBitmapFileHoldsTheSamePixelsInFourBits) {
    std::vector<std::uint8_t> file = SearchPictureBitmapFile();
    ASSERT_EQ(file.size(), 14u + 40u + 64u + 12u * 20u);
    // The 14-byte file header and 14 bytes of the info header (size, width, height, planes) come
    // before this field.
    EXPECT_EQ(file[28], 4);  // bits a pixel
    framework::TBitmap bitmap;
    bitmap.LoadFromBytes(file);
    EXPECT_EQ(bitmap.Width(), 20);
    EXPECT_EQ(bitmap.Height(), 20);
    // The file stores the bottom row first while SearchPicturePixels runs top down, so equality
    // also shows that the loader turns the rows round.
    EXPECT_EQ(bitmap.Pixels(), SearchPicturePixels());
    EXPECT_EQ(bitmap.TransparentColor(), platform::Rgb(255, 0, 255));
}

}  // namespace
}  // namespace kelvadin::browser

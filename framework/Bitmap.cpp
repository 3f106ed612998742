/*
 * Turns bitmap file bytes into one colour a pixel, top row first, and writes them back as a 24-bit
 * file. Loading checks the header, then decodes into a separate vector and stores it only once all
 * of it is read, so bytes that fail leave the old picture in place. New pixels go in through
 * SetPixels, which also drops the system bitmap; Handle makes another from the current pixels when
 * next asked.
 */
#include "framework/Bitmap.h"

#include <utility>

#include "framework/Errors.h"
#include "platform/Desktop.h"

namespace kelvadin::framework {

using platform::Color;

namespace {

constexpr std::size_t FileHeaderSize = 14;
// Limits what a header can ask for to 4096 * 4096 = 16,777,216 pixels, since the pixel vector is
// allocated before any pixel is read.
constexpr std::int32_t MaxSide = 4096;

// The place of a pixel in rows top down, computed in the size of an index.
std::size_t PixelIndex(std::int32_t x, std::int32_t y, std::int32_t width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

// Takes the lowest byte first, so 42 4D gives 0x4D42; count is at most 4. Reading past the end
// throws, which is how a file cut short is noticed.
std::uint32_t ReadLE(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    if (at + static_cast<std::size_t>(count) > bytes.size())
        throw EReadError("Bitmap image is not valid");
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

void WriteLE(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The two places are byte offsets from the start of the file; paletteSize counts entries and is 0
// when pixels hold their colour directly.
struct DibHeader {
    std::int32_t width;
    std::int32_t height;  // negative: rows top down
    int bitCount;
    std::size_t paletteAt;
    std::size_t paletteSize;
    std::size_t bitsAt;
};

DibHeader ReadHeader(std::span<const std::uint8_t> bytes) {
    if (ReadLE(bytes, 0, 2) != 0x4D42)  // "BM"
        throw EReadError("Bitmap image is not valid");
    std::size_t infoSize = ReadLE(bytes, FileHeaderSize, 4);
    DibHeader h{};
    h.width = static_cast<std::int32_t>(ReadLE(bytes, FileHeaderSize + 4, 4));
    h.height = static_cast<std::int32_t>(ReadLE(bytes, FileHeaderSize + 8, 4));
    h.bitCount = static_cast<int>(ReadLE(bytes, FileHeaderSize + 14, 2));
    std::uint32_t compression = ReadLE(bytes, FileHeaderSize + 16, 4);
    // This field ends at byte 36 of the info header, so a shorter header is not read for it.
    std::uint32_t used = infoSize >= 36 ? ReadLE(bytes, FileHeaderSize + 32, 4) : 0;
    bool known = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24 ||
                 h.bitCount == 32;
    std::int32_t rows = h.height < 0 ? -h.height : h.height;
    if (infoSize < 40 || compression != 0 || !known || h.width <= 0 || h.width > MaxSide ||
        rows <= 0 || rows > MaxSide) {
        throw EReadError("Bitmap image is not valid");
    }
    h.paletteAt = FileHeaderSize + infoSize;
    // A stored count of 0 means the full palette, such as 1 << 4 = 16 entries at 4 bits a pixel.
    h.paletteSize = h.bitCount <= 8 ? (used != 0 ? used : 1u << h.bitCount) : 0;
    h.bitsAt = ReadLE(bytes, 10, 4);
    return h;
}

Color PixelAt(std::span<const std::uint8_t> bytes, const DibHeader& h, std::size_t rowAt,
              std::int32_t x) {
    auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(h.bitCount);
    // These pixels lie as blue, green, red; at 32 bits the fourth byte is ignored.
    if (h.bitCount >= 24) {
        std::size_t at = rowAt + bit / 8;
        return platform::Rgb(static_cast<std::uint8_t>(ReadLE(bytes, at + 2, 1)),
                             static_cast<std::uint8_t>(ReadLE(bytes, at + 1, 1)),
                             static_cast<std::uint8_t>(ReadLE(bytes, at, 1)));
    }
    std::uint32_t byte = ReadLE(bytes, rowAt + bit / 8, 1);
    // The leftmost pixel has the highest bits. At 4 bits, x = 3 gives bit 12: byte 1, shift 8 - 4
    // - 4 = 0, the low half; x = 2 gives shift 4, the high half.
    int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
    std::uint32_t index = (byte >> shift) & ((1u << h.bitCount) - 1);
    // The palette may be shorter than the bit count allows; an index beyond it would take
    // unrelated bytes as a colour.
    if (index >= h.paletteSize)
        throw EReadError("Bitmap image is not valid");
    std::size_t entry = h.paletteAt + std::size_t{index} * 4;
    return platform::Rgb(static_cast<std::uint8_t>(ReadLE(bytes, entry + 2, 1)),
                         static_cast<std::uint8_t>(ReadLE(bytes, entry + 1, 1)),
                         static_cast<std::uint8_t>(ReadLE(bytes, entry, 1)));
}

}  // namespace

TBitmap::~TBitmap() {
    FreeHandle();
}

void TBitmap::SetPixels(std::int32_t width, std::int32_t height, std::vector<Color> pixels) {
    // PixelIndex checks nothing itself and relies on this match of count and sides.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw EReadError("Bitmap image is not valid");
    }
    FreeHandle();
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source != this)
        SetPixels(source.width_, source.height_, source.pixels_);
}

void TBitmap::Clear() {
    SetPixels(0, 0, {});
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    DibHeader h = ReadHeader(bytes);
    std::int32_t rows = h.height < 0 ? -h.height : h.height;
    // Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, so (120 + 31) / 32
    // * 4 = 16 bytes.
    std::size_t stride =
        (static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bitCount) + 31) / 32 * 4;
    std::vector<Color> pixels(static_cast<std::size_t>(h.width) * static_cast<std::size_t>(rows));
    for (std::int32_t y = 0; y < rows; ++y) {
        // Files keep the bottom row first unless the height is negative.
        std::int32_t fileRow = h.height < 0 ? y : rows - 1 - y;
        std::size_t rowAt = h.bitsAt + static_cast<std::size_t>(fileRow) * stride;
        for (std::int32_t x = 0; x < h.width; ++x)
            pixels[PixelIndex(x, y, h.width)] = PixelAt(bytes, h, rowAt, x);
    }
    SetPixels(h.width, rows, std::move(pixels));
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
    std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) / 4 * 4;
    std::size_t imageSize = stride * static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> out;
    WriteLE(out, 0x4D42, 2);
    WriteLE(out, static_cast<std::uint32_t>(FileHeaderSize + 40 + imageSize), 4);
    WriteLE(out, 0, 4);
    WriteLE(out, FileHeaderSize + 40, 4);
    // The positive height announces the bottom row first, the order in which the pixel loop
    // writes.
    for (std::uint32_t v :
         {40u, static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_)}) {
        WriteLE(out, v, 4);
    }
    WriteLE(out, 1, 2);
    WriteLE(out, 24, 2);
    for (int i = 0; i < 6; ++i)
        WriteLE(out, i == 1 ? static_cast<std::uint32_t>(imageSize) : 0, 4);
    for (std::int32_t y = height_ - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            Color c = pixels_[PixelIndex(x, y, width_)];
            // A colour keeps red in its lowest byte, so going from the highest down gives the
            // file's blue, green, red.
            out.push_back(static_cast<std::uint8_t>(c >> 16));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c));
        }
        out.resize(out.size() + stride - static_cast<std::size_t>(width_) * 3, 0);
    }
    return out;
}

Color TBitmap::TransparentColor() const {
    if (Empty())
        return 0;
    return pixels_[PixelIndex(0, height_ - 1, width_)];
}

platform::GdiObject TBitmap::Handle() {
    // The bitmap is made on first use and stays owned by this object; an empty picture gives 0.
    if (handle_ == 0 && !Empty())
        handle_ = platform::CurrentDesktop().CreateBitmap(width_, height_, pixels_);
    return handle_;
}

void TBitmap::FreeHandle() {
    if (handle_ != 0)
        platform::CurrentDesktop().DeleteObject(std::exchange(handle_, 0));
}

}  // namespace kelvadin::framework

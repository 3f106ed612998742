#pragma once
// A picture: its pixels as red, green and blue, top row first. It reads the
// device-independent bitmap files of the window system (uncompressed, 1, 4,
// 8, 24 or 32 bits a pixel) and makes the system's bitmap when drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Types.h"

namespace kelvadin::framework {

class TBitmap {
  public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap();

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<platform::Color>& Pixels() const { return pixels_; }
    void SetPixels(std::int32_t width, std::int32_t height, std::vector<platform::Color> pixels);
    void Assign(const TBitmap& source);
    void Clear();

    // Reads a bitmap file's bytes; throws EReadError when they are no bitmap.
    void LoadFromBytes(std::span<const std::uint8_t> bytes);
    // A bitmap file of 24 bits a pixel with the same pixels.
    std::vector<std::uint8_t> SaveToBytes() const;

    // The colour of the bottom-left pixel, which a speed button shows as
    // transparent.
    platform::Color TransparentColor() const;
    platform::GdiObject Handle();

  private:
    void FreeHandle();

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<platform::Color> pixels_;
    platform::GdiObject handle_ = 0;
};

}  // namespace kelvadin::framework

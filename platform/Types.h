#pragma once
// The small types the window system is spoken in above the platform layer.

#include <array>
#include <cstdint>

namespace kelvadin::platform {

using WindowHandle = std::uintptr_t;   // 0: no window
using DeviceContext = std::uintptr_t;  // 0: none
using GdiObject = std::uintptr_t;      // fonts, brushes, bitmaps; 0: none
using MenuHandle = std::uintptr_t;     // 0: none
using ProcInstance = std::uintptr_t;   // callback instance; 0: could not be made
using MutexHandle = std::uintptr_t;    // 0: none

// A colour as red | green << 8 | blue << 16.
using Color = std::uint32_t;
constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Color>(red) | static_cast<Color>(green) << 8 |
           static_cast<Color>(blue) << 16;
}

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One window message; a handler stores its answer in result.
struct Message {
    std::uint32_t msg = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::intptr_t result = 0;
};

// A message taken from the program's queue, with the window it is for.
struct QueuedMessage {
    WindowHandle window = 0;
    Message message;
};

// The 256-entry key-state table: bit 7 down, bit 0 toggled.
using KeyboardState = std::array<std::uint8_t, 256>;

struct TextMetrics {
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t averageCharWidth = 0;
    std::int32_t externalLeading = 0;
    std::int32_t internalLeading = 0;  // the part of height above the characters
    bool scalable = true;              // an outline face; false for a bitmap face
};

struct FontSpec {
    const char* name = "System";
    std::int32_t height = 13;  // pixels, character cell height
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The block a later copy hands the running one (WM_COPYDATA's contents).
struct CopyData {
    std::uintptr_t tag = 0;
    const void* data = nullptr;
    std::uint32_t size = 0;
};

// What a program holds of the system, to see whether it grows.
struct ProcessResources {
    std::uint32_t userObjects = 0;   // windows, menus, cursors, ...
    std::uint32_t gdiObjects = 0;    // fonts, brushes, bitmaps, device contexts, ...
    std::uint64_t privateBytes = 0;  // memory committed for the program alone
    std::uint32_t windows = 0;       // its windows, top-level and child
};

// The state of one owner-drawn row (WM_DRAWITEM's contents).
struct DrawItem {
    std::uint32_t controlType = 0;
    std::uint32_t controlId = 0;
    std::int32_t itemId = -1;
    std::uint32_t itemAction = 0;
    std::uint32_t itemState = 0;
    WindowHandle window = 0;
    DeviceContext dc = 0;
    Rect rect;
};

}  // namespace kelvadin::platform

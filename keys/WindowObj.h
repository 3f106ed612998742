#pragma once
// Looks for a window whose class name begins with a wanted name, and holds
// the first one found. Made for one search and freed after it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Types.h"

namespace kelvadin::keys {

class TWindowObj {
  public:
    TWindowObj() = default;
    TWindowObj(const TWindowObj&) = delete;
    TWindowObj& operator=(const TWindowObj&) = delete;

    // At most 255 characters are kept.
    void SetWantedClass(std::string_view className);
    // True when the window's class name begins with the wanted name, ignoring
    // the case of A to Z. Never true without a wanted class.
    bool MatchesClass(platform::WindowHandle window);
    void SetFoundWindow(platform::WindowHandle window) { FoundWindow = window; }
    platform::WindowHandle GetFoundWindow() const { return FoundWindow; }

  private:
    platform::WindowHandle FoundWindow = 0;
    std::unique_ptr<char[]> WantedClass;  // NUL-terminated
    std::uint16_t WantedLength = 0;
    std::unique_ptr<char[]> NameBuffer;  // WantedLength + 1 bytes
};

}  // namespace kelvadin::keys

#pragma once
// The access letter of a caption: the character after its first "&", unless
// that "&" is the last character. Letters A to Z match in either case.

#include <string_view>

#include "rtl/TextCase.h"

namespace kelvadin::framework {

constexpr bool IsAccel(char typed, std::string_view caption) {
    std::size_t amp = caption.find('&');
    if (amp == std::string_view::npos || amp + 1 >= caption.size())
        return false;
    return rtl::LowerChar(caption[amp + 1]) == rtl::LowerChar(typed);
}

}  // namespace kelvadin::framework

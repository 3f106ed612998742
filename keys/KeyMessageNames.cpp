/*
 * Turns a message number into a string literal, so the result needs no freeing and stays valid
 * throughout; callers must test for null before printing it.
 */
#include "keys/KeyMessageNames.h"

#include "platform/Constants.h"

namespace kelvadin::keys {

const char* KeyMessageName(std::uint32_t msg) {
    switch (msg) {
        case platform::WM_KEYDOWN:
            return "WM_KEYDOWN";
        case platform::WM_KEYUP:
            return "WM_KEYUP";
        case platform::WM_CHAR:
            return "WM_CHAR";
        case platform::WM_SYSKEYDOWN:
            return "WM_SYSKEYDOWN";
        case platform::WM_SYSKEYUP:
            return "WM_SYSKEYUP";
        default:
            return nullptr;
    }
}

}  // namespace kelvadin::keys

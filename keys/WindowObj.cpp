#include "keys/WindowObj.h"

#include <cstring>

#include "platform/Desktop.h"
#include "rtl/TextCase.h"

namespace kelvadin::keys {

void TWindowObj::SetWantedClass(std::string_view className) {
    WantedClass.reset();
    NameBuffer.reset();
    WantedLength = static_cast<std::uint16_t>(className.size() < 255 ? className.size() : 255);
    WantedClass = std::make_unique<char[]>(WantedLength + 1u);
    std::memcpy(WantedClass.get(), className.data(), WantedLength);
    WantedClass[WantedLength] = '\0';
    NameBuffer = std::make_unique<char[]>(WantedLength + 1u);
}

bool TWindowObj::MatchesClass(platform::WindowHandle window) {
    if (!NameBuffer)
        return false;
    int read = platform::CurrentDesktop().GetClassName(window, NameBuffer.get(), WantedLength + 1);
    if (read <= 0)
        return false;
    // Compares up to and including the end of the name read, so a shorter
    // class name ("Edi") differs at its terminating NUL.
    for (std::size_t i = 0; i < WantedLength; ++i) {
        if (rtl::LowerChar(WantedClass[i]) != rtl::LowerChar(NameBuffer[i]))
            return false;
        if (NameBuffer[i] == '\0')
            break;
    }
    return true;
}

}  // namespace kelvadin::keys

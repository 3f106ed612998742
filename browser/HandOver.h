#pragma once
// The text a later copy of the program hands the running one: the unit's
// path, the word at the cursor and the cursor row, joined by "/".

#include <cstdint>
#include <string_view>

#include "platform/Types.h"
#include "rtl/Exceptions.h"
#include "rtl/ShortString.h"

namespace kelvadin::browser {

// The tag of the block (WM_COPYDATA) that carries the text; the number of
// the hand-over message.
inline constexpr std::uintptr_t HandOverTag = 0x0434;

// The text of a hand-over block: at most its first 255 bytes, up to the
// first NUL among them. Nothing past the block's size is read, whether or
// not it ends with a NUL.
rtl::String255 HandOverTextOf(const platform::CopyData& data);

// A hand-over text that does not hold three pieces.
class EBadParameters : public rtl::Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EBadParameters"; }
};

// The message of EBadParameters, three lines.
inline constexpr std::string_view BadParametersMessage =
    "Incorrect Parameters\r\nShould be:\r\n$SAVE $EDNAME $CURTOKEN $ROW";

struct HandOverParameters {
    rtl::String255 editorFileName;
    rtl::String255 currentToken;
    std::int16_t cursorRow = 0;
};

// Splits the text (its first 255 characters) at "/"; pieces after the third
// are ignored. Raises EBadParameters for fewer than three pieces.
HandOverParameters ParseHandOver(std::string_view text);

}  // namespace kelvadin::browser

#pragma once
// The text a later copy of the program hands the running one: the unit's
// path, the word at the cursor and the cursor row, joined by "/".

#include <cstdint>
#include <string_view>

#include "rtl/Exceptions.h"
#include "rtl/ShortString.h"

namespace kelvadin::browser {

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

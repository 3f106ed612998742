#pragma once
// The block a later copy of the program hands the running one: the unit's
// path, the word at the cursor and the cursor row, each followed by a NUL.
// The three travel apart, so a "/" in a path or a word arrives as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "rtl/Exceptions.h"
#include "rtl/ShortString.h"

namespace kelvadin::browser {

// The tag of the block (WM_COPYDATA) that carries the parameters; the number
// of the hand-over message. A block of no bytes, from a later copy without
// parameters, only brings the running copy forward.
inline constexpr std::uintptr_t HandOverTag = 0x0434;

// Three parameters of at most 255 characters, each with its NUL: no block of
// ours is longer, and nothing past this is read of a block.
inline constexpr std::size_t HandOverBlockRoom = 3 * (rtl::String255::Capacity + 1);

// A hand-over block that does not hold three parameters.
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

// The block of the first three parameters, a missing one empty, each
// followed by a NUL. A parameter holds no NUL (the command line ends at its
// first) and at most 255 characters.
std::string HandOverBlock(const std::vector<rtl::String255>& parameters);

// The bytes of a block as they may be kept after the send: at most
// HandOverBlockRoom of them, never more than its size says.
std::string HandOverBytesOf(const platform::CopyData& data);

// The unit a block's bytes name: its first field, when that ends within
// the bytes; else empty.
std::string_view UnitOfBlock(std::string_view bytes);

// The parameters of a block's bytes: the first three NUL-terminated fields
// (each cut to 255 characters); fields after the third are ignored. Raises
// EBadParameters when fewer than three fields end within the bytes.
HandOverParameters ReadHandOver(std::string_view bytes);

}  // namespace kelvadin::browser

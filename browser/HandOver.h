#pragma once
// The block a later copy of the program hands the running one: the unit's
// path, the word at the cursor and the cursor row, each in the ANSI code
// page and followed by a NUL; then the unit's path again in UTF-8, as the
// file system names it, with its NUL. The fields travel apart, so a "/" in
// a path or a word arrives as it was.
//
// The UTF-8 path carries a name outside the ANSI code page, whose ANSI
// field holds "?" in its place, and it tells a path longer than 255
// characters: it holds up to 256 of them. A block without it (three fields)
// is taken as before, the unit's path read from its ANSI field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Types.h"
#include "rtl/Exceptions.h"
#include "rtl/ShortString.h"

namespace kelvadin::browser {

// The tag of the block (WM_COPYDATA) that carries the parameters: the number
// of the hand-over message, WM_USER + 52. A block of no bytes, from a later
// copy without parameters, only brings the running copy forward.
inline constexpr std::uintptr_t HandOverTag = 0x0434;

// The message the main window posts itself to take the blocks it keeps, once
// nothing of its own is under way (a GoTo, a box).
inline constexpr std::uint32_t RunHandOversMessage = 0x0435;

// The characters of the UTF-8 path that a block holds at most: one more
// than a unit's path may have, so that a longer one is told.
inline constexpr std::size_t HandOverPathCharacters = rtl::String255::Capacity + 1;

// Three parameters of at most 255 characters and the UTF-8 path (up to 4
// bytes a character), each with its NUL: no block of ours is longer, and
// nothing past this is read of a block.
inline constexpr std::size_t HandOverBlockRoom =
    3 * (rtl::String255::Capacity + 1) + 4 * HandOverPathCharacters + 1;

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
    // The UTF-8 path, when the block holds one.
    std::optional<std::string> unitPath;
};

// The block of the first three parameters, a missing one empty, each
// followed by a NUL, then the first HandOverPathCharacters of unitPath
// (UTF-8) and a NUL. A parameter holds no NUL (the command line ends at
// its first) and at most 255 characters.
std::string HandOverBlock(const std::vector<rtl::String255>& parameters, std::string_view unitPath);

// The bytes of a block as they may be kept after the send: at most
// HandOverBlockRoom of them, never more than its size says.
std::string HandOverBytesOf(const platform::CopyData& data);

// The unit a block's bytes name: its first field, when that ends within
// the bytes; else empty.
std::string_view UnitOfBlock(std::string_view bytes);

// The parameters of a block's bytes: the first three NUL-terminated fields
// (each cut to 255 characters) and a fourth, the UTF-8 path, when one ends
// within the bytes; fields after it are ignored. Raises EBadParameters
// when fewer than three fields end within the bytes.
HandOverParameters ReadHandOver(std::string_view bytes);

// The unit's path in UTF-8: the block's own when its ANSI form is the path
// field (so the file scanned is the one the caption names), else the path
// field read as ANSI.
std::string UnitPathOf(const HandOverParameters& parameters, platform::Desktop& desktop);

}  // namespace kelvadin::browser

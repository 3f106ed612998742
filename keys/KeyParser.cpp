/*
 * Walks a key string once and turns it into calls on a sink, which posts keys and characters and
 * shows errors. Modifier signs only set flags; the next key is posted with them and then clears
 * them, unless a parenthesised group is open. Brace groups name a key or quote a character, with
 * an optional repeat count.
 */
#include "keys/KeyParser.h"

#include <optional>

#include "keys/KeyNames.h"
#include "rtl/Conversions.h"

namespace kelvadin::keys {

namespace {

constexpr std::uint16_t BreakKey = 0x13;  // '~', the same key as {BREAK}
constexpr std::string_view IllegalString = "Illegal string ";

struct ParserState {
    PendingModifiers pending;
    bool group = false;
};

bool AnyModifier(const PendingModifiers& pending) {
    return pending.shift || pending.ctrl || pending.alt;
}

// Inside a group the modifiers stay pending from key to key.
void EndOfKey(ParserState& state) {
    if (!state.group)
        ClearModifiers(state.pending);
}

void Post(KeySink& sink, const PendingModifiers& pending, std::uint16_t key, std::int16_t count) {
    sink.PostKey(key, count, pending.shift, pending.ctrl, pending.alt);
}

struct BraceGroup {
    std::string_view content;
    std::size_t closing;  // position of the closing brace
};

// The group whose "{" stands at open. A "}" right after the first "}" closes
// the group instead, so '{}}' is the closing brace itself.
std::optional<BraceGroup> FindBraceGroup(std::string_view text, std::size_t open) {
    std::size_t first = text.find('}', open + 1);
    if (first == std::string_view::npos)
        return std::nullopt;
    // For '{}}' the first "}" is at 1 and the closing one at 2, which leaves "}" as content.
    std::size_t closing = first + 1 < text.size() && text[first + 1] == '}' ? first + 1 : first;
    return BraceGroup{text.substr(open + 1, closing - open - 1), closing};
}

// Keeps the low 16 bits and reads them as signed: 65537 gives 1 and 40000 gives -25536.
std::int16_t LowWordSigned(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace

void ClearModifiers(PendingModifiers& pending) {
    pending = PendingModifiers{};
}

// The high byte of the scan result is the shift state, the low byte the key: 0x0141 sets shift and
// returns 0x41. Flags are only added here, so those set by earlier signs survive.
std::uint16_t CharToKey(char character, KeySink& sink, PendingModifiers& pending) {
    auto scan = static_cast<std::uint16_t>(sink.VkKeyScan(character));
    switch (scan >> 8) {
        case 1:
        case 3:
        case 4:
        case 5:
            pending.shift = true;
            break;
        case 6:
            pending.ctrl = true;
            pending.alt = true;
            break;
        case 7:
            pending.shift = true;
            pending.ctrl = true;
            pending.alt = true;
            break;
        default:  // 0, 2 (no Ctrl), and no key at all
            break;
    }
    return scan & 0xFF;
}

// "LEFT 3" gives the key LEFT and count 3. A name that is not in the table sends its first
// character only, which is also how '{+}' types a plus sign.
BraceKey ReadBraceGroup(std::string_view content, KeySink& sink, PendingModifiers& pending) {
    BraceKey result;
    std::string_view name = content;
    if (std::size_t blank = content.find(' '); blank != std::string_view::npos) {
        name = content.substr(0, blank);
        result.count = LowWordSigned(rtl::StrToInt(content.substr(blank + 1)));
    }
    name = name.substr(0, 255);
    result.key = LookupKeyName(name);
    if (result.key == 0)
        result.key = CharToKey(name.empty() ? '\0' : name.front(), sink, pending);
    return result;
}

void ParseKeyString(std::string_view text, KeySink& sink) {
    text = text.substr(0, text.find('\0'));
    ParserState state;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '{') {
            std::optional<BraceGroup> group = FindBraceGroup(text, pos);
            if (!group) {
                // Keys posted before the faulty group stay posted; only the rest of the string is
                // dropped.
                sink.ShowError(IllegalString);
                return;
            }
            BraceKey key = ReadBraceGroup(group->content, sink, state.pending);
            Post(sink, state.pending, key.key, key.count);
            EndOfKey(state);
            // The loop's own increment then steps past the closing brace.
            pos = group->closing;
        } else if (c == '+') {
            state.pending.shift = true;
        } else if (c == '^') {
            state.pending.ctrl = true;
        } else if (c == '%') {
            state.pending.alt = true;
        } else if (c == '~') {
            Post(sink, state.pending, BreakKey, 1);
            EndOfKey(state);
        } else if (c == '(' && AnyModifier(state.pending)) {
            state.group = true;
        } else if (c == ')' && state.group) {
            state.group = false;  // the modifiers still apply to the next key
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // A two-byte character goes as two character messages, whatever
            // the second byte is. A lead byte that ends the text goes alone.
            sink.PostChar(static_cast<std::uint8_t>(c));
            if (++pos < text.size())
                sink.PostChar(static_cast<std::uint8_t>(text[pos]));
            // The character messages carry no modifiers, yet they use up the pending ones like any
            // other key.
            EndOfKey(state);
        } else {
            // CharToKey has to run before Post, because it may add the modifiers this character
            // needs.
            std::uint16_t key = CharToKey(c, sink, state.pending);
            Post(sink, state.pending, key, 1);
            EndOfKey(state);
        }
    }
}

}  // namespace kelvadin::keys

/*
 * Checks the key-string parser and the key-name table without a desktop to post to. RecordingSink
 * stands in for the outside world: it turns each posting or error box into an Event in one ordered
 * list, and answers character lookups from a map the test fills or else from a fake US layout. The
 * table-driven cases compare that whole list, so a missing, extra or misplaced key fails. The
 * fault tests use the same list to show what was posted before parsing stopped, and the last tests
 * call CharToKey, ReadBraceGroup and LookupKeyName directly.
 */
#include "keys/KeyParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "keys/KeyNames.h"
#include "platform/Constants.h"
#include "platform/fake/FakeDesktop.h"
#include "rtl/Exceptions.h"

namespace kelvadin::keys {
namespace {

// What reached the sink, in order.
struct Event {
    enum class Type { Key, Char, Error } type;
    std::uint16_t code = 0;
    std::int16_t count = 0;
    std::string modifiers{};  // "+" Shift, "^" Ctrl, "%" Alt, in this order
    std::string text{};
    // Compares every field, so the fields an event type does not use must stay at their defaults
    // for two events to be equal.
    friend bool operator==(const Event&, const Event&) = default;
};

// The modifiers come before the count, so an unmodified repeat is written Key(0x0D, "", 3).
Event Key(std::uint16_t code, std::string modifiers = "", std::int16_t count = 1) {
    return {Event::Type::Key, code, count, std::move(modifiers)};
}
Event Char(std::uint8_t byte) {
    return {Event::Type::Char, byte};
}
Event Error(std::string text) {
    return {Event::Type::Error, 0, 0, "", std::move(text)};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Event.
// Without it a failed comparison would not show readable keys.
void PrintTo(const Event& e, std::ostream* out) {
    // Room for "0x", up to four hex digits of a 16-bit code, and the NUL: seven characters at
    // most.
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", e.code);
    switch (e.type) {
        case Event::Type::Key:
            *out << "Key(" << code << " '" << e.modifiers << "' x" << e.count << ")";
            break;
        case Event::Type::Char:
            *out << "Char(" << code << ")";
            break;
        case Event::Type::Error:
            *out << "Error('" << e.text << "')";
            break;
    }
}

// Translates with the fake desktop's US layout unless a test maps a
// character itself.
class RecordingSink : public KeySink {
  public:
    std::vector<Event> events;
    // Entries here win over the US layout. The value has the form VkKeyScan returns: shift state
    // in the high byte, key in the low byte.
    std::map<char, std::int16_t> layout;
    // Every character looked up, in order; empty proves that no character was translated.
    std::vector<char> scanned;

    void PostKey(std::uint16_t key, std::int16_t count, bool shift, bool ctrl, bool alt) override {
        // The order is fixed here and not taken from the text, so "%^+a" is recorded as "+^%".
        std::string modifiers =
            std::string(shift ? "+" : "") + (ctrl ? "^" : "") + (alt ? "%" : "");
        events.push_back(Key(key, modifiers, count));
    }
    void PostChar(std::uint8_t character) override { events.push_back(Char(character)); }
    void ShowError(std::string_view text) override { events.push_back(Error(std::string(text))); }
    std::int16_t VkKeyScan(char character) override {
        scanned.push_back(character);
        auto mapped = layout.find(character);
        return mapped != layout.end() ? mapped->second : usLayout_.VkKeyScan(character);
    }

  private:
    // Used for its layout alone and never installed as the current desktop.
    platform::fake::FakeDesktop usLayout_;
};

// The events are lost if parsing throws, so tests that expect an exception keep a sink of their
// own.
std::vector<Event> Parse(std::string_view text) {
    RecordingSink sink;
    ParseKeyString(text, sink);
    return sink.events;
}

struct ParseCase {
    // A std::string and not a C string, because some cases carry a NUL inside the text.
    std::string text;
    std::vector<Event> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << "'" << c.text << "'";
}

class ParseKeyStringTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseKeyStringTest, PostsTheKeysInTextOrder) {
    EXPECT_EQ(Parse(GetParam().text), GetParam().expected);
}

// The virtual key of a letter is the code of its capital, so "a" and "A" give the same key and
// differ only in Shift.
constexpr std::uint16_t A = 'A', B = 'B', C = 'C';

// Some expected values need working out. Counts wrap at 16 bits: 40000 - 65536 = -25536, 65537 -
// 65536 = 1, and -2147483648 has sixteen zero low bits. A closing brace directly followed by
// another belongs to the content: "{a}}" holds "a}" and falls back to its first character, while
// "{}} 2}" ends at its second closing brace and leaves " 2}" as plain characters. In "^(Ab)" the
// capital adds Shift to the pending Ctrl, and the open group keeps both for "b".
INSTANTIATE_TEST_SUITE_P(
    Language, ParseKeyStringTest,
    testing::Values(
        // The GoTo string: Alt+Shift+S, Shift+G, the digits, Enter.
        ParseCase{"%SG12{ENTER}",
                  {Key(0x53, "+%"), Key(0x47, "+"), Key(0x31), Key(0x32), Key(0x0D)}},
        ParseCase{"", {}}, ParseCase{"abc", {Key(A), Key(B), Key(C)}},
        ParseCase{"ABC", {Key(A, "+"), Key(B, "+"), Key(C, "+")}},
        // Prefixes: next key only, accumulating, repeats change nothing.
        ParseCase{"+ab", {Key(A, "+"), Key(B)}}, ParseCase{"+^a", {Key(A, "+^")}},
        ParseCase{"%^+a", {Key(A, "+^%")}}, ParseCase{"++a", {Key(A, "+")}},
        ParseCase{"^A", {Key(A, "+^")}}, ParseCase{"%", {}}, ParseCase{"ab+^", {Key(A), Key(B)}},
        // Groups: the modifiers stay for every key inside and for one after.
        ParseCase{"^(ab)c", {Key(A, "^"), Key(B, "^"), Key(C, "^")}},
        ParseCase{"^(ab)cd", {Key(A, "^"), Key(B, "^"), Key(C, "^"), Key('D')}},
        ParseCase{"^(Ab)", {Key(A, "+^"), Key(B, "+^")}}, ParseCase{"^(a", {Key(A, "^")}},
        ParseCase{"+(a%b)c", {Key(A, "+"), Key(B, "+%"), Key(C, "+%")}},
        // "(" and ")" with nothing pending or no group open are characters.
        ParseCase{"(a)", {Key('9', "+"), Key(A), Key('0', "+")}},
        ParseCase{"^)a", {Key('0', "+^"), Key(A)}}, ParseCase{"}", {Key(0xDD, "+")}},
        // "~" is the Break key, not Enter.
        ParseCase{"~", {Key(0x13)}}, ParseCase{"{BREAK}", {Key(0x13)}},
        ParseCase{"+~a", {Key(0x13, "+"), Key(A)}},
        // Brace groups: names in any case, counts, and the brace characters.
        ParseCase{"{ENTER 3}", {Key(0x0D, "", 3)}}, ParseCase{"{enter}", {Key(0x0D)}},
        ParseCase{"{Enter}x", {Key(0x0D), Key('X')}},
        ParseCase{"^{TAB}a", {Key(0x09, "^"), Key(A)}}, ParseCase{"{ENTER 0}", {Key(0x0D, "", 0)}},
        ParseCase{"{ENTER -2}", {Key(0x0D, "", -2)}}, ParseCase{"{ENTER  3}", {Key(0x0D, "", 3)}},
        ParseCase{"{ENTER +3}", {Key(0x0D, "", 3)}}, ParseCase{"{ENTER $A}", {Key(0x0D, "", 10)}},
        ParseCase{"{ENTER $a}", {Key(0x0D, "", 10)}}, ParseCase{"{ENTER -$2}", {Key(0x0D, "", -2)}},
        // The low 16 bits of the count, read as a signed number.
        ParseCase{"{ENTER 65537}", {Key(0x0D, "", 1)}},
        ParseCase{"{ENTER 40000}", {Key(0x0D, "", -25536)}},
        ParseCase{"{ENTER $FFFFFFFF}", {Key(0x0D, "", -1)}},
        ParseCase{"{ENTER -2147483648}", {Key(0x0D, "", 0)}}, ParseCase{"{}}", {Key(0xDD, "+")}},
        ParseCase{"{{}", {Key(0xDB, "+")}}, ParseCase{"{+}", {Key(0xBB, "+")}},
        ParseCase{"{a}}", {Key(A)}}, ParseCase{"{}}}", {Key(0xDD, "+"), Key(0xDD, "+")}},
        ParseCase{"{}} 2}", {Key(0xDD, "+"), Key(0x20), Key('2'), Key(0xDD, "+")}},
        // Unknown names fall back to their first character.
        ParseCase{"{abc}", {Key(A)}}, ParseCase{"{F25}", {Key('F', "+")}},
        ParseCase{"{SPACE}", {Key('S', "+")}}, ParseCase{"{RETURN}", {Key('R', "+")}},
        ParseCase{"{pause 2}", {Key('P', "", 2)}}, ParseCase{"{}", {Key(0xFF)}},
        ParseCase{"{ 3}", {Key(0xFF, "", 3)}}, ParseCase{"+{}", {Key(0xFF, "+")}},
        // No key for a character (0x1C on the US layout): 0xFF with the
        // pending modifiers only.
        ParseCase{"\x1c", {Key(0xFF)}}, ParseCase{"%\x1c", {Key(0xFF, "%")}},
        // Two-byte characters: both bytes as characters, no modifiers, the
        // second byte whatever it is.
        ParseCase{"\xE9x", {Char(0xE9), Char('x')}},
        ParseCase{"\x80{a", {Char(0x80), Char('{'), Key(A)}},
        ParseCase{"+\xE9xa", {Char(0xE9), Char('x'), Key(A)}},
        ParseCase{"^(\xE9xa)", {Char(0xE9), Char('x'), Key(A, "^")}},
        ParseCase{"\xFF\xFF\xFF", {Char(0xFF), Char(0xFF), Char(0xFF)}},
        // A lead byte at the end of the text goes alone.
        ParseCase{"a\xE9", {Key(A), Char(0xE9)}},
        // A NUL ends the text.
        ParseCase{std::string("a\0b", 3), {Key(A)}},
        ParseCase{std::string("\xE9\0b", 3), {Char(0xE9)}}));

// The error box is recorded in the same list as the keys, so the comparison also shows that it
// comes after them and that nothing follows it.
TEST(ParseKeyStringFaultTest, UnclosedBraceShowsTheErrorAndStops) {
    const ParseCase cases[] = {
        {"ab{ENTER", {Key(A), Key(B), Error("Illegal string ")}},
        {"{", {Error("Illegal string ")}},
        {"+a{b{c", {Key(A, "+"), Error("Illegal string ")}},
        // The brace's text is not read: no conversion error for the count.
        {"a{ENTER x", {Key(A), Error("Illegal string ")}},
        // A NUL ends the text before the closing brace.
        {std::string("a{b\0}", 5), {Key(A), Error("Illegal string ")}},
    };
    for (const ParseCase& c : cases) {
        RecordingSink sink;
        EXPECT_NO_THROW(ParseKeyString(c.text, sink)) << c.text;
        EXPECT_EQ(sink.events, c.expected) << c.text;
    }
}

// The first space ends the name and everything after it is the count, quoted unchanged in the
// message: "{ENTER  x}" complains about ' x'. Leading spaces are accepted elsewhere, but a
// trailing one is a fault, and an empty count is not taken as 1. 2147483648 is one past the
// largest 32-bit signed value, and $100000000 needs 33 bits.
TEST(ParseKeyStringFaultTest, BadCountLeavesAsConvertErrorWithTheCountAsWritten) {
    struct Case {
        std::string text;
        std::string message;
        std::vector<Event> postedBefore;
    };
    const Case cases[] = {
        {"{ENTER x}", "'x' is not a valid integer value", {}},
        {"ab{ENTER 3 }c", "'3 ' is not a valid integer value", {Key(A), Key(B)}},
        {"{ENTER  x}", "' x' is not a valid integer value", {}},
        {"{ENTER }", "'' is not a valid integer value", {}},
        {"{ENTER 1 2}", "'1 2' is not a valid integer value", {}},
        {"{ENTER 3}}", "'3}' is not a valid integer value", {}},
        {"{a b}}", "'b}' is not a valid integer value", {}},
        {"{ENTER 0x10}", "'0x10' is not a valid integer value", {}},
        {"{ENTER $}", "'$' is not a valid integer value", {}},
        {"{ENTER $G}", "'$G' is not a valid integer value", {}},
        {"{ENTER 2147483648}", "'2147483648' is not a valid integer value", {}},
        {"{ENTER $100000000}", "'$100000000' is not a valid integer value", {}},
        {"{ENTER --1}", "'--1' is not a valid integer value", {}},
    };
    for (const Case& c : cases) {
        // Declared outside the try block, so the keys posted before the exception can still be
        // checked after it.
        RecordingSink sink;
        try {
            ParseKeyString(c.text, sink);
            // Reached only when parsing returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.text << ": no conversion error";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text;
        }
        EXPECT_EQ(sink.events, c.postedBefore) << c.text;
    }
}

// "q" is not a key name, so it would have to be translated as a character. An empty scan list
// shows that the bad count threw before that happened.
TEST(ParseKeyStringFaultTest, CountIsConvertedBeforeTheNameIsTranslated) {
    RecordingSink sink;
    EXPECT_THROW(ParseKeyString("{q x}", sink), rtl::EConvertError);
    EXPECT_TRUE(sink.scanned.empty());
}

TEST(CharToKeyTest, ShiftStateSetsTheTableFlagsAndNeverClears) {
    struct Case {
        int shiftState;
        std::string flags;
    };
    // The flags follow a table and not the single bits of the state: 4 gives Shift, 2 gives
    // nothing, 6 gives Ctrl and Alt together. States above 7 add nothing, shown by 8 and by 0x7F,
    // the largest that keeps the 16-bit result positive.
    const Case cases[] = {{0, ""},  {1, "+"},  {2, ""},    {3, "+"}, {4, "+"},
                          {5, "+"}, {6, "^%"}, {7, "+^%"}, {8, ""},  {0x7F, ""}};
    for (const Case& c : cases) {
        RecordingSink sink;
        // State 6, for example, gives 0x0651: state in the high byte, key 0x51 in the low byte.
        sink.layout['q'] = static_cast<std::int16_t>(c.shiftState << 8 | 0x51);
        PendingModifiers pending;
        EXPECT_EQ(CharToKey('q', sink, pending), 0x51) << c.shiftState;
        std::string flags = std::string(pending.shift ? "+" : "") + (pending.ctrl ? "^" : "") +
                            (pending.alt ? "%" : "");
        EXPECT_EQ(flags, c.flags) << c.shiftState;

        // Starting with all three set shows that even a state which calls for no modifier leaves
        // earlier ones pending.
        PendingModifiers all{true, true, true};
        CharToKey('q', sink, all);
        EXPECT_TRUE(all.shift && all.ctrl && all.alt) << c.shiftState;
    }
}

TEST(CharToKeyTest, NoKeyGivesFFAndNoFlags) {
    RecordingSink sink;
    // As bits this is 0xFFFF, so both bytes are 0xFF; the high one must not be read as a set of
    // modifiers.
    sink.layout['q'] = -1;
    PendingModifiers pending;
    EXPECT_EQ(CharToKey('q', sink, pending), 0xFF);
    EXPECT_FALSE(pending.shift || pending.ctrl || pending.alt);
    // A character typed with Ctrl+Alt posts those with its key.
    RecordingSink altGr;
    // Shift state 6 with key 0x51. This one goes through the whole parser, to show that flags set
    // by CharToKey reach the posted key.
    altGr.layout['q'] = 0x0651;
    ParseKeyString("q", altGr);
    EXPECT_EQ(altGr.events, std::vector<Event>{Key(0x51, "^%")});
}

TEST(ReadBraceGroupTest, KnownNameLeavesTheModifiersAlone) {
    RecordingSink sink;
    PendingModifiers pending;
    // The content is passed without its braces, as the parser would hand it over.
    BraceKey key = ReadBraceGroup("HOME 4", sink, pending);
    EXPECT_EQ(key.key, 0x24);
    EXPECT_EQ(key.count, 4);
    EXPECT_FALSE(pending.shift || pending.ctrl || pending.alt);
    // The name was found in the key-name table, so the layout was never asked about "H".
    EXPECT_TRUE(sink.scanned.empty());
}

// Each name with the system's key for it, by the system's name: the
// codes come from the system header (platform/Constants.h is checked against
// it), not from the table under test.
TEST(LookupKeyNameTest, HasExactlyTheFortyNineNames) {
    using namespace platform;
    struct Case {
        const char* name;
        std::uint16_t code;
    };
    // These 25 names and the 24 function keys below make up the 49. Several names share a key, as
    // BS, BACKSPACE and BKSP do.
    const Case names[] = {
        {"BS", VK_BACK},       {"BACKSPACE", VK_BACK},    {"BKSP", VK_BACK},
        {"BREAK", VK_PAUSE},   {"CAPSLOCK", VK_CAPITAL},  {"CLEAR", VK_CLEAR},
        {"DEL", VK_DELETE},    {"DELETE", VK_DELETE},     {"DOWN", VK_DOWN},
        {"END", VK_END},       {"ENTER", VK_RETURN},      {"ESC", VK_ESCAPE},
        {"ESCAPE", VK_ESCAPE}, {"HELP", VK_HELP},         {"HOME", VK_HOME},
        {"INSERT", VK_INSERT}, {"LEFT", VK_LEFT},         {"NUMLOCK", VK_NUMLOCK},
        {"PGDN", VK_NEXT},     {"PGUP", VK_PRIOR},        {"PRTSC", VK_SNAPSHOT},
        {"RIGHT", VK_RIGHT},   {"SCROLLLOCK", VK_SCROLL}, {"TAB", VK_TAB},
        {"UP", VK_UP},
    };
    for (const Case& c : names) {
        EXPECT_EQ(LookupKeyName(c.name), c.code) << c.name;
    }
    // Relies on the function key codes being consecutive: F12 is 0x70 + 12 - 1 = 0x7B.
    for (int n = 1; n <= 24; ++n) {
        // Exactly enough for "F24" and its NUL; a three-digit number would be cut short.
        char name[4];
        std::snprintf(name, sizeof name, "F%d", n);
        EXPECT_EQ(LookupKeyName(name), VK_F1 + n - 1) << name;
    }
    // Ties the end of the computed run to the named constant, and shows that the next number is no
    // longer a name.
    EXPECT_EQ(LookupKeyName("F24"), VK_F24);
    EXPECT_EQ(LookupKeyName("F25"), 0);
}

TEST(LookupKeyNameTest, IgnoresCaseOfAToZOnlyAndComparesWholeNames) {
    EXPECT_EQ(LookupKeyName("enter"), 0x0D);
    EXPECT_EQ(LookupKeyName("Enter"), 0x0D);
    EXPECT_EQ(LookupKeyName("f12"), 0x7B);
    EXPECT_EQ(LookupKeyName("pgDn"), 0x22);
    // 0 means the name is unknown. The list covers near misses: one letter short or long, a space
    // at either end, a leading zero. The last entry starts with 0xC5, which is "E" with the top
    // bit set and must not be folded to it.
    for (const char* other : {"", "SPACE", "RETURN", "PAUSE", "F0", "F25", "F01", "ENTE", "ENTERX",
                              "ENTER ", " ENTER", "\xC5NTER"}) {
        EXPECT_EQ(LookupKeyName(other), 0) << other;
    }
    // The length of 6 takes in the NUL, so this differs from "ENTER"; a comparison that stopped at
    // the NUL would wrongly match.
    EXPECT_EQ(LookupKeyName(std::string_view("ENTER\0", 6)), 0);
}

}  // namespace
}  // namespace kelvadin::keys

/*
 * Looks a key name up in a fixed table by walking it from the start and comparing without regard
 * to case. Several names may share one code, as DEL and DELETE both give 0x2E. No entry has code
 * 0, which leaves 0 free to mean "not found".
 */
#include "keys/KeyNames.h"

#include <array>

#include "rtl/TextCase.h"

namespace kelvadin::keys {

namespace {

// The table's size is written out, so it must change along with the entries: too many do not
// compile, and too few leave empty names with code 0 at the end.
struct KeyName {
    std::string_view name;
    std::uint16_t code;
};

// Virtual-key codes written out: this file stays free of platform headers.
constexpr std::array<KeyName, 49> keyNames{{
    {"BS", 0x08},       {"BACKSPACE", 0x08}, {"BKSP", 0x08},       {"BREAK", 0x13},
    {"CAPSLOCK", 0x14}, {"CLEAR", 0x0C},     {"DEL", 0x2E},        {"DELETE", 0x2E},
    {"DOWN", 0x28},     {"END", 0x23},       {"ENTER", 0x0D},      {"ESC", 0x1B},
    {"ESCAPE", 0x1B},   {"HELP", 0x2F},      {"HOME", 0x24},       {"INSERT", 0x2D},
    {"LEFT", 0x25},     {"NUMLOCK", 0x90},   {"PGDN", 0x22},       {"PGUP", 0x21},
    {"PRTSC", 0x2C},    {"RIGHT", 0x27},     {"SCROLLLOCK", 0x91}, {"TAB", 0x09},
    {"UP", 0x26},       {"F1", 0x70},        {"F2", 0x71},         {"F3", 0x72},
    {"F4", 0x73},       {"F5", 0x74},        {"F6", 0x75},         {"F7", 0x76},
    {"F8", 0x77},       {"F9", 0x78},        {"F10", 0x79},        {"F11", 0x7A},
    {"F12", 0x7B},      {"F13", 0x7C},       {"F14", 0x7D},        {"F15", 0x7E},
    {"F16", 0x7F},      {"F17", 0x80},       {"F18", 0x81},        {"F19", 0x82},
    {"F20", 0x83},      {"F21", 0x84},       {"F22", 0x85},        {"F23", 0x86},
    {"F24", 0x87},
}};

}  // namespace

std::uint16_t LookupKeyName(std::string_view name) {
    for (const KeyName& entry : keyNames) {
        if (rtl::SameText(entry.name, name))
            return entry.code;
    }
    return 0;
}

}  // namespace kelvadin::keys

#pragma once
// What the key sender asks of the desktop for a key string, call by call, as
// the key posting rules give it: one table that runs against the fake desktop
// natively and against the Win32 one under Wine, both recorded. The window
// "ide" is active and its child "prompt" has the focus, so every key goes to
// the prompt; SendKeys is handed the ide.

#include <string>
#include <vector>

namespace kelvadin::keys {

using Lines = std::vector<std::string>;

struct KeySequence {
    const char* name;
    std::string keys;
    Lines expected;  // between "attach ide", "activate ide" and "detach"
};

inline const std::vector<KeySequence>& KeySequences() {
    static const std::vector<KeySequence> table = {
        {"GoToLine",
         "%SG12{ENTER}",
         {
             // Alt+Shift+S
             "getstate",
             "prompt WM_SYSKEYDOWN 0x12 0x20000001",
             "prompt WM_KEYDOWN 0x10 0x20000001",
             "setstate 0x10=0x81 0x11=0x00 0x12=0x81",
             "prompt WM_SYSKEYDOWN 0x53 0x20000001",
             "pump",
             "prompt WM_SYSKEYUP 0x53 0xF0000001",
             "getstate",
             "prompt WM_KEYUP 0x10 0xF0000001",
             "prompt WM_SYSKEYUP 0x12 0xD0000001",
             "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
             // Shift+G
             "getstate",
             "prompt WM_KEYDOWN 0x10 0x00000001",
             "setstate 0x10=0x81 0x11=0x00 0x12=0x00",
             "prompt WM_KEYDOWN 0x47 0x00000001",
             "pump",
             "prompt WM_KEYUP 0x47 0xD0000001",
             "getstate",
             "prompt WM_KEYUP 0x10 0xD0000001",
             "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
             // 1, 2, Enter
             "prompt WM_KEYDOWN 0x31 0x00000001",
             "pump",
             "prompt WM_KEYUP 0x31 0xD0000001",
             "prompt WM_KEYDOWN 0x32 0x00000001",
             "pump",
             "prompt WM_KEYUP 0x32 0xD0000001",
             "prompt WM_KEYDOWN 0x0D 0x00000001",
             "pump",
             "prompt WM_KEYUP 0x0D 0xD0000001",
         }},
        // Pressed Alt, Shift, Ctrl; released Ctrl, Shift, Alt.
        {"AllThreeModifiers",
         "^+%a",
         {"getstate", "prompt WM_SYSKEYDOWN 0x12 0x20000001", "prompt WM_KEYDOWN 0x10 0x20000001",
          "prompt WM_KEYDOWN 0x11 0x20000001", "setstate 0x10=0x81 0x11=0x81 0x12=0x81",
          "prompt WM_SYSKEYDOWN 0x41 0x20000001", "pump", "prompt WM_SYSKEYUP 0x41 0xF0000001",
          "getstate", "prompt WM_KEYUP 0x11 0xF0000001", "prompt WM_KEYUP 0x10 0xF0000001",
          "prompt WM_SYSKEYUP 0x12 0xD0000001", "setstate 0x10=0x00 0x11=0x00 0x12=0x00"}},
        // A repeat count repeats the whole cycle, modifiers included.
        {"RepeatedShiftedKey",
         "+{TAB 2}",
         {"getstate", "prompt WM_KEYDOWN 0x10 0x00000001", "setstate 0x10=0x81 0x11=0x00 0x12=0x00",
          "prompt WM_KEYDOWN 0x09 0x00000001", "pump", "prompt WM_KEYUP 0x09 0xD0000001",
          "getstate", "prompt WM_KEYUP 0x10 0xD0000001", "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
          "getstate", "prompt WM_KEYDOWN 0x10 0x00000001", "setstate 0x10=0x81 0x11=0x00 0x12=0x00",
          "prompt WM_KEYDOWN 0x09 0x00000001", "pump", "prompt WM_KEYUP 0x09 0xD0000001",
          "getstate", "prompt WM_KEYUP 0x10 0xD0000001", "setstate 0x10=0x00 0x11=0x00 0x12=0x00"}},
        // Counts of 0 and below post nothing; $2 is two.
        {"RepeatCounts",
         "{ENTER 0}{DOWN -1}{ENTER $2}",
         {"prompt WM_KEYDOWN 0x0D 0x00000001", "pump", "prompt WM_KEYUP 0x0D 0xD0000001",
          "prompt WM_KEYDOWN 0x0D 0x00000001", "pump", "prompt WM_KEYUP 0x0D 0xD0000001"}},
        // Both bytes of a two-byte character as characters, without the Shift.
        {"TwoByteCharacter",
         "+\xE9x",
         {"prompt WM_CHAR 0xE9 0x00000001", "pump", "prompt WM_CHAR 0x78 0x00000001", "pump"}},
        // No key types 0x1C on the US layout: key 0xFF with the Ctrl asked for.
        {"CharacterWithoutKey",
         "^\x1c",
         {"getstate", "prompt WM_KEYDOWN 0x11 0x00000001", "setstate 0x10=0x00 0x11=0x81 0x12=0x00",
          "prompt WM_KEYDOWN 0xFF 0x00000001", "pump", "prompt WM_KEYUP 0xFF 0xD0000001",
          "getstate", "prompt WM_KEYUP 0x11 0xD0000001", "setstate 0x10=0x00 0x11=0x00 0x12=0x00"}},
    };
    return table;
}

// A row's lines with the attachment to the ide and its activation around them.
inline Lines AroundIde(const Lines& inner) {
    Lines lines{"attach ide", "activate ide"};
    lines.insert(lines.end(), inner.begin(), inner.end());
    lines.push_back("detach");
    return lines;
}

// A send started while a key is being processed runs whole, between the
// outer key's down and up, each send with its own state.
inline Lines NestedSendLines() {
    return {"attach ide",
            "activate ide",
            "getstate",
            "prompt WM_KEYDOWN 0x10 0x00000001",
            "setstate 0x10=0x81 0x11=0x00 0x12=0x00",
            "prompt WM_KEYDOWN 0x41 0x00000001",
            "pump",
            "attach ide",
            "activate ide",
            "prompt WM_KEYDOWN 0x42 0x00000001",
            "pump",
            "prompt WM_KEYUP 0x42 0xD0000001",
            "detach",
            "prompt WM_KEYUP 0x41 0xD0000001",
            "getstate",
            "prompt WM_KEYUP 0x10 0xD0000001",
            "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
            "detach"};
}

}  // namespace kelvadin::keys

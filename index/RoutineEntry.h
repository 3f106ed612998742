#pragma once
// One routine header found in the implementation part of a unit.

#include <cstdint>

#include "rtl/ShortString.h"

namespace kelvadin::index {

// Kinds of header; kind k is shown when bit k of the show options is set.
constexpr uint8_t rkProcedure = 0;
constexpr uint8_t rkFunction = 1;
constexpr uint8_t rkConstructor = 2;
constexpr uint8_t rkDestructor = 3;
// A line that is no header; no entry holds it.
constexpr uint8_t rkNone = 8;

struct RoutineEntry {
    int16_t StartLine = 0;  // the header's line, from 1
    // The line of the "end" that closed the outermost block; while the entry
    // is open, the last counted "end" before the header, or 0.
    int16_t EndLine = 0;
    int16_t RowIndex = 0;    // list box row showing the entry, -1 when hidden
    int16_t BlockDepth = 0;  // begin-like keywords charged minus "end"s charged
    rtl::String255 HeaderText;
    rtl::String30 ObjectName;
    rtl::String30 BlockType;
    rtl::String30 BlockName;
    bool IsOpen = true;
    uint8_t RoutineKind = rkProcedure;
};

}  // namespace kelvadin::index

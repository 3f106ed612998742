#pragma once
// The text kelvadin-routines prints: plain ASCII, one record per line, fields
// separated by tabs.

#include <string>
#include <string_view>

#include "index/RoutineEntry.h"

namespace kelvadin::tools {

// Appends text with tab, backslash, CR and LF written \t, \\, \r, \n and
// every other byte below 0x20 or from 0x7F up as \xHH.
void AppendEscaped(std::string& out, std::string_view text);

// StartLine, EndLine, BlockDepth, IsOpen, RoutineKind, ObjectName,
// BlockType, BlockName, HeaderText.
void AppendEntryLine(std::string& out, const index::RoutineEntry& entry);

}  // namespace kelvadin::tools

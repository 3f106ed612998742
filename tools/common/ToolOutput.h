#pragma once
// Standard output of the command-line tools. A failed write is told on
// standard error, naming the tool and the failure, and ends the tool with
// exit code 2; a closed pipe (the reader has what it wanted, as with
// | head) ends it quietly.

#include <string_view>

namespace kelvadin::tools {

inline constexpr int ExitOutputFailed = 2;

// Tells a failed write with the errno value error, unless it is a closed
// pipe.
void ReportWriteError(std::string_view tool, int error);

// Writes text to standard output and flushes it; 0, or ExitOutputFailed
// once the failure is told.
int WriteOutput(std::string_view tool, std::string_view text);

}  // namespace kelvadin::tools

#pragma once
// The lines kelvadin-keys prints for what reached the fake desktop:
// "WM_KEYDOWN 0x53 0x00000001", "PUMP",
// "SETSTATE 0x10=0x81 0x11=0x00 0x12=0x81", "ERRORBOX <text>".

#include <optional>
#include <string>

#include "platform/fake/FakeDesktop.h"

namespace kelvadin::tools {

// The line for one log entry; nothing for entries the key sender's output
// does not show (key-state reads, input attachment, activation).
std::optional<std::string> FakeLogLine(const platform::fake::LogEntry& entry);

}  // namespace kelvadin::tools

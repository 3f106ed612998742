/*
 * Turns entries of the fake desktop's log into printable lines, choosing the format by the entry's
 * kind. Posted messages and key-state writes have their own formatters; kinds that are not shown
 * give no value, so a caller can tell them from a line.
 */
#include "tools/keys/FakeLogLines.h"

#include <cstdio>

#include "keys/KeyMessageNames.h"

namespace kelvadin::tools {

namespace {

using platform::fake::LogEntry;

std::string PostLine(const LogEntry& entry) {
    char line[64];
    const char* name = keys::KeyMessageName(entry.msg);
    // Cut to 32 bits so that the value prints as eight digits: a sign-extended 0xFFFFFFFFD0000001
    // comes out as 0xD0000001.
    auto lParam = static_cast<std::uint32_t>(entry.lParam);
    auto wParam = static_cast<unsigned long long>(entry.wParam);
    if (name != nullptr) {
        std::snprintf(line, sizeof line, "%s 0x%02llX 0x%08X", name, wParam, lParam);
    } else {
        std::snprintf(line, sizeof line, "MESSAGE 0x%04X 0x%02llX 0x%08X", entry.msg, wParam,
                      lParam);
    }
    return line;
}

// Shows just three bytes of the table, so a change to another key's state does not appear in the
// line.
std::string SetStateLine(const LogEntry& entry) {
    char line[64];
    std::snprintf(line, sizeof line, "SETSTATE 0x10=0x%02X 0x11=0x%02X 0x12=0x%02X",
                  entry.state[0x10], entry.state[0x11], entry.state[0x12]);
    return line;
}

}  // namespace

std::optional<std::string> FakeLogLine(const LogEntry& entry) {
    switch (entry.kind) {
        case LogEntry::Kind::Post:
            return PostLine(entry);
        case LogEntry::Kind::Pump:
            return "PUMP";
        case LogEntry::Kind::SetKeyState:
            return SetStateLine(entry);
        case LogEntry::Kind::MessageBox:
            return "ERRORBOX " + entry.text;
        default:
            return std::nullopt;
    }
}

}  // namespace kelvadin::tools

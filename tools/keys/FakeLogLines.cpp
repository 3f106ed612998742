#include "tools/keys/FakeLogLines.h"

#include <cstdio>

namespace kelvadin::tools {

namespace {

using platform::fake::LogEntry;

const char* KeyMessageName(std::uint32_t msg) {
    switch (msg) {
        case platform::WM_KEYDOWN:
            return "WM_KEYDOWN";
        case platform::WM_KEYUP:
            return "WM_KEYUP";
        case platform::WM_CHAR:
            return "WM_CHAR";
        case platform::WM_SYSKEYDOWN:
            return "WM_SYSKEYDOWN";
        case platform::WM_SYSKEYUP:
            return "WM_SYSKEYUP";
        default:
            return nullptr;
    }
}

std::string PostLine(const LogEntry& entry) {
    char line[64];
    const char* name = KeyMessageName(entry.msg);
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

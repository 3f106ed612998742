#include "platform/recording/LogLines.h"

#include <cstdio>

#include "platform/Constants.h"

namespace kelvadin::platform::recording {

namespace {

const char* MessageName(std::uint32_t msg) {
    switch (msg) {
        case WM_KEYDOWN:
            return "WM_KEYDOWN";
        case WM_KEYUP:
            return "WM_KEYUP";
        case WM_CHAR:
            return "WM_CHAR";
        case WM_SYSKEYDOWN:
            return "WM_SYSKEYDOWN";
        case WM_SYSKEYUP:
            return "WM_SYSKEYUP";
        default:
            // Null tells MessageLine to print the number instead, so a further message needs a
            // case here to show by name.
            return nullptr;
    }
}

std::string Labelled(const WindowLabel& label, WindowHandle window, const std::string& text) {
    // An empty std::function throws when called, so it is tested first; the text then stands
    // without a leading space.
    std::string name = label ? label(window) : std::string();
    return name.empty() ? text : name + " " + text;
}

std::string MessageLine(const LogEntry& e) {
    // The longest line is 44 characters: an eight-digit message number, a 16-digit wParam and an
    // eight-digit lParam, so 64 bytes hold it.
    char line[64];
    auto wParam = static_cast<unsigned long long>(e.wParam);
    // Keeps the low 32 bits, so an lParam of -1 reads 0xFFFFFFFF at either pointer width.
    auto lParam = static_cast<std::uint32_t>(e.lParam);
    if (const char* name = MessageName(e.msg)) {
        std::snprintf(line, sizeof line, "%s 0x%02llX 0x%08X", name, wParam, lParam);
    } else {
        std::snprintf(line, sizeof line, "msg 0x%04X 0x%02llX 0x%08X", e.msg, wParam, lParam);
    }
    return line;
}

std::string SetStateLine(const LogEntry& e) {
    char line[64];
    std::snprintf(line, sizeof line, "setstate 0x10=0x%02X 0x11=0x%02X 0x12=0x%02X", e.state[0x10],
                  e.state[0x11], e.state[0x12]);
    return line;
}

std::string BoxLine(const LogEntry& e) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%02llX", static_cast<unsigned long long>(e.wParam));
    return "box " + std::string(flags) + " " + e.text;
}

}  // namespace

std::string LogLine(const LogEntry& entry, const WindowLabel& label) {
    using Kind = LogEntry::Kind;
    auto named = [&](const char* word) {
        return word + std::string(" ") + (label ? label(entry.window) : std::string());
    };
    switch (entry.kind) {
        case Kind::Post:
        case Kind::Send:
            return Labelled(label, entry.window, MessageLine(entry));
        case Kind::Pump:
            return "pump";
        case Kind::GetKeyState:
            return "getstate";
        case Kind::SetKeyState:
            return SetStateLine(entry);
        case Kind::MessageBox:
            return BoxLine(entry);
        case Kind::Activate:
            return named("activate");
        case Kind::Focus:
            return named("focus");
        case Kind::Foreground:
            return named("foreground");
        case Kind::AttachInput:
            return named("attach");
        case Kind::DetachInput:
            return "detach";
        default:
            return "other";
    }
}

}  // namespace kelvadin::platform::recording

#pragma once
// The fake desktop installed as the current one, and its log as short lines
// that name the windows by their test labels.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "keys/KeyMessageNames.h"
#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"

namespace kelvadin::keys {

using Lines = std::vector<std::string>;

class KeySenderTest : public testing::Test {
  protected:
    using Kind = platform::fake::LogEntry::Kind;

    void SetUp() override { platform::SetCurrentDesktop(&desktop); }
    void TearDown() override {
        platform::SetCurrentDesktop(nullptr);
        EXPECT_EQ(desktop.LiveProcInstances(), 0u) << "a callback instance was not freed";
    }

    platform::WindowHandle Add(const std::string& label, std::string className,
                               platform::WindowHandle parent = 0) {
        platform::WindowHandle window = desktop.AddWindow(std::move(className), parent);
        labels_[window] = label;
        return window;
    }

    Lines Log() const {
        Lines lines;
        for (const platform::fake::LogEntry& e : desktop.Log())
            lines.push_back(Line(e));
        return lines;
    }

    // Only what the key sender does to the desktop, without attach, detach
    // and activation.
    Lines Keys() const {
        Lines lines;
        for (const platform::fake::LogEntry& e : desktop.Log()) {
            if (e.kind != Kind::AttachInput && e.kind != Kind::DetachInput &&
                e.kind != Kind::Activate)
                lines.push_back(Line(e));
        }
        return lines;
    }

    platform::fake::FakeDesktop desktop;

  private:
    std::string Label(platform::WindowHandle window) const {
        auto found = labels_.find(window);
        return window == 0 ? "none" : found != labels_.end() ? found->second : "?";
    }

    static std::string MessageName(std::uint32_t msg) {
        const char* name = KeyMessageName(msg);
        return name != nullptr ? name : Hex("msg 0x%04X", msg);
    }

    static std::string Hex(const char* format, std::uint64_t value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned long long>(value));
        return buffer;
    }

    std::string Line(const platform::fake::LogEntry& e) const {
        switch (e.kind) {
            case Kind::Post:
                return Label(e.window) + " " + MessageName(e.msg) + Hex(" 0x%02llX", e.wParam) +
                       Hex(" 0x%08llX", static_cast<std::uint64_t>(e.lParam));
            case Kind::Pump:
                return "pump";
            case Kind::GetKeyState:
                return "getstate";
            case Kind::SetKeyState:
                return "setstate" + Hex(" 0x10=0x%02llX", e.state[0x10]) +
                       Hex(" 0x11=0x%02llX", e.state[0x11]) + Hex(" 0x12=0x%02llX", e.state[0x12]);
            case Kind::MessageBox:
                return "box" + Hex(" 0x%02llX ", e.wParam) + e.text;
            case Kind::Activate:
                return "activate " + Label(e.window);
            case Kind::AttachInput:
                return "attach " + Label(e.window);
            case Kind::DetachInput:
                return "detach";
            default:
                return "other";
        }
    }

    std::map<platform::WindowHandle, std::string> labels_;
};

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace kelvadin::keys

/*
 * Puts a recorder over a fake desktop for the length of one test and turns its log into text that
 * can be compared. Tests arrange windows on the fake directly, which leaves no entry, while the
 * code being tested goes through the recorder. Handles become labels when the log is read, not
 * when a call is made.
 */
#pragma once
// The fake desktop, recorded, installed as the current one, and the record as
// short lines that name the windows by their test labels.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/LogLines.h"
#include "platform/recording/RecordingDesktop.h"

namespace kelvadin::keys {

using Lines = std::vector<std::string>;

class KeySenderTest : public testing::Test {
  protected:
    using Kind = platform::recording::LogEntry::Kind;

    void SetUp() override { platform::SetCurrentDesktop(&recorder); }
    void TearDown() override {
        // Cleared first, because the recorder is a member and dies with the fixture.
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
        for (const platform::recording::LogEntry& e : recorder.Log())
            lines.push_back(Line(e));
        return lines;
    }

    // Only what the key sender does to the desktop, without attach, detach
    // and activation.
    Lines Keys() const {
        Lines lines;
        // Message boxes, pumps and key state calls stay in.
        for (const platform::recording::LogEntry& e : recorder.Log()) {
            if (e.kind != Kind::AttachInput && e.kind != Kind::DetachInput &&
                e.kind != Kind::Activate)
                lines.push_back(Line(e));
        }
        return lines;
    }

    // Must be declared before the recorder, which is constructed from it.
    platform::fake::FakeDesktop desktop;
    platform::recording::RecordingDesktop recorder{desktop};  // the program's desktop

  private:
    std::string Label(platform::WindowHandle window) const {
        auto found = labels_.find(window);
        // A window without a label shows as "?", so a stray target is visible in the compared
        // line.
        return window == 0 ? "none" : found != labels_.end() ? found->second : "?";
    }

    std::string Line(const platform::recording::LogEntry& e) const {
        return platform::recording::LogLine(
            e, [this](platform::WindowHandle window) { return Label(window); });
    }

    std::map<platform::WindowHandle, std::string> labels_;
};

inline Lines operator+(Lines a, const Lines& b) {
    // The left side is a copy, so a named list can be used several times in one chain.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace kelvadin::keys

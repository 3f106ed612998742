#pragma once
// Every framework test runs on its own in-memory desktop, recorded, with its
// own application object.

#include <gtest/gtest.h>

#include <memory>

#include "framework/Application.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/RecordingDesktop.h"

namespace kelvadin::framework::testing {

class DesktopTest : public ::testing::Test {
  protected:
    DesktopTest() {
        platform::SetCurrentDesktop(&recorder);
        application = std::make_unique<TApplication>();
    }
    ~DesktopTest() override {
        application.reset();
        platform::SetCurrentDesktop(nullptr);
    }

    // Sends of one message number to one window, in order.
    std::vector<platform::recording::LogEntry> SendsOf(platform::WindowHandle window,
                                                       std::uint32_t msg) {
        std::vector<platform::recording::LogEntry> sends;
        for (const auto& e : recorder.LogOf(platform::recording::LogEntry::Kind::Send)) {
            if (e.window == window && e.msg == msg)
                sends.push_back(e);
        }
        return sends;
    }

    platform::fake::FakeDesktop desktop;
    platform::recording::RecordingDesktop recorder{desktop};  // the program's desktop
    std::unique_ptr<TApplication> application;
};

}  // namespace kelvadin::framework::testing

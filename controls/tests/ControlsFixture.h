#pragma once
// The controls' tests run on an in-memory desktop with their own application
// object and a shown form to put the controls on.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Messages.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/RecordingDesktop.h"

namespace kelvadin::controls::testing {

class ControlsTest : public ::testing::Test {
  protected:
    ControlsTest() {
        platform::SetCurrentDesktop(&recorder);
        application = std::make_unique<framework::TApplication>();
        form = application->CreateForm<framework::TForm>();
    }
    ~ControlsTest() override {
        application.reset();
        platform::SetCurrentDesktop(nullptr);
    }

    // The wParam of every BM_SETCHECK the window got, in order.
    std::vector<std::uintptr_t> ChecksSentTo(platform::WindowHandle window) const {
        std::vector<std::uintptr_t> checks;
        for (const auto& e : recorder.LogOf(platform::recording::LogEntry::Kind::Send)) {
            if (e.window == window && e.msg == platform::BM_SETCHECK)
                checks.push_back(e.wParam);
        }
        return checks;
    }
    // Every BM_SETCHECK sent to any window.
    std::size_t CheckMessageCount() const {
        std::size_t count = 0;
        for (const auto& e : recorder.LogOf(platform::recording::LogEntry::Kind::Send))
            count += e.msg == platform::BM_SETCHECK ? 1 : 0;
        return count;
    }

    // What the system does when the user clicks the button: it tells the
    // button's parent with WM_COMMAND.
    void Notify(framework::TWinControl& control, std::uint16_t code) {
        platform::WindowHandle window = control.Handle();
        platform::Message command = framework::MakeCommand(1, code, window);
        desktop.SendMessage(desktop.GetParent(window), command.msg, command.wParam, command.lParam);
    }
    void UserClick(framework::TWinControl& control) { Notify(control, platform::BN_CLICKED); }

    platform::fake::FakeDesktop desktop;
    platform::recording::RecordingDesktop recorder{desktop};  // the program's desktop
    std::unique_ptr<framework::TApplication> application;
    framework::TForm* form = nullptr;
};

}  // namespace kelvadin::controls::testing

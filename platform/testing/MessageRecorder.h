#pragma once
// A window procedure for tests of the desktop itself: it records every
// message its windows get, in one log that several procedures may share so
// that the order across windows shows, and may answer some messages itself.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Desktop.h"

namespace kelvadin::platform::testkit {

struct Recorded {
    WindowHandle window = 0;
    std::uint32_t msg = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

class RecordingProcedure final : public WindowProcedure {
  public:
    explicit RecordingProcedure(Desktop& desktop) : desktop_(desktop), log_(&ownLog_) {}
    RecordingProcedure(Desktop& desktop, std::vector<Recorded>& sharedLog)
        : desktop_(desktop), log_(&sharedLog) {}
    RecordingProcedure(const RecordingProcedure&) = delete;
    RecordingProcedure& operator=(const RecordingProcedure&) = delete;
    ~RecordingProcedure() = default;

    // Answers a message itself when it returns true; else the default does.
    std::function<bool(WindowHandle, Message&)> onMessage;

    void HandleMessage(WindowHandle window, Message& message) override {
        log_->push_back({window, message.msg, message.wParam, message.lParam});
        if (onMessage && onMessage(window, message))
            return;
        desktop_.CallDefaultProcedure(window, message);
    }

    std::vector<Recorded>& Log() { return *log_; }
    std::vector<std::uint32_t> Numbers() const {
        std::vector<std::uint32_t> numbers;
        for (const Recorded& r : *log_)
            numbers.push_back(r.msg);
        return numbers;
    }
    std::vector<Recorded> Only(std::uint32_t msg) const {
        std::vector<Recorded> found;
        for (const Recorded& r : *log_) {
            if (r.msg == msg)
                found.push_back(r);
        }
        return found;
    }

  private:
    Desktop& desktop_;
    std::vector<Recorded> ownLog_;
    std::vector<Recorded>* log_;
};

}  // namespace kelvadin::platform::testkit

// Fuzzes the key-string parser on the exact bytes given (so reading past the
// text is caught) and SendKeys on a fake desktop whose shape the first byte
// picks. Checks what must hold for any text: only the two faults, each with
// its own message and nothing posted after it; key messages with the lParam
// values of a real keystroke; every modifier released again; every callback
// instance freed.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "keys/KeyParser.h"
#include "keys/SendKeys.h"
#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"
#include "rtl/Exceptions.h"

namespace {

using namespace kelvadin;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool IsConversionMessage(const std::string& message) {
    const std::string_view tail = "' is not a valid integer value";
    return message.size() >= tail.size() + 1 && message.front() == '\'' &&
           std::string_view(message).substr(message.size() - tail.size()) == tail;
}

class CheckingSink final : public keys::KeySink {
  public:
    void PostKey(std::uint16_t key, std::int16_t, bool, bool, bool) override {
        Check(!stopped && key <= 0xFF);
    }
    void PostChar(std::uint8_t) override { Check(!stopped); }
    void ShowError(std::string_view text) override {
        Check(!stopped && text == "Illegal string ");
        stopped = true;
    }
    std::int16_t VkKeyScan(char character) override { return layout.VkKeyScan(character); }
    bool stopped = false;

  private:
    platform::fake::FakeDesktop layout;
};

// A fake desktop that checks key messages as they come instead of logging
// them, so that large repeat counts cost no memory.
class CheckingDesktop final : public platform::fake::FakeDesktop {
  public:
    bool PostMessage(platform::WindowHandle, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        auto bits = static_cast<std::uint64_t>(lParam);
        Check(wParam <= 0xFF);
        const bool modifier = wParam == platform::VK_SHIFT || wParam == platform::VK_CONTROL;
        switch (msg) {
            case platform::WM_SYSKEYDOWN:
                Check(bits == 0x20000001);
                break;
            case platform::WM_KEYDOWN:
                Check(bits == 0x00000001 || (modifier && bits == 0x20000001));
                break;
            case platform::WM_SYSKEYUP:
                Check(bits == (wParam == platform::VK_MENU ? 0xD0000001 : 0xF0000001));
                break;
            case platform::WM_KEYUP:
                Check(bits == 0xD0000001 || (modifier && bits == 0xF0000001));
                break;
            case platform::WM_CHAR:
                Check(bits == 0x00000001);
                break;
            default:
                Check(false);
        }
        return true;
    }
    void ProcessPendingMessages() override {}
    int MessageBox(platform::WindowHandle, std::string_view text, std::string_view,
                   std::uint32_t flags) override {
        Check(flags == (platform::MB_OK | platform::MB_ICONERROR));
        Check(text == "Illegal string " || text == "MakeprocInstanceFail");
        return platform::IDOK;
    }
    bool GetKeyboardState(platform::KeyboardState& state) override {
        state = KeyState();
        return true;
    }
    bool SetKeyboardState(const platform::KeyboardState& state) override {
        KeyState() = state;
        return true;
    }
};

void ParseAlone(std::string_view text) {
    CheckingSink sink;
    try {
        keys::ParseKeyString(text, sink);
    } catch (const rtl::EConvertError& e) {
        Check(!sink.stopped && IsConversionMessage(e.Message()));
    }
}

// Bits of shape: 0 a focus window, 1 an active window, 2 its first child an
// "Edit", 3 that child disabled, 4 no callback instance, 5 an active window
// handed to SendKeys.
void SendOnDesktop(std::uint8_t shape, std::string_view text) {
    CheckingDesktop desktop;
    platform::SetCurrentDesktop(&desktop);
    platform::WindowHandle top = desktop.AddWindow("TAppBuilder");
    platform::WindowHandle child = desktop.AddWindow((shape & 4) != 0 ? "EDIT" : "Button", top);
    desktop.AddWindow("Edit", top);
    if ((shape & 1) != 0)
        desktop.SetFocusWindow(child);
    if ((shape & 2) != 0)
        desktop.SetActiveWindowDirect(top);
    desktop.EnableWindow(child, (shape & 8) == 0);
    desktop.FailProcInstances((shape & 16) != 0);
    try {
        keys::SendKeys((shape & 32) != 0 ? top : 0, text);
    } catch (const rtl::EConvertError& e) {
        Check(IsConversionMessage(e.Message()));
    }
    Check(desktop.LiveProcInstances() == 0);
    for (std::uint8_t key : {platform::VK_SHIFT, platform::VK_CONTROL, platform::VK_MENU})
        Check(desktop.KeyState()[key] == 0);
    platform::SetCurrentDesktop(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ParseAlone(text);
    SendOnDesktop(data[0], text);
    return 0;
}

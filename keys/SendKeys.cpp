#include "keys/SendKeys.h"

#include "keys/KeyParser.h"
#include "keys/KeyPosting.h"
#include "platform/Desktop.h"
#include "rtl/ShortString.h"

namespace kelvadin::keys {

namespace {

// The parser's way to the desktop.
class DesktopKeySink final : public KeySink {
  public:
    explicit DesktopKeySink(platform::Desktop& desktop) : desktop_(desktop) {}
    void PostKey(std::uint16_t key, std::int16_t count, bool shift, bool ctrl, bool alt) override {
        keys::PostKey(key, count, shift, ctrl, alt);
    }
    void PostChar(std::uint8_t character) override { keys::PostChar(character); }
    void ShowError(std::string_view text) override { ShowKeyError(text); }
    std::int16_t VkKeyScan(char character) override { return desktop_.VkKeyScan(character); }

  private:
    platform::Desktop& desktop_;
};

// Focus, activation and the key-state table belong to the target's input
// state for the whole send; detached again on every way out.
class InputAttachment {
  public:
    InputAttachment(platform::Desktop& desktop, platform::WindowHandle target)
        : desktop_(desktop), attached_(desktop.AttachInput(target)) {}
    ~InputAttachment() {
        if (attached_)
            desktop_.DetachInput();
    }
    InputAttachment(const InputAttachment&) = delete;
    InputAttachment& operator=(const InputAttachment&) = delete;

  private:
    platform::Desktop& desktop_;
    bool attached_;
};

}  // namespace

void SendKeys(platform::WindowHandle window, std::string_view keyString) {
    platform::Desktop& desktop = platform::CurrentDesktop();
    InputAttachment attachment(desktop, window);
    if (window != 0)
        desktop.SetActiveWindow(window);
    const rtl::String255 copy(keyString);  // the caller's text stays as it is
    DesktopKeySink sink(desktop);
    ParseKeyString(copy.view(), sink);
}

}  // namespace kelvadin::keys

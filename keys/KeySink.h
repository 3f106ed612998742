#pragma once
// What the key-string parser needs of the world around it: the two posting
// operations, the error box and the translation of a character into a key.
// The parser talks only to this, so it is plain C++ and runs anywhere.

#include <cstdint>
#include <string_view>

namespace kelvadin::keys {

class KeySink {
  public:
    // Posts the key count times with the given modifiers (nothing for count <= 0).
    virtual void PostKey(std::uint16_t key, std::int16_t count, bool shift, bool ctrl,
                         bool alt) = 0;
    // Posts one byte as a character message.
    virtual void PostChar(std::uint8_t character) = 0;
    // Shows text in a modal error box with one OK button; returns once it is closed.
    virtual void ShowError(std::string_view text) = 0;
    // Low byte: the key that types the character; high byte: its shift state;
    // -1 when no key types it.
    virtual std::int16_t VkKeyScan(char character) = 0;

  protected:
    ~KeySink() = default;
};

}  // namespace kelvadin::keys

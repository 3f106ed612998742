#pragma once
// Text of single-byte characters that keeps at most N of them: assigning or
// appending longer text keeps the first N. c_str() is always NUL-terminated.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kelvadin::rtl {

template <std::size_t N>
class ShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");

  public:
    static constexpr std::size_t Capacity = N;

    ShortString() { chars_[0] = '\0'; }
    ShortString(std::string_view text) { Assign(text); }  // NOLINT: cuts like an assignment
    ShortString(const char* text) : ShortString(std::string_view(text)) {}
    ShortString(const std::string& text) { AssignString(text); }
    template <std::size_t M>
    ShortString(const ShortString<M>& other) : ShortString(other.view()) {}

    ShortString& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    ShortString& operator=(const char* text) { return *this = std::string_view(text); }
    ShortString& operator=(const std::string& text) {
        AssignString(text);
        return *this;
    }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& other) {
        return *this = other.view();
    }
    ShortString& operator+=(std::string_view text) {
        std::size_t room = N - length_;
        std::size_t count = text.size() < room ? text.size() : room;
        if (count != 0)
            std::memcpy(chars_.data() + length_, text.data(), count);
        length_ = static_cast<uint8_t>(length_ + count);
        chars_[length_] = '\0';
        return *this;
    }

    // The same as an assignment, for text that can be read for 15 bytes
    // past its end (a line with room behind it): copied in pieces of 16
    // bytes, which takes fewer steps and branches than a copy of the exact
    // length. What stands behind the terminating NUL is no part of the text.
    void AssignReadingAhead(std::string_view text) {
        constexpr std::size_t piece = 16;
        if constexpr (N + 1 < piece) {
            Assign(text);
        } else {
            std::size_t length = text.size() < N ? text.size() : N;
            for (std::size_t i = 0; i < length; i += piece) {
                // The last piece of a full string ends with the string's room.
                std::size_t at = i < N + 1 - piece ? i : N + 1 - piece;
                std::memcpy(chars_.data() + at, text.data() + at, piece);
            }
            length_ = static_cast<uint8_t>(length);
            chars_[length] = '\0';
        }
    }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    const char* c_str() const { return chars_.data(); }
    const char* data() const { return chars_.data(); }
    std::string_view view() const { return {chars_.data(), length_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT: reads like text
    char operator[](std::size_t i) const { return chars_[i]; }

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

  private:
    void Assign(std::string_view text) {
        std::size_t length = text.size() < N ? text.size() : N;
        if (length != 0)
            std::memcpy(chars_.data(), text.data(), length);
        length_ = static_cast<uint8_t>(length);
        chars_[length] = '\0';
    }

    // gcc 12 follows a std::string's short buffer into an inlined copy and
    // warns, wrongly, that a long string is read outside the string object:
    // text from a std::string is copied out of line.
    [[gnu::noinline]] void AssignString(const std::string& text) { Assign(text); }

    // One byte, as the length of a short string always was: records that
    // hold several short strings stay small.
    uint8_t length_ = 0;
    std::array<char, N + 1> chars_;
};

using String255 = ShortString<255>;
using String30 = ShortString<30>;

}  // namespace kelvadin::rtl

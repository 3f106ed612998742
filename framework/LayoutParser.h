#pragma once
// The tokens of a stored layout: names (with dots, as "Font.Name"),
// numbers (decimal, or hexadecimal after "$"), strings ('text' pieces and
// #13 codes run together), and single symbols. Errors name the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvadin::framework {

class TLayoutParser {
  public:
    enum class Token { End, Name, Number, String, Symbol };

    explicit TLayoutParser(std::string_view text);

    Token Kind() const { return kind_; }
    const std::string& Text() const { return text_; }  // the name, string or symbol
    std::int64_t Number() const { return number_; }
    int Line() const { return tokenLine_; }

    void Next();
    bool IsName(std::string_view name) const;  // case of A to Z ignored
    bool IsSymbol(char symbol) const { return kind_ == Token::Symbol && text_[0] == symbol; }
    // The current token's name, then the next token.
    std::string TakeName();
    void Expect(char symbol);
    void ExpectName(std::string_view name);
    // Reads hexadecimal bytes up to "}"; the current token is "{".
    std::vector<std::uint8_t> TakeBinary();
    [[noreturn]] void Error(std::string_view message) const;

  private:
    char Peek(std::size_t ahead = 0) const;
    void SkipBlanks();
    void ReadName();
    void ReadNumber();
    void ReadString();

    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    Token kind_ = Token::End;
    std::string text_;
    std::int64_t number_ = 0;
};

}  // namespace kelvadin::framework

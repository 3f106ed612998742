/*
 * Cuts a layout text into tokens and keeps one current: the constructor reads the first, and Next,
 * TakeName and the Expect calls move on to the following one. Next chooses a reader by the first
 * character, and the reader fills text_ or number_ while moving pos_. TakeBinary bypasses the
 * tokens and reads the source directly. The parser holds a view, not a copy, so the text must
 * outlive it.
 */
#include "framework/LayoutParser.h"

#include <cctype>
#include <limits>

#include "framework/Errors.h"
#include "rtl/Conversions.h"
#include "rtl/TextCase.h"

namespace kelvadin::framework {

namespace {
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsNamePart(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.';
}
}  // namespace

TLayoutParser::TLayoutParser(std::string_view text) : source_(text) {
    Next();
}

char TLayoutParser::Peek(std::size_t ahead) const {
    // Past the end this gives a zero character, which lets the readers look ahead without testing
    // the length first.
    return pos_ + ahead < source_.size() ? source_[pos_ + ahead] : '\0';
}

void TLayoutParser::SkipBlanks() {
    // Control characters count as blanks too. Only the line feed raises the line number, so a
    // carriage return and line feed pair counts once.
    while (pos_ < source_.size() && static_cast<unsigned char>(source_[pos_]) <= ' ') {
        if (source_[pos_] == '\n')
            ++line_;
        ++pos_;
    }
}

void TLayoutParser::Next() {
    SkipBlanks();
    // Taken after the blanks, so that an error names the line where the token starts, not where
    // the previous one ended.
    tokenLine_ = line_;
    text_.clear();
    number_ = 0;
    if (pos_ >= source_.size()) {
        kind_ = Token::End;
        return;
    }
    // A minus begins a number only when a digit or "$" follows directly; otherwise it becomes a
    // symbol of its own.
    char c = Peek();
    if (IsNameStart(c)) {
        ReadName();
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '$' ||
               (c == '-' &&
                (std::isdigit(static_cast<unsigned char>(Peek(1))) != 0 || Peek(1) == '$'))) {
        ReadNumber();
    } else if (c == '\'' || c == '#') {
        ReadString();
    } else {
        kind_ = Token::Symbol;
        text_ = std::string(1, c);
        ++pos_;
    }
}

void TLayoutParser::ReadName() {
    kind_ = Token::Name;
    while (pos_ < source_.size() && IsNamePart(source_[pos_]))
        text_ += source_[pos_++];
}

void TLayoutParser::ReadNumber() {
    kind_ = Token::Number;
    bool negative = Peek() == '-';
    if (negative)
        ++pos_;
    int base = 10;
    if (Peek() == '$') {
        base = 16;
        ++pos_;
    }
    std::uint64_t value = 0;
    int digits = 0;
    // A digit must be below the base, so "A" ends a decimal number but continues a hexadecimal
    // one. "$1F" gives 1, then 1 * 16 + 15 = 31.
    for (int d = rtl::HexDigitValue(Peek()); d >= 0 && d < base; d = rtl::HexDigitValue(Peek())) {
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Error("Number too large");
        ++pos_;
        ++digits;
    }
    // Refuses a lone "$" and also a number that runs into a name character: "12.5" and "12ab" are
    // errors, not two tokens.
    if (digits == 0 || IsNamePart(Peek()))
        Error("Invalid number");
    number_ = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

// 'It''s'#13#10'next': quoted pieces and character codes make one string.
void TLayoutParser::ReadString() {
    kind_ = Token::String;
    // The pieces must touch each other; a blank between them ends the string.
    while (Peek() == '\'' || Peek() == '#') {
        if (Peek() == '#') {
            ++pos_;
            int code = 0, digits = 0;
            while (std::isdigit(static_cast<unsigned char>(Peek())) != 0 && digits < 4) {
                code = code * 10 + (Peek() - '0');
                ++pos_;
                ++digits;
            }
            if (digits == 0 || code > 255)
                Error("Invalid character code");
            text_ += static_cast<char>(code);
            continue;
        }
        ++pos_;
        for (;;) {
            // A quoted piece must close on its own line. Line breaks within the value are written
            // as character codes.
            if (pos_ >= source_.size() || Peek() == '\n' || Peek() == '\r')
                Error("Unterminated string");
            char c = source_[pos_++];
            if (c == '\'') {
                // A quote followed by another stands for one quote in the value; a single one
                // closes the piece.
                if (Peek() != '\'')
                    break;
                ++pos_;
            }
            text_ += c;
        }
    }
}

bool TLayoutParser::IsName(std::string_view name) const {
    return kind_ == Token::Name && rtl::SameText(text_, name);
}

std::string TLayoutParser::TakeName() {
    if (kind_ != Token::Name)
        Error("Name expected");
    // Copied before moving on, because Next clears text_.
    std::string name = text_;
    Next();
    return name;
}

void TLayoutParser::Expect(char symbol) {
    if (!IsSymbol(symbol))
        Error(std::string("'") + symbol + "' expected");
    Next();
}

void TLayoutParser::ExpectName(std::string_view name) {
    if (!IsName(name))
        Error("'" + std::string(name) + "' expected");
    Next();
}

// With "{" current, pos_ already stands just behind it. The digits are not read as tokens, since a
// byte such as 0A would fail as a number.
std::vector<std::uint8_t> TLayoutParser::TakeBinary() {
    if (!IsSymbol('{'))
        Error("'{' expected");
    std::vector<std::uint8_t> bytes;
    // Holds the first digit of a byte, or -1 while none is waiting. In "4F 2" the 4 waits, F
    // completes 0x4F, and the 2 is left over, which is an error.
    int high = -1;
    for (;;) {
        SkipBlanks();
        char c = Peek();
        if (c == '}')
            break;
        int digit = rtl::HexDigitValue(c);
        if (digit < 0)
            Error("Invalid binary value");
        ++pos_;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    if (high >= 0)
        Error("Invalid binary value");
    // Steps over the closing brace first, so that Next makes the token behind it current.
    ++pos_;
    Next();
    return bytes;
}

void TLayoutParser::Error(std::string_view message) const {
    // Within TakeBinary the line is still that of the opening brace, however far down the bad
    // digit stands.
    throw EReadError("Line " + std::to_string(tokenLine_) + ": " + std::string(message));
}

}  // namespace kelvadin::framework

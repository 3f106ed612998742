/*
 * Splits a command line into words, and turns single words into the values the main window works
 * with: a row, a search text, an object filter.
 */
#include "browser/Parameters.h"

#include <string>

#include "index/TextHelpers.h"
#include "rtl/Conversions.h"

namespace kelvadin::browser {

namespace {

bool IsSeparator(char c) {
    // The cast keeps characters from 128 up, negative where char is signed, from counting as
    // separators.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::vector<rtl::String255> SplitCommandLine(std::string_view commandLine) {
    std::vector<rtl::String255> words;
    std::size_t at = 0;
    while (at < commandLine.size()) {
        while (at < commandLine.size() && IsSeparator(commandLine[at]))
            ++at;
        // Blanks at the end of the line stop here and add no empty word.
        if (at == commandLine.size())
            break;
        std::string word;
        bool quoted = false;
        for (; at < commandLine.size() && (quoted || !IsSeparator(commandLine[at])); ++at) {
            // A quote may stand inside a word. A pair with nothing between gives an empty word,
            // and an unclosed one takes the rest of the line.
            if (commandLine[at] == '"') {
                quoted = !quoted;
            } else {
                word += commandLine[at];
            }
        }
        words.emplace_back(word);
    }
    return words;
}

std::vector<rtl::String255> ParametersOf(std::string_view commandLine) {
    std::vector<rtl::String255> words = SplitCommandLine(commandLine);
    if (!words.empty())
        words.erase(words.begin());
    return words;
}

std::int16_t RowParameter(std::string_view text) {
    // Unsigned bits are masked before narrowing: 65537 gives 1, 40000 gives -25536.
    const auto bits = static_cast<std::uint32_t>(rtl::StrToIntDef(text, 0));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits & 0xFFFFu));
}

rtl::String255 SearchTextOf(std::string_view currentToken) {
    return index::TextAfter(currentToken, '.', false);
}

rtl::String255 ObjectFilterOf(std::string_view comboText) {
    rtl::String255 filter(comboText);
    if (filter == "All")
        return {};
    return filter;
}

}  // namespace kelvadin::browser

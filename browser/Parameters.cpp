#include "browser/Parameters.h"

#include <string>

#include "index/TextHelpers.h"
#include "rtl/Conversions.h"
#include "rtl/Utf8.h"

namespace kelvadin::browser {

namespace {

bool IsSeparator(char c) {
    // The cast keeps characters from 128 up, negative where char is signed, from counting as
    // separators.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::vector<rtl::String255> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> whole = CommandLineWords(commandLine);
    return std::vector<rtl::String255>(whole.begin(), whole.end());
}

std::vector<std::string> CommandLineWords(std::string_view commandLine) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < commandLine.size()) {
        while (at < commandLine.size() && IsSeparator(commandLine[at]))
            ++at;
        if (at == commandLine.size())
            break;
        std::string word;
        bool quoted = false;
        for (; at < commandLine.size() && (quoted || !IsSeparator(commandLine[at])); ++at) {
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

ProgramParameters ProgramParametersOf(platform::Desktop& desktop) {
    std::vector<std::string> words = CommandLineWords(desktop.CommandLineUtf8());
    ProgramParameters parameters;
    for (std::size_t i = 1; i < words.size(); ++i)
        parameters.words.emplace_back(desktop.AnsiOfUtf8(words[i]));
    if (words.size() > 1)
        parameters.unitPath = std::move(words[1]);
    return parameters;
}

bool IsUnitPathTooLong(std::string_view unitPath) {
    return rtl::Utf8Length(unitPath) > rtl::String255::Capacity;
}

std::string UnitPathTooLongMessage(std::string_view editorFileName) {
    return "The unit's path is longer than 255 characters: " + std::string(editorFileName) + "...";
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

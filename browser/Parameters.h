#pragma once
// The program's parameters: the command line's words and what the main
// window makes of them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"
#include "rtl/ShortString.h"

namespace kelvadin::browser {

// The words of a command line, program name first. Words are separated by
// blanks and control characters. A double quote starts or ends a quoted part
// in which blanks belong to the word; the quotes themselves are dropped, so
// a path with blanks can be one parameter. Each word keeps at most 255
// characters.
std::vector<rtl::String255> SplitCommandLine(std::string_view commandLine);

// The same words whole.
std::vector<std::string> CommandLineWords(std::string_view commandLine);

// The parameters after the program name.
std::vector<rtl::String255> ParametersOf(std::string_view commandLine);

// This copy's parameters: each in the ANSI code page, as the window shows
// and searches it (at most 255 characters); the unit's path (parameter 1)
// also whole in UTF-8, as the file system names it. The words are those of
// the command line in UTF-8, so that a name outside the ANSI code page is
// one word, as it is to the system.
struct ProgramParameters {
    std::vector<rtl::String255> words;
    std::string unitPath;
};
ProgramParameters ProgramParametersOf(platform::Desktop& desktop);

// The unit's path in UTF-8 longer than 255 characters: the scan refuses it
// (rather than open a path cut short) with this message, naming the path
// shown in the caption (its first 255 characters).
bool IsUnitPathTooLong(std::string_view unitPath);
inline constexpr int InvalidFileNameCode = 123;
std::string UnitPathTooLongMessage(std::string_view editorFileName);

// The cursor row of a row parameter: the low 16 bits of its integer value,
// 0 when it is not a number.
std::int16_t RowParameter(std::string_view text);

// The text for the Find edit: the part of the token after its first ".",
// or the whole token when it has none.
rtl::String255 SearchTextOf(std::string_view currentToken);

// The object restriction of the combo box text: none for exactly "All".
rtl::String255 ObjectFilterOf(std::string_view comboText);

}  // namespace kelvadin::browser

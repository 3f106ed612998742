#pragma once
// Text rules of the stand-in IDE that need no window: line ends between the
// file and the editor, the word at the caret, the go-to-line input and the
// command line that starts the tool.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvadin::standin {

enum class LineEnds { CrLf, Lf };

// LF-only files stay LF-only when saved; every other file is saved with CR LF.
LineEnds DetectLineEnds(std::string_view fileText);

// The edit control breaks lines at CR LF only.
std::string ToEditorText(std::string_view fileText);
std::string ToFileText(std::string_view editorText, LineEnds lineEnds);

// The run of letters, digits, '_' and '.' that touches `caret`, e.g.
// "TForm1.FormCreate"; empty when the caret stands between other characters.
std::string TokenAt(std::string_view text, std::size_t caret);

// Digits with optional blanks around them; very large values saturate.
// Anything else is no number.
std::optional<long> ParseLineNumber(std::string_view input);

// One argument as the C run-time splits command lines: quoted when it is
// empty or holds a blank, so "" keeps the place of an empty argument.
std::string QuoteArgument(std::string_view argument);

// The tool's command line for the parameters $SAVE $EDNAME $CURTOKEN $ROW.
std::string ToolCommandLine(std::string_view tool, std::string_view unitPath,
                            std::string_view token, long row);

}  // namespace kelvadin::standin

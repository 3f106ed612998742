/*
 * Converts a unit's text between its file form and the CR LF form of the edit control, and works
 * out what is passed on the tool's command line. It touches no window or file and keeps no state.
 * DetectLineEnds must see the text before ToEditorText does, as its answer tells ToFileText what
 * to restore.
 */
#include "UnitText.h"

#include <climits>

namespace kelvadin::standin {

LineEnds DetectLineEnds(std::string_view fileText) {
    bool hasLf = fileText.find('\n') != std::string_view::npos;
    bool hasCrLf = fileText.find("\r\n") != std::string_view::npos;
    // A file with both kinds, or with no line end, counts as CrLf.
    return hasLf && !hasCrLf ? LineEnds::Lf : LineEnds::CrLf;
}

std::string ToEditorText(std::string_view fileText) {
    std::string text;
    text.reserve(fileText.size() + fileText.size() / 16);
    for (std::size_t i = 0; i < fileText.size(); ++i) {
        // "a\nb\r\nc" becomes "a\r\nb\r\nc": a pair that is already there is not doubled.
        if (fileText[i] == '\n' && (i == 0 || fileText[i - 1] != '\r')) {
            text += '\r';
        }
        text += fileText[i];
    }
    return text;
}

std::string ToFileText(std::string_view editorText, LineEnds lineEnds) {
    if (lineEnds == LineEnds::CrLf) {
        return std::string(editorText);
    }
    std::string text;
    text.reserve(editorText.size());
    for (std::size_t i = 0; i < editorText.size(); ++i) {
        bool crOfCrLf =
            editorText[i] == '\r' && i + 1 < editorText.size() && editorText[i + 1] == '\n';
        // Drops just the CR of a pair; a CR standing alone stays.
        if (!crOfCrLf) {
            text += editorText[i];
        }
    }
    return text;
}

namespace {

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string TokenAt(std::string_view text, std::size_t caret) {
    if (caret > text.size()) {
        caret = text.size();
    }
    // Grows both ways from the caret. In "x := Edit1.Text;" a caret at 7, or at 15 just before the
    // semicolon, gives "Edit1.Text"; between two other characters the result is empty.
    std::size_t first = caret;
    while (first > 0 && IsTokenChar(text[first - 1])) {
        --first;
    }
    std::size_t last = caret;
    while (last < text.size() && IsTokenChar(text[last])) {
        ++last;
    }
    return std::string(text.substr(first, last - first));
}

std::optional<long> ParseLineNumber(std::string_view input) {
    while (!input.empty() && IsBlank(input.front())) {
        input.remove_prefix(1);
    }
    while (!input.empty() && IsBlank(input.back())) {
        input.remove_suffix(1);
    }
    if (input.empty()) {
        return std::nullopt;
    }
    long value = 0;
    for (char c : input) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        int digit = c - '0';
        // Tests before multiplying, so nothing overflows; a number too large sticks at LONG_MAX.
        value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
    return value;
}

std::string QuoteArgument(std::string_view argument) {
    // An empty token becomes a pair of quotes; left out, the row would slip into its place.
    bool needsQuotes = argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
    if (!needsQuotes) {
        return std::string(argument);
    }
    std::string quoted;
    quoted.reserve(argument.size() + 2);
    quoted += '"';
    quoted += argument;
    quoted += '"';
    return quoted;
}

std::string ToolCommandLine(std::string_view tool, std::string_view unitPath,
                            std::string_view token, long row) {
    return QuoteArgument(tool) + " " + QuoteArgument(unitPath) + " " + QuoteArgument(token) + " " +
           std::to_string(row);
}

}  // namespace kelvadin::standin

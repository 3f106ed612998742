/*
 * Splits, trims and cuts text at first occurrences. The cutting is done on views into the input,
 * which cost no copy; the String255 forms copy the resulting view into a short string, and
 * SplitText appends its pieces to the caller's list.
 */
#include "index/TextHelpers.h"

namespace kelvadin::index {

namespace {

constexpr char Blank = ' ';

std::string_view TrimBlanksRightView(std::string_view text) {
    std::size_t last = text.find_last_not_of(Blank);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view TrimBlanksLeftView(std::string_view text) {
    std::size_t first = text.find_first_not_of(Blank);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

rtl::TStrings& SplitText(std::string_view text, std::string_view delimiter, rtl::TStrings& list) {
    // An empty delimiter is found at position 0 every time and removes nothing, so the loop would
    // never end.
    if (!delimiter.empty()) {
        for (std::size_t at = text.find(delimiter); at != std::string_view::npos;
             at = text.find(delimiter)) {
            list.Add(text.substr(0, at));
            // The search resumes behind the delimiter, so matches do not overlap: "a,,b" cut at
            // "," gives "a", "" and "b".
            text.remove_prefix(at + delimiter.size());
        }
    }
    list.Add(text);
    return list;
}

rtl::String255 TrimBlanksRight(std::string_view text) {
    return TrimBlanksRightView(text);
}

rtl::String255 TrimBlanksLeft(std::string_view text) {
    return TrimBlanksLeftView(text);
}

std::string_view TrimBlanksView(std::string_view text) {
    return TrimBlanksRightView(TrimBlanksLeftView(text));
}

rtl::String255 TrimBlanks(std::string_view text) {
    return TrimBlanksView(text);
}

std::string_view TextBetweenView(std::string_view text, char a, char b) {
    std::size_t first = text.find(a);
    std::size_t second = text.find(b);
    // The last test also covers a equal to b, where both searches find the same place, and keeps
    // the length below from wrapping.
    if (first == std::string_view::npos || second == std::string_view::npos || second <= first) {
        return {};
    }
    // For "procedure TForm1.Click;" with blank and dot, the positions 9 and 16 give 6 characters
    // from 10 on, "TForm1".
    return text.substr(first + 1, second - first - 1);
}

rtl::String255 TextBetween(std::string_view text, char a, char b) {
    return TextBetweenView(text, a, b);
}

std::string_view TextBeforeView(std::string_view text, char c, bool inclusive) {
    std::size_t at = text.find(c);
    if (at == std::string_view::npos)
        return text;
    return text.substr(0, inclusive ? at + 1 : at);
}

rtl::String255 TextBefore(std::string_view text, char c, bool inclusive) {
    return TextBeforeView(text, c, inclusive);
}

rtl::String255 TextAfter(std::string_view text, char c, bool inclusive) {
    std::size_t at = text.find(c);
    if (at == std::string_view::npos)
        return text;
    // When c is the last character, at + 1 equals the size, which substr accepts and answers with
    // empty text.
    return text.substr(inclusive ? at : at + 1);
}

}  // namespace kelvadin::index

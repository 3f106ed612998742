#pragma once
// Small text helpers on single-byte text. They judge first occurrences only,
// take only the space character as a blank (a tab is an ordinary character)
// and give at most 255 characters. The ...View forms give the same text as
// a view into their input, uncut, for callers that copy it once themselves.

#include <string_view>

#include "rtl/ShortString.h"
#include "rtl/TStrings.h"

namespace kelvadin::index {

// Appends every piece of text before an occurrence of delimiter, empty pieces
// included, and last the piece after the final occurrence (also when empty).
// Without the delimiter, or with an empty one, the whole text is one piece.
rtl::TStrings& SplitText(std::string_view text, std::string_view delimiter, rtl::TStrings& list);

rtl::String255 TrimBlanksRight(std::string_view text);
rtl::String255 TrimBlanksLeft(std::string_view text);
rtl::String255 TrimBlanks(std::string_view text);
std::string_view TrimBlanksView(std::string_view text);

// The text strictly between the first a and the first b; empty when either
// is missing or the first b does not come after the first a.
rtl::String255 TextBetween(std::string_view text, char a, char b);
std::string_view TextBetweenView(std::string_view text, char a, char b);

// The text before the first c (with c when inclusive); the whole text when
// c does not occur.
rtl::String255 TextBefore(std::string_view text, char c, bool inclusive);
std::string_view TextBeforeView(std::string_view text, char c, bool inclusive);

// The text after the first c (from c on when inclusive); the whole text when
// c does not occur.
rtl::String255 TextAfter(std::string_view text, char c, bool inclusive);

}  // namespace kelvadin::index

#pragma once
// The main window's stored layout, the text of Unit1.layout.

#include <string_view>

namespace kelvadin::browser {

std::string_view Unit1LayoutText();

}  // namespace kelvadin::browser

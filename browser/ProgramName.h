#pragma once
// The program's name as the user reads it: the title of its boxes and of its
// application window, and the start of the main window's caption.

#include <string_view>

namespace kelvadin::browser {

inline constexpr std::string_view ProgramTitle = "Kelvadin";

}  // namespace kelvadin::browser

#pragma once
// The text of the about box.

#include <string>

namespace kelvadin::browser {

// The program's name, a line on what it does and its version.
std::string AboutText();

}  // namespace kelvadin::browser

#pragma once
// The text a later copy hands the running one.

#include <vector>

#include "rtl/ShortString.h"

namespace kelvadin::app {

// Parameter 1, "/", parameter 2, "/", parameter 3, a missing one empty; at
// most 255 characters (the rest is cut off).
rtl::String255 HandOverText(const std::vector<rtl::String255>& parameters);

}  // namespace kelvadin::app

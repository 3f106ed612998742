/*
 * Joins three fields with slashes: one parameter "a" gives "a//", an empty list "//".
 */
#include "app/HandOverText.h"

namespace kelvadin::app {

rtl::String255 HandOverText(const std::vector<rtl::String255>& parameters) {
    rtl::String255 text;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            text += "/";
        if (i < parameters.size())
            text += parameters[i];
    }
    return text;
}

}  // namespace kelvadin::app

/*
 * Joins fixed lines of text with the version from KELVADIN_VERSION; the build stops when that
 * macro is not defined.
 */
#include "browser/AboutText.h"

#ifndef KELVADIN_VERSION
#error "the build defines KELVADIN_VERSION"
#endif

namespace kelvadin::browser {

std::string AboutText() {
    return std::string("Kelvadin\r\n") +
           "Lists the routines of a Pascal unit and takes the IDE's editor to the one you "
           "choose.\r\n" +
           "Version " + KELVADIN_VERSION;
}

}  // namespace kelvadin::browser

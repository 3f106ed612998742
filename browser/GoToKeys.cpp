#include "browser/GoToKeys.h"

#include "rtl/Conversions.h"

namespace kelvadin::browser {

rtl::String255 GoToKeyString(std::int16_t line) {
    rtl::String255 keys("%SG");
    keys += rtl::IntToStr(line);
    keys += "{ENTER}";
    return keys;
}

}  // namespace kelvadin::browser

/*
 * Holds the program's one desktop pointer, without owning it; SetCurrentDesktop must run before
 * CurrentDesktop is used.
 */
#include "platform/Desktop.h"

#include <cassert>

namespace kelvadin::platform {

namespace {
Desktop* current = nullptr;
}

Desktop& CurrentDesktop() {
    assert(current != nullptr && "no desktop installed");
    return *current;
}

void SetCurrentDesktop(Desktop* desktop) {
    current = desktop;
}

}  // namespace kelvadin::platform

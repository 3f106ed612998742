#pragma once
// kelvadin-keys on the real desktop (Windows builds only).

namespace kelvadin::tools {

// Activates the first top-level window whose class is className (in any
// letter case, as the system compares class names) and types keyString into
// it with the key sender. Exit code: 0 done, 1 bad repeat count (printed as
// "EXCEPTION EConvertError <message>"), 3 no such window.
int RunOnWindowClass(const char* className, const char* keyString);

}  // namespace kelvadin::tools

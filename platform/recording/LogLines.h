#pragma once
// The recorded calls as short lines, for the tests' tables and for the key
// sender's dry run (kelvadin-keys):
//     "prompt WM_KEYDOWN 0x53 0x00000001"   (the window's label first, if any)
//     "pump", "getstate", "setstate 0x10=0x81 0x11=0x00 0x12=0x81",
//     "box 0x10 <text>", "activate ide", "focus ide", "attach ide", "detach"
// Other entries read "other".

#include <functional>
#include <string>

#include "platform/recording/RecordingDesktop.h"

namespace kelvadin::platform::recording {

// Names a window in a line; an empty name leaves the window out.
using WindowLabel = std::function<std::string(WindowHandle window)>;

std::string LogLine(const LogEntry& entry, const WindowLabel& label);

}  // namespace kelvadin::platform::recording

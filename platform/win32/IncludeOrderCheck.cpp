// The proxy header compiles whatever was included before it or after it:
// here the platform's own headers come after the system's.
// clang-format off
#include "platform/win32/Win32Api.h"
#include "platform/Constants.h"
#include "platform/Desktop.h"
#include "platform/win32/Win32Desktop.h"
// clang-format on

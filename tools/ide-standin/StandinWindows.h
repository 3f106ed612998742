#pragma once
// The stand-in IDE's one way into the system headers. It is an outside program
// for Kelvadin, so it shares none of Kelvadin's code, its platform header
// included; it calls the ...A functions by their own names.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

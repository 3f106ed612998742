#pragma once
// session-input-log.dll: the input log of every program of a Wine session.
// Its hooks are set for every thread of the desktop, so the system loads the
// library into each program that takes messages; a program whose environment
// names a folder in KELVADIN_E2E_INPUT_LOGS logs its input there, into a file
// of its own (PROGRAM-PID.log), in the lines of the stand-in IDE's input log.
// A failed end-to-end test prints the files merged by time, so that a key or
// a click that went astray shows which program took it and what it did then.

#include "StandinWindows.h"

#ifdef KELVADIN_SESSION_INPUT_LOG_BUILD
#define KELVADIN_SESSION_INPUT_LOG_API extern "C" __declspec(dllexport)
#else
#define KELVADIN_SESSION_INPUT_LOG_API extern "C" __declspec(dllimport)
#endif

// Sets the hooks for every thread of the desktop; false when the system
// refuses them. They last as long as the calling thread.
KELVADIN_SESSION_INPUT_LOG_API bool HookEveryThread();

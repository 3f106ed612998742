#pragma once
// A log of the input a thread takes: every key message and click it takes
// from its queue, with the thread's Shift, Ctrl and Alt entries as they read
// then, and the messages of menus, activation, focus and capture its windows
// get, and a program's own messages by number. A failed end-to-end test
// prints it, so that a key or a click that went astray shows where it went
// and what the program made of it.

#include <string>

#include "StandinWindows.h"

namespace kelvadin::standin {

// Starts the log of this thread into the file at `path` (appended, one line
// a message); false when the file or the hooks cannot be had.
bool StartInputLog(const std::string& path);

// For hooks set up elsewhere (for every thread of the session): the file the
// lines go to, appended; false when it cannot be had. Until it is open
// nothing is written.
bool OpenInputLog(const std::string& path);
// What a WH_GETMESSAGE hook and a WH_CALLWNDPROC hook were given.
void LogTaken(int code, WPARAM wParam, LPARAM lParam);
void LogSent(int code, WPARAM wParam, LPARAM lParam);

}  // namespace kelvadin::standin

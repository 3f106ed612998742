#pragma once
// A log of the input the stand-in IDE's thread takes: every key message and click it
// takes from its queue, with the thread's Shift, Ctrl and Alt entries as they
// read then, and the messages of menus, activation and focus its windows get.
// A failed end-to-end test prints it, so that a key that went astray shows
// where it went and what the IDE made of it.

#include <string>

namespace kelvadin::standin {

// Starts the log of this thread into the file at `path` (appended, one line
// a message); false when the file or the hooks cannot be had.
bool StartInputLog(const std::string& path);

}  // namespace kelvadin::standin

#pragma once
// Our window classes and the one window procedure they share. Each class is
// registered on first use; a class derived from a system class ("BUTTON",
// "EDIT", ...) copies that class with our procedure in place of the system's,
// and the system's procedure becomes the window's default procedure.

#include "platform/Desktop.h"

namespace kelvadin::platform::win32 {

// Creates a window whose messages, from the first one on, reach proc.
// 0 when the class cannot be registered or the window cannot be made.
WindowHandle CreateProcedureWindow(const CreateParams& params, WindowProcedure* proc);

// Hands a message to the handling the window would get without our
// procedure: the derived system class's, else the system's default.
void CallDefaultWindowProcedure(WindowHandle window, Message& message);

}  // namespace kelvadin::platform::win32

#pragma once
// The modal "Go to Line Number" prompt of the stand-in IDE's editor.

#include "StandinWindows.h"

namespace kelvadin::standin {

// The caret's line, 1 for the first.
long CaretLine(HWND editor);

// Puts the caret at the start of `line`, clamped to the editor's lines, and
// scrolls it into view.
void MoveCaretToLine(HWND editor, long line);

// Shows the prompt over `owner`. A number confirmed with Enter or OK moves the
// caret of `editor` before the prompt closes, so the caret is in place by the
// time the focus is back in the editor. Esc and Cancel change nothing.
void RunGoToLinePrompt(HWND owner, HWND editor);

}  // namespace kelvadin::standin

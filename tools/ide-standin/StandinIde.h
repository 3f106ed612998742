#pragma once
// The stand-in IDE's main window: one unit in a plain multi-line editor, a
// go-to-line prompt reached by Alt+S, G as in the IDE it stands in for, and
// a Tools entry that saves the unit and starts Kelvadin on it.

#include <optional>
#include <string>

#include "Placement.h"
#include "StandinWindows.h"
#include "UnitText.h"

namespace kelvadin::standin {

class StandinIde {
  public:
    // Reads the unit; throws std::runtime_error when it cannot, or when the
    // editor could not hold it whole.
    StandinIde(const std::string& unitPath, std::string tool);
    StandinIde(const StandinIde&) = delete;
    StandinIde& operator=(const StandinIde&) = delete;

    // Before Show: the window is placed so that it leaves `keep` uncovered.
    void LeaveUncovered(const Box& keep) { keep_ = keep; }
    // Before Show: once shown, the IDE runs its Tools entry, as if the user
    // had chosen it.
    void StartToolWhenShown() { startTool_ = true; }

    // Creates and shows the main window, its top left corner at position
    // unless that is CW_USEDEFAULT (then where the placement above or the
    // system puts it); throws std::runtime_error on failure.
    void Show(int showCommand, POINT position);

  private:
    static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMain(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateEditor();
    void HandleCommand(WORD command);
    LRESULT HandleMenuChar(WPARAM wParam, LPARAM lParam);
    void ShowCaretLine();
    std::string EditorText() const;
    void SaveAndStartTool();

    std::string path_;  // full path, as $EDNAME gives it
    std::string fileName_;
    std::string tool_;
    std::string fileText_;  // only until the editor holds it
    LineEnds lineEnds_ = LineEnds::CrLf;
    std::optional<Box> keep_;
    bool startTool_ = false;
    HWND main_ = nullptr;
    HWND editor_ = nullptr;
    WNDPROC editorBaseProc_ = nullptr;
    long shownLine_ = 0;
};

}  // namespace kelvadin::standin

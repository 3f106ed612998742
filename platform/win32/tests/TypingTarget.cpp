// A small program that the key-posting test types into: one top-level window
// of class "KelvadinTypingTarget" whose edit field keeps the focus. It ends
// when its window is closed.

#include "platform/Constants.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform {
namespace {

class MainProcedure : public WindowProcedure {
  public:
    explicit MainProcedure(Desktop& desktop) : desktop_(desktop) {}
    WindowHandle edit = 0;

    void HandleMessage(WindowHandle window, Message& message) override {
        if (message.msg == WM_SETFOCUS && edit != 0) {
            desktop_.SetFocus(edit);
            return;
        }
        if (message.msg == WM_DESTROY)
            desktop_.PostQuitMessage(0);
        desktop_.CallDefaultProcedure(window, message);
    }

  private:
    Desktop& desktop_;
};

class EditProcedure : public WindowProcedure {
  public:
    explicit EditProcedure(Desktop& desktop) : desktop_(desktop) {}
    void HandleMessage(WindowHandle window, Message& message) override {
        desktop_.CallDefaultProcedure(window, message);
    }

  private:
    Desktop& desktop_;
};

int Run() {
    win32::Win32Desktop desktop;
    MainProcedure mainProc(desktop);
    EditProcedure editProc(desktop);

    CreateParams main;
    main.className = "KelvadinTypingTarget";
    main.caption = "Typing target";
    main.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    main.x = 300;
    main.y = 300;
    main.width = 400;
    main.height = 120;
    WindowHandle top = desktop.CreateWindow(main, &mainProc);
    if (top == 0)
        return 1;

    CreateParams edit;
    edit.className = "KelvadinTypingTargetEdit";
    edit.baseClassName = "EDIT";
    edit.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    edit.x = 10;
    edit.y = 10;
    edit.width = 360;
    edit.height = 24;
    edit.parent = top;
    edit.id = 1;
    mainProc.edit = desktop.CreateWindow(edit, &editProc);
    if (mainProc.edit == 0)
        return 1;
    desktop.SetForegroundWindow(top);
    desktop.SetFocus(mainProc.edit);

    QueuedMessage message;
    while (desktop.GetMessage(message)) {
        desktop.TranslateMessage(message);
        desktop.DispatchMessage(message);
    }
    return 0;
}

}  // namespace
}  // namespace kelvadin::platform

int main() {
    return kelvadin::platform::Run();
}

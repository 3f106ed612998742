// A small program that the key-posting test types into: one top-level window
// of class "KelvadinTypingTarget" whose edit field keeps the focus. It ends
// when its window is closed.
//
// With --show-late it acts as a dialog still being built: its window gets
// the focus before it shows; from its first key on it answers what other
// programs send it but takes nothing posted for 100 ms, then shows and
// takes its keys.

#include <string_view>

#include "platform/Constants.h"
#include "platform/win32/Win32Api.h"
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

// Any look into the queue answers the messages sent meanwhile.
void ShowAfterTheFirstKey(Desktop& desktop, WindowHandle top) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) == FALSE)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    for (int i = 0; i < 20; ++i) {
        desktop.Sleep(5);
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    desktop.ShowWindow(top, SW_SHOW);
}

int Run(bool showLate) {
    win32::Win32Desktop desktop;
    MainProcedure mainProc(desktop);
    DefaultWindowProcedure editProc(desktop);

    CreateParams main;
    main.className = "KelvadinTypingTarget";
    main.caption = "Typing target";
    main.style = WS_OVERLAPPEDWINDOW | (showLate ? 0 : WS_VISIBLE);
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

    if (showLate)
        ShowAfterTheFirstKey(desktop, top);

    QueuedMessage message;
    while (desktop.GetMessage(message)) {
        desktop.TranslateMessage(message);
        desktop.DispatchMessage(message);
    }
    return 0;
}

}  // namespace
}  // namespace kelvadin::platform

int main(int argc, char** argv) {
    return kelvadin::platform::Run(argc == 2 && std::string_view(argv[1]) == "--show-late");
}

#pragma once
// The application object: the message loop with the forms' key handling
// first, processing of pending messages, the application window (class
// "TApplication") that owns the main form and carries the program's icon,
// minimize and restore, the error box for an exception that leaves an event
// handler, plain message boxes, and hints shown after a pause.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Component.h"
#include "framework/Events.h"
#include "platform/Desktop.h"

namespace kelvadin::framework {

class TCustomForm;
class TControl;
class THintWindow;

class TApplication : public TComponent, private platform::WindowProcedure {
  public:
    static constexpr std::uintptr_t HintTimer = 1;
    static constexpr std::uintptr_t HintHideTimer = 2;
    // Watches, while a hint is pending or shown, whether the pointer has
    // left its control: a window gets no message once the pointer is gone.
    static constexpr std::uintptr_t HintLeaveTimer = 3;
    static constexpr std::uint32_t HintLeaveInterval = 100;

    explicit TApplication(TComponent* owner = nullptr);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // Makes a form that the application owns; the first one is the main form.
    // The application window is made before the main form: it takes what
    // other programs send to the main form while that has no window yet
    // (WM_COPYDATA) and hands it to the form.
    template <typename T, typename... Args>
    T* CreateForm(Args&&... args) {
        if (mainForm_ == nullptr)
            Handle();
        T* form = Create<T>(std::forward<Args>(args)...);
        if (mainForm_ == nullptr)
            mainForm_ = form;
        form->AfterConstruction();
        return form;
    }
    TCustomForm* MainForm() const { return mainForm_; }
    void FormDestroyed(TCustomForm* form);

    // The application window, made on first use.
    platform::WindowHandle Handle();
    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);

    // Shows the main form and runs the message loop until Terminate; the
    // window in front afterwards, another program's, has the keyboard.
    void Run();
    // Handles every message that waits, then returns.
    void ProcessMessages();
    // Handles one queued message: key handling of the forms first.
    void ProcessMessage(platform::QueuedMessage& message);
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Hides the program behind its icon; the window in front afterwards,
    // another program's, has the keyboard.
    void Minimize();
    // Shows the main form again and activates it; its active control gets
    // the focus back.
    void Restore();
    // Brings the program forward from its own thread once it takes the
    // message this posts: restored when minimized, the main form the
    // foreground window, and the focus given anew to its active control.
    // Under Wine the keys follow the X input focus, which the system moves
    // only when the focus changes and only with the time of the message
    // being handled: an activation made while a message sent by another
    // program is handled, or by another program, can leave the keys with
    // the window that had them.
    void BringToFront();
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

    // Shows the exception being handled in the error box (or hands it to
    // OnException); the event it ended is over.
    void HandleException(TComponent* sender);
    std::function<void(TComponent* sender, const std::exception& error)> OnException;
    void ShowException(std::string_view message);
    // A message box owned by the main form (by the application window while
    // the form has no window): it stands over the form, and activating the
    // program brings it forward.
    int MessageBox(std::string_view text, std::string_view caption, std::uint32_t flags);
    // A box of ours is open; OnBoxClosed fires once it has closed.
    bool BoxOpen() const { return boxesOpen_ > 0; }
    TNotifyEvent OnBoxClosed;

    int HintPause() const { return hintPause_; }
    int HintHidePause() const { return hintHidePause_; }
    // The control whose hint is pending or shown, and the hint window.
    TControl* HintControl() const;
    THintWindow* HintWindow() const { return hintWindow_.get(); }
    void CancelHint();

  private:
    void HandleMessage(platform::WindowHandle window, platform::Message& message) override;
    bool IsKeyMessage(platform::QueuedMessage& message);
    void ActivateMainForm();
    void PassOnTheForeground();
    static platform::WindowHandle NextWindowOfAnotherProgram();
    bool MainFormShown();
    void TrackHint(const platform::QueuedMessage& message);
    void ShowHint();
    void HideHintOnLeave();
    static TControl* ControlWithHint(platform::WindowHandle window);
    static const std::string& HintTextOf(const TControl& control);
    static bool ShowsHint(const TControl* control);

    platform::WindowHandle handle_ = 0;
    std::string title_;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool minimized_ = false;
    int boxesOpen_ = 0;
    int hintPause_ = 800;
    int hintHidePause_ = 2500;
    platform::WindowHandle hintTarget_ = 0;  // the window the pointer is over
    std::unique_ptr<THintWindow> hintWindow_;
};

// The application object, or null before there is one.
TApplication* Application();

// Reports the exception being handled: through the application when there is
// one, else in an error box of its own. Call it inside a catch block only.
void HandleException(TComponent* sender);

// A plain message box: the text, one OK button, no icon.
void ShowMessage(std::string_view text);

}  // namespace kelvadin::framework

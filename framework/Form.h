#pragma once
// A form: a top-level window that holds controls. It keeps the control with
// the focus, moves the focus in Tab order over nested parents, offers dialog
// keys (Enter to the default button) and accelerators to its controls, and
// lets the program bind handlers to message numbers at run time.

#include <cstdint>
#include <functional>
#include <map>

#include "framework/Properties.h"
#include "framework/WinControl.h"

namespace kelvadin::framework {

class TMainMenu;

using TMessageHandler = std::function<void(platform::Message& message)>;

class TCustomForm : public TWinControl {
  public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    const char* ClassName() const override { return "TForm"; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;

    // Runs OnCreate once the form and its layout exist; the creator calls it.
    virtual void AfterConstruction();
    void BeforeDestruction() override;

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
    // The control that has the focus, or gets it when the form is shown.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // Gives the control the focus (now when the form is shown, else later).
    void FocusControl(TWinControl* control);
    // The next control in Tab order that can take the focus, from current
    // (null: from the start); with checkParent only current's siblings.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                 TWinControl* withinParent = nullptr);
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    void SelectFirst();

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // Hides the form; the application's main form ends the program instead.
    void Close();

    // A handler of a message number; it replaces the form's own handling.
    void SetMessageHandler(std::uint32_t msg, TMessageHandler handler);
    // The form's handling without the bound handlers, for a handler to pass on.
    void InheritedWndProc(platform::Message& message);

    void WndProc(platform::Message& message) override;

    // The handlers the form's layout may bind to events, by name.
    THandlerTable& Handlers() { return handlerTable_; }
    const THandlerTable* HandlerTable() const override { return &handlerTable_; }
    // A form class of its own without a registered entry stores a form's
    // properties.
    const TClassInfo* ClassInfo() const override;
    void GetChildren(std::vector<TComponent*>& children, TComponent* root) override;
    // The screen resolution the layout was made for. When the form is read
    // on a screen of another one and Scaled is true, the form scales its
    // controls and fonts to it (and then holds the screen's).
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    bool Scaled() const { return scaled_; }
    void SetScaled(bool scaled) { scaled_ = scaled; }
    void Loaded() override;

    // Called by the controls.
    void SetFocusedControl(TWinControl* control);
    void ControlRemoved(TControl* control);

  protected:
    void CreateParams(platform::CreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DialogKey(platform::Message& message);
    void ShowingChanged();
    void FocusActiveControl();
    void ScaleToScreen();

  private:
    void BringBoxForwardOnClick(const platform::Message& message);

    bool keyPreview_ = false;
    bool created_ = false;
    bool showAgain_ = false;  // the window being made anew was on the screen
    bool destroyed_ = false;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    TMainMenu* menu_ = nullptr;
    int modalResult_ = 0;
    std::map<std::uint32_t, TMessageHandler> messageHandlers_;
    THandlerTable handlerTable_;
    int pixelsPerInch_ = 96;
    bool scaled_ = true;
};

class TForm : public TCustomForm {
  public:
    using TCustomForm::TCustomForm;
};

}  // namespace kelvadin::framework

#pragma once
// A control with a window of its own. The window is made in named steps:
// CreateParams fills the creation parameters, CreateWindowHandle makes the
// window, and CreateWnd, which runs both, is where a class shows the state it
// holds once the window exists (on the first creation and on every
// re-creation). Messages reach WndProc through one dispatch from the
// platform; exceptions stop there and go to the application's error box.

#include <cstdint>
#include <vector>

#include "framework/Control.h"
#include "platform/Desktop.h"

namespace kelvadin::framework {

class TWinControl : public TControl, private platform::WindowProcedure {
  public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }

    // The window, made now when there is none yet (with its parents').
    platform::WindowHandle Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    void HandleNeeded();
    // Destroys the window; the object keeps its state for the next one.
    void DestroyHandle();
    // Destroys the window and makes it anew, when it exists.
    void RecreateWnd();

    void SetParent(TWinControl* parent) override;
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Places the children aligned to an edge, top first.
    void AlignControls();
    platform::Rect ClientRect();

    // Position among the siblings in Tab order; -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    // The windowed children in Tab order, each followed by its own children.
    void GetTabOrderList(std::vector<TWinControl*>& list);
    // Whether the control can join the Tab order at all.
    virtual bool InTabList() const { return true; }
    // Whether the window lies beneath its siblings, whatever their order of
    // creation: a caption that reaches under a neighbour never covers it.
    virtual bool LiesBeneathSiblings() const { return false; }

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool parentCtl3D);

    // It lies on a form, and it and every parent up to the form are visible
    // and enabled.
    virtual bool CanFocus();
    void SetFocus();
    bool Focused();

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // The control's own key handling (its events); a control may hand a
    // key on to another one, as an item does to its group.
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void KeyPress(char& key);

    void WndProc(platform::Message& message) override;
    void DefaultHandler(platform::Message& message) override;
    void ChangeScale(int multiplier, int divider) override;
    void Loaded() override;
    void ReadState(TReader& reader) override;
    void GetChildren(std::vector<TComponent*>& children, TComponent* root) override;

    // The control whose window this is (walking up to the nearest of ours).
    static TWinControl* FindControl(platform::WindowHandle window);

  protected:
    // Stores a property that the window's style shows: a new value makes the
    // window anew.
    template <typename T>
    void StoreAndRecreate(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        RecreateWnd();
    }

    virtual void CreateParams(platform::CreateParams& params);
    virtual void CreateWindowHandle(const platform::CreateParams& params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    void CreateHandle();
    void BoundsChanged() override;

    // The key handling of the control; the form looks first when it previews
    // keys. Each gives true when the key was used up.
    bool DoKeyDown(std::uint16_t& key, TShiftState shift);
    bool DoKeyPress(char& key);

    // The left button is down over the window or a window inside it (a
    // system control's part): the focus comes with a click on the control.
    bool ClickedNow();
    // Sends the message to every child until one sets a result.
    void Broadcast(platform::Message& message);
    // The mouse events of a mouse message the window has handled.
    void MouseMessage(const platform::Message& message);
    void CNCtlColor(platform::Message& message);
    void FreeBrush();
    // Ours, theirs: the window of a child that sent a notification.
    TWinControl* ChildWithHandle(platform::WindowHandle window);

    // Message handlers of the base, called from WndProc.
    void WMCommand(platform::Message& message);
    void WMDrawItem(platform::Message& message);
    void WMSize(platform::Message& message);
    void WMSetFocus(platform::Message& message);
    void WMKillFocus(platform::Message& message);
    void CNKeyDown(platform::Message& message);
    void CNChar(platform::Message& message);
    void CMFontChanged(platform::Message& message);

  private:
    void HandleMessage(platform::WindowHandle window, platform::Message& message) override;
    void Bind(platform::WindowHandle window);
    void Unbind();
    void CreateChildHandles();
    void ParentCtl3DChanged();

    platform::WindowHandle handle_ = 0;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    bool aligning_ = false;
    platform::GdiObject brush_ = 0;  // the ground's brush, in Color
    int readTabOrder_ = -1;          // the order a layout gave, put in place after reading
};

// The keys held down now.
TShiftState CurrentShiftState();
// The left mouse button is down: a click is under way, and moving the focus
// before its release would take it from the control clicked (a button then
// never clicks).
bool LeftButtonHeld();
// The shift state of a key message: Shift and Ctrl as the key-state table
// has them, Alt as the key itself says (its context code, bit 29 of the key
// data). An Alt that the table still holds because its release went to
// another program does not make a plain key an Alt key.
TShiftState KeyDataToShiftState(std::intptr_t keyData);
// The shift state of a mouse message: its key and button flags, and Alt as
// the key-state table has it.
TShiftState MouseFlagsToShiftState(std::uintptr_t flags);

}  // namespace kelvadin::framework

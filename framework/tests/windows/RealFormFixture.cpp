/*
 * Runs forms against the system's own windows and reads back what those windows hold, so tests can
 * compare objects with the screen. The readers ask by enumeration and by window messages rather
 * than through the control objects. RealFormTest installs its desktop, counts the process's
 * top-level windows, then builds an application, a form and an EveryControl, all before any test
 * shows the form. ShowForm makes the windows and waits for activation, which tests of focus and
 * keys depend on. TearDown destroys the objects and checks that the window count is back where it
 * began.
 */
#include "framework/tests/windows/RealFormFixture.h"

#include "framework/testing/UserActions.h"
#include "platform/Constants.h"

namespace kelvadin::framework::testing {

using namespace platform;

// --- Reading the real windows ---------------------------------------------------

std::vector<WindowHandle> OurTopLevelWindows(Desktop& desktop) {
    // The enumeration covers the whole desktop, other programs included, so windows are kept by
    // process id.
    std::vector<WindowHandle> windows;
    const std::uint32_t us = desktop.CurrentProcessId();
    desktop.EnumWindows([&](WindowHandle window) {
        if (desktop.GetWindowProcessId(window) == us)
            windows.push_back(window);
        // Returning true keeps the enumeration going; false would end it at this window.
        return true;
    });
    return windows;
}

std::vector<WindowHandle> DescendantWindows(Desktop& desktop, WindowHandle parent) {
    std::vector<WindowHandle> windows;
    // The callback writes to the local vector by reference, so the instance is freed only after
    // the enumeration has returned.
    ProcInstance instance = desktop.MakeProcInstance([&](WindowHandle window) {
        windows.push_back(window);
        return true;
    });
    desktop.EnumChildWindows(parent, instance);
    desktop.FreeProcInstance(instance);
    return windows;
}

std::string ClassOf(Desktop& desktop, WindowHandle window) {
    // Zeroed, so the result is an empty string if no name is written.
    char name[256] = {};
    desktop.GetClassName(window, name, sizeof name);
    return name;
}

std::multiset<std::string> OurWindowClasses(Desktop& desktop) {
    // A multiset keeps duplicates, so a second window of the same class makes a comparison fail.
    std::multiset<std::string> classes;
    for (WindowHandle window : OurTopLevelWindows(desktop)) {
        std::string name = ClassOf(desktop, window);
        // The system adds this input method window to a thread by itself; it belongs to no object
        // of the framework.
        if (name != "IME")
            classes.insert(name);
    }
    return classes;
}

std::string WindowText(Desktop& desktop, WindowHandle window) {
    auto length = desktop.SendMessage(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return {};
    // WM_GETTEXT counts the terminating null in the buffer size but not in its result: "function"
    // needs 9 characters and returns 8, and the resize below drops the null.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    auto copied = desktop.SendMessage(window, WM_GETTEXT, text.size(),
                                      reinterpret_cast<std::intptr_t>(text.data()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
}

namespace {

// Rows read with the count, length and text messages of one kind of list.
std::vector<std::string> Rows(Desktop& desktop, WindowHandle window, std::uint32_t getCount,
                              std::uint32_t getLength, std::uint32_t getText) {
    std::vector<std::string> rows;
    auto count = desktop.SendMessage(window, getCount, 0, 0);
    // An error count of -1 skips the loop and gives no rows.
    for (std::intptr_t i = 0; i < count; ++i) {
        auto index = static_cast<std::uintptr_t>(i);
        auto length = desktop.SendMessage(window, getLength, index, 0);
        std::string row(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
        auto copied = desktop.SendMessage(window, getText, index,
                                          reinterpret_cast<std::intptr_t>(row.data()));
        // Cuts off the terminator and any surplus, as the length messages may report more than is
        // copied. A failed read stays in place as an empty row, so later rows keep their index.
        row.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<std::string> ListRows(Desktop& desktop, WindowHandle list) {
    return Rows(desktop, list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ComboRows(Desktop& desktop, WindowHandle combo) {
    return Rows(desktop, combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// Gives LB_ERR, which is -1, when no row is selected.
int ListSelection(Desktop& desktop, WindowHandle list) {
    return static_cast<int>(desktop.SendMessage(list, LB_GETCURSEL, 0, 0));
}

int ComboSelection(Desktop& desktop, WindowHandle combo) {
    return static_cast<int>(desktop.SendMessage(combo, CB_GETCURSEL, 0, 0));
}

bool WaitFor(Desktop& desktop, const std::function<bool()>& condition,
             std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the deadline, so it is tried at least once, even with a bound
    // of zero, and once more after the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // The awaited change may itself depend on queued messages, so they are handled between
        // tries.
        ProcessMessages();
        desktop.Sleep(5);
    }
    return true;
}

// --- A form with every control ----------------------------------------------------

const std::vector<std::string> ListRowTexts = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
const std::vector<std::string> ComboItemTexts = {"procedure", "function", "constructor",
                                                 "destructor"};

namespace {

template <typename T>
T* Make(TForm& form, TWinControl* parent, const char* caption, Rect bounds) {
    T* control = form.Create<T>();
    // The right and bottom fields of the Rect carry width and height here, not edges.
    control->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
    control->SetCaption(caption);
    control->SetParent(parent);
    return control;
}

TMenuItem* MakeItem(TForm& form, TMainMenu* menu, const char* caption) {
    auto* item = form.Create<TMenuItem>();
    item->SetCaption(caption);
    item->SetMenu(menu);
    return item;
}

// An arrow on a fuchsia ground; the bottom-left pixel makes fuchsia transparent.
void DrawArrow(TBitmap& glyph) {
    constexpr std::size_t size = 12;
    const Color ground = Rgb(255, 0, 255);
    const Color arrow = Rgb(0, 128, 0);
    std::vector<Color> pixels(size * size, ground);
    for (std::size_t y = 2; y < size - 2; ++y) {
        // The rows widen to the middle and narrow again: y = 2 to 5 give 1 to 4 pixels, y = 6 to 9
        // give 4 down to 1. All start at x = 3, so the arrow points right.
        const std::size_t reach = y < size / 2 ? y - 1 : size - 2 - y;
        for (std::size_t x = 3; x < 3 + reach; ++x)
            pixels[y * size + x] = arrow;
    }
    glyph.SetPixels(static_cast<int>(size), static_cast<int>(size), std::move(pixels));
}

}  // namespace

// Bounds are given as left, top, width, height.
EveryControl::EveryControl(TForm& owner) : form(owner) {
    menu = form.Create<TMainMenu>();
    fileItem = MakeItem(form, menu, "&File");
    helpItem = MakeItem(form, menu, "&Help");
    form.SetMenu(menu);

    list = Make<TListBox>(form, &form, "", {8, 8, 160, 150});
    list->SetStyle(lbOwnerDrawFixed);
    // RowHeight in ListWindowsTest must equal this, since its click points and expected row
    // rectangles are computed from it.
    list->SetItemHeight(18);
    goTo = Make<TButton>(form, &form, "&GoTo", {176, 8, 75, 25});
    goTo->SetDefault(true);
    // No tab order is set explicitly, so the order of creation matters: the Tab tests expect the
    // panel's controls between goTo and cancel.
    panel = Make<TPanel>(form, &form, "", {176, 40, 270, 152});
    cancel = Make<TButton>(form, &form, "&Cancel", {176, 200, 75, 25});
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    close = Make<TButton>(form, &form, "C&lose", {260, 200, 75, 25});

    label = Make<TLabel>(form, panel, "Fi&nd:", {8, 10, 44, 17});
    combo = Make<TComboBox>(form, panel, "", {60, 8, 120, 24});
    edit = Make<TEdit>(form, panel, "", {60, 38, 120, 24});
    // The edit must exist by now; Alt+N on the label moves the focus to it.
    label->SetFocusControl(edit);
    speed = Make<TSpeedButton>(form, panel, "", {190, 37, 25, 25});
    DrawArrow(speed->Glyph());
    group = Make<TGroupBox>(form, panel, "&Show:", {8, 70, 254, 74});
    // Created before its sibling, as the group's access letter is expected to focus this button.
    first = Make<TButton>(form, group, "First", {10, 28, 75, 25});
    second = Make<TButton>(form, group, "Second", {100, 28, 75, 25});
}

std::vector<TWinControl*> EveryControl::Windowed() const {
    // The form comes first and is the one entry that is not a descendant window; the life cycle
    // test subtracts 1 for it.
    return {&form, list,  goTo,  panel,  label,  combo, edit,
            speed, group, first, second, cancel, close};
}

void FillLists(EveryControl& controls) {
    for (const std::string& row : ListRowTexts)
        controls.list->Items().Add(row);
    // Selected after the rows are added, so the index has a row to refer to: 2 is "Charlie", and 1
    // in the combo box is "function".
    controls.list->SetItemIndex(2);
    for (const std::string& item : ComboItemTexts)
        controls.combo->Items().Add(item);
    controls.combo->SetItemIndex(1);
}

// --- The fixture -------------------------------------------------------------------

RealFormTest::RealFormTest() {
    SetCurrentDesktop(&desktop);
    // Counted before the application exists, so that its window and the form's are not part of the
    // baseline.
    topLevelBefore = OurTopLevelWindows(desktop).size();
    application = std::make_unique<TApplication>();
    application->SetTitle("Framework test");
    form = application->CreateForm<TForm>();
    form->SetBounds(60, 60, 470, 300);
    form->SetCaption("Every control");
    controls = std::make_unique<EveryControl>(*form);
}

RealFormTest::~RealFormTest() {
    // After TearDown both pointers are already null and these resets do nothing. The desktop is
    // unset last, once no object is left that could use it.
    controls.reset();
    application.reset();
    SetCurrentDesktop(nullptr);
}

void RealFormTest::TearDown() {
    // The controls go first because they hold a reference to the form, which goes with the
    // application. The handlers set by derived fixtures capture their members, which are still
    // alive at this point.
    controls.reset();
    application.reset();
    ProcessMessages();
    EXPECT_EQ(OurTopLevelWindows(desktop).size(), topLevelBefore)
        << "a top-level window outlived the application";
}

void RealFormTest::ShowForm() {
    form->Show();
    desktop.SetForegroundWindow(form->Handle());
    // A failed assertion leaves only this function, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(WaitFor(desktop, [&] { return desktop.GetActiveWindow() == form->Handle(); }))
        << "the form did not become the active window";
    ProcessMessages();
}

TWinControl* RealFormTest::FocusedControl() {
    // The focus may be in a window inside a control, such as the combo box's own edit; the tests
    // expect FindControl to give the combo box for it.
    WindowHandle focus = desktop.GetFocus();
    return focus != 0 ? TWinControl::FindControl(focus) : nullptr;
}

}  // namespace kelvadin::framework::testing

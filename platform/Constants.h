#pragma once
// Win32 message numbers, virtual-key codes, style bits and flags as plain
// constants, so that no layer above the platform needs the system headers.

#include <cstdint>

namespace kelvadin::platform {

// Window messages.
constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_CREATE = 0x0001;
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_MOVE = 0x0003;
constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uintptr_t WA_ACTIVE = 1;  // WM_ACTIVATE's wParam
constexpr std::uint32_t WM_SETFOCUS = 0x0007;
constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
constexpr std::uint32_t WM_ENABLE = 0x000A;
constexpr std::uint32_t WM_SETREDRAW = 0x000B;
constexpr std::uint32_t WM_SETTEXT = 0x000C;
constexpr std::uint32_t WM_GETTEXT = 0x000D;
constexpr std::uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
constexpr std::uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr std::uint32_t WM_SETCURSOR = 0x0020;
constexpr std::uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr std::uint32_t WM_DRAWITEM = 0x002B;
constexpr std::uint32_t WM_MEASUREITEM = 0x002C;
constexpr std::uint32_t WM_SETFONT = 0x0030;
constexpr std::uint32_t WM_GETFONT = 0x0031;
constexpr std::uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr std::uint32_t WM_COPYDATA = 0x004A;
constexpr std::uint32_t WM_NCDESTROY = 0x0082;
constexpr std::uint32_t WM_GETDLGCODE = 0x0087;
constexpr std::uint32_t WM_KEYFIRST = 0x0100;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_CHAR = 0x0102;
constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
constexpr std::uint32_t WM_SYSCHAR = 0x0106;
constexpr std::uint32_t WM_KEYLAST = 0x0109;
constexpr std::uint32_t WM_COMMAND = 0x0111;
constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_CTLCOLOREDIT = 0x0133;
constexpr std::uint32_t WM_CTLCOLORLISTBOX = 0x0134;
constexpr std::uint32_t WM_CTLCOLORBTN = 0x0135;
constexpr std::uint32_t WM_CTLCOLORSTATIC = 0x0138;
constexpr std::uint32_t WM_MOUSEFIRST = 0x0200;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_NCHITTEST = 0x0084;
// WM_NCHITTEST answers.
constexpr std::intptr_t HTTRANSPARENT = -1;
constexpr std::intptr_t HTCLIENT = 1;
constexpr std::intptr_t HTERROR = -2;  // over a disabled window
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
// Replaces the second button-down of a double click, and only for windows whose class has
// CS_DBLCLKS.
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
// The keys and buttons a mouse message says were down.
constexpr std::uintptr_t MK_LBUTTON = 0x01;
// Bits that combine in wParam: the left button with Shift held is 0x01 | 0x04 = 0x05.
constexpr std::uintptr_t MK_RBUTTON = 0x02;
constexpr std::uintptr_t MK_SHIFT = 0x04;
constexpr std::uintptr_t MK_CONTROL = 0x08;
constexpr std::uintptr_t MK_MBUTTON = 0x10;
// Upper bound, itself included; WM_MOUSELEAVE at 0x02A3 falls outside.
constexpr std::uint32_t WM_MOUSELAST = 0x020E;
constexpr std::uint32_t WM_MOUSELEAVE = 0x02A3;
// Private messages of a window class are numbered from here up, clear of the system's own.
constexpr std::uint32_t WM_USER = 0x0400;

// Button control.
constexpr std::uint32_t BM_GETCHECK = 0x00F0;
constexpr std::uint32_t BM_SETCHECK = 0x00F1;
constexpr std::uint32_t BM_GETSTATE = 0x00F2;
constexpr std::uint32_t BM_SETSTATE = 0x00F3;
constexpr std::uint32_t BM_SETSTYLE = 0x00F4;
constexpr std::uint32_t BM_CLICK = 0x00F5;
// Notification codes come in the high word of WM_COMMAND's wParam, with the control's id in the
// low word: LBN_DBLCLK from control 7 is 0x00020007.
constexpr std::uint32_t BN_CLICKED = 0;
constexpr std::uint32_t BN_DOUBLECLICKED = 5;

// Edit control.
constexpr std::uint32_t EM_GETSEL = 0x00B0;
// Start 0 with end -1 selects the whole text.
constexpr std::uint32_t EM_SETSEL = 0x00B1;
constexpr std::uint32_t EM_LIMITTEXT = 0x00C5;
constexpr std::uint32_t EN_CHANGE = 0x0300;

// List box.
constexpr std::uint32_t LB_ADDSTRING = 0x0180;
constexpr std::uint32_t LB_INSERTSTRING = 0x0181;
constexpr std::uint32_t LB_DELETESTRING = 0x0182;
constexpr std::uint32_t LB_RESETCONTENT = 0x0184;
constexpr std::uint32_t LB_INITSTORAGE = 0x01A8;
constexpr std::uint32_t LB_SETSEL = 0x0185;
constexpr std::uint32_t LB_SETCURSEL = 0x0186;
constexpr std::uint32_t LB_GETCURSEL = 0x0188;
constexpr std::uint32_t LB_GETTEXT = 0x0189;
constexpr std::uint32_t LB_GETTEXTLEN = 0x018A;
constexpr std::uint32_t LB_GETCOUNT = 0x018B;
constexpr std::uint32_t LB_SETTOPINDEX = 0x0197;
constexpr std::uint32_t LB_GETITEMRECT = 0x0198;
constexpr std::uint32_t LB_SETITEMHEIGHT = 0x01A0;
constexpr std::uint32_t LB_GETITEMHEIGHT = 0x01A1;
// The cast makes this 0xFFFFFFFF. A 64-bit message result of -1 has all 64 bits set, so narrow the
// result to 32 bits before comparing it with this.
constexpr std::uint32_t LB_ERR = static_cast<std::uint32_t>(-1);
// Out of memory, distinct from LB_ERR; a test for failure after adding strings has to cover both.
constexpr std::uint32_t LB_ERRSPACE = static_cast<std::uint32_t>(-2);
constexpr std::uint32_t LBN_SELCHANGE = 1;
constexpr std::uint32_t LBN_DBLCLK = 2;

// Combo box.
constexpr std::uint32_t CB_GETEDITSEL = 0x0140;
constexpr std::uint32_t CB_LIMITTEXT = 0x0141;
constexpr std::uint32_t CB_SETEDITSEL = 0x0142;
constexpr std::uint32_t CB_ADDSTRING = 0x0143;
constexpr std::uint32_t CB_DELETESTRING = 0x0144;
constexpr std::uint32_t CB_GETCOUNT = 0x0146;
constexpr std::uint32_t CB_GETCURSEL = 0x0147;
constexpr std::uint32_t CB_GETLBTEXT = 0x0148;
constexpr std::uint32_t CB_GETLBTEXTLEN = 0x0149;
constexpr std::uint32_t CB_INSERTSTRING = 0x014A;
constexpr std::uint32_t CB_RESETCONTENT = 0x014B;
constexpr std::uint32_t CB_INITSTORAGE = 0x0161;
constexpr std::uint32_t CB_SETCURSEL = 0x014E;
constexpr std::uint32_t CB_SHOWDROPDOWN = 0x014F;
constexpr std::uint32_t CB_SETITEMHEIGHT = 0x0153;
constexpr std::uint32_t CB_GETITEMHEIGHT = 0x0154;
constexpr std::uint32_t CB_GETDROPPEDSTATE = 0x0157;
constexpr std::uint32_t CB_ERR = static_cast<std::uint32_t>(-1);
constexpr std::uint32_t CB_ERRSPACE = static_cast<std::uint32_t>(-2);
constexpr std::uint32_t CBN_SELCHANGE = 1;
constexpr std::uint32_t CBN_SETFOCUS = 3;
constexpr std::uint32_t CBN_KILLFOCUS = 4;
constexpr std::uint32_t CBN_EDITCHANGE = 5;

// Window styles.
constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_HSCROLL = 0x00100000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;

// The low four bits of a button style hold one kind, not flags: BS_OWNERDRAW (0x0B) contains the
// bit of BS_DEFPUSHBUTTON (0x01). Mask with 0x0F and compare. BS_LEFTTEXT is a real flag on top.
constexpr std::uint32_t BS_PUSHBUTTON = 0x00;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x01;
constexpr std::uint32_t BS_3STATE = 0x05;
constexpr std::uint32_t BS_GROUPBOX = 0x07;
constexpr std::uint32_t BS_OWNERDRAW = 0x0B;
constexpr std::uint32_t BS_LEFTTEXT = 0x20;

// Control styles use the low 16 bits, beside the WS_ bits in the high ones. Being zero, this one
// cannot be tested with &.
constexpr std::uint32_t ES_LEFT = 0x0000;
constexpr std::uint32_t ES_MULTILINE = 0x0004;
constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr std::uint32_t ES_NOHIDESEL = 0x0100;
constexpr std::uint32_t ES_WANTRETURN = 0x1000;

// Without it the list box sends its parent no LBN_ notifications.
constexpr std::uint32_t LBS_NOTIFY = 0x0001;
constexpr std::uint32_t LBS_OWNERDRAWFIXED = 0x0010;
// An owner-drawn list box keeps the strings itself only with this bit; otherwise LB_GETTEXT gives
// the item's data value instead of text.
constexpr std::uint32_t LBS_HASSTRINGS = 0x0040;
// Without it the list box shrinks its height to a whole number of rows.
constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr std::uint32_t LBS_WANTKEYBOARDINPUT = 0x0400;

constexpr std::uint32_t CBS_DROPDOWN = 0x0002;
constexpr std::uint32_t CBS_AUTOHSCROLL = 0x0040;
constexpr std::uint32_t CBS_HASSTRINGS = 0x0200;

constexpr std::uint32_t SS_LEFT = 0x0000;
// Shows & as it is; otherwise it would vanish and underline the next character.
constexpr std::uint32_t SS_NOPREFIX = 0x0080;

// Class styles belong to the window class, not to one window, and so have a number space of their
// own.
constexpr std::uint32_t CS_VREDRAW = 0x0001;
constexpr std::uint32_t CS_HREDRAW = 0x0002;
constexpr std::uint32_t CS_DBLCLKS = 0x0008;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
// The commands are plain values, not bits, and cannot be combined.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// WM_SIZE kinds and WM_SYSCOMMAND commands.
constexpr std::uintptr_t SIZE_RESTORED = 0;
constexpr std::uintptr_t SIZE_MINIMIZED = 1;
// The system uses the low four bits of wParam itself, so mask it with 0xFFF0 before comparing with
// these.
constexpr std::uintptr_t SC_MINIMIZE = 0xF020;
constexpr std::uintptr_t SC_RESTORE = 0xF120;
constexpr std::uintptr_t SC_CLOSE = 0xF060;

// Message boxes.
constexpr std::uint32_t MB_OK = 0x0000;
constexpr std::uint32_t MB_ICONERROR = 0x0010;
constexpr std::uint32_t MB_ICONINFORMATION = 0x0040;
// Combines with the button and icon bits: an error box is MB_TASKMODAL | MB_ICONERROR = 0x2010.
constexpr std::uint32_t MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// WM_GETDLGCODE answers.
constexpr std::intptr_t DLGC_WANTARROWS = 0x0001;
constexpr std::intptr_t DLGC_WANTTAB = 0x0002;
constexpr std::intptr_t DLGC_WANTALLKEYS = 0x0004;
constexpr std::intptr_t DLGC_WANTCHARS = 0x0080;

// Owner drawing.
constexpr std::uint32_t ODT_LISTBOX = 2;
constexpr std::uint32_t ODA_DRAWENTIRE = 1;
constexpr std::uint32_t ODA_SELECT = 2;
constexpr std::uint32_t ODA_FOCUS = 4;
constexpr std::uint32_t ODS_SELECTED = 0x0001;
constexpr std::uint32_t ODS_FOCUS = 0x0010;

// Text drawing.
constexpr std::uint32_t DT_LEFT = 0x0000;
constexpr std::uint32_t DT_SINGLELINE = 0x0020;
// Takes effect only together with DT_SINGLELINE.
constexpr std::uint32_t DT_VCENTER = 0x0004;
constexpr std::uint32_t DT_NOPREFIX = 0x0800;
// Measures only: the rectangle is resized to the text and nothing is drawn.
constexpr std::uint32_t DT_CALCRECT = 0x0400;
constexpr std::uint32_t DT_EXPANDTABS = 0x0040;
constexpr std::uint32_t TA_NOUPDATECP = 0;
// Text output then starts at the current position, ignores the coordinates passed, and moves the
// position past the text.
constexpr std::uint32_t TA_UPDATECP = 1;
constexpr int TRANSPARENT_MODE = 1;
constexpr int OPAQUE_MODE = 2;

// System colours (GetSysColor indexes).
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

// Virtual-key codes.
constexpr std::uint8_t VK_LBUTTON = 0x01;
constexpr std::uint8_t VK_BACK = 0x08;
constexpr std::uint8_t VK_TAB = 0x09;
constexpr std::uint8_t VK_CLEAR = 0x0C;
constexpr std::uint8_t VK_RETURN = 0x0D;
constexpr std::uint8_t VK_SHIFT = 0x10;
constexpr std::uint8_t VK_CONTROL = 0x11;
constexpr std::uint8_t VK_MENU = 0x12;
constexpr std::uint8_t VK_PAUSE = 0x13;
constexpr std::uint8_t VK_CAPITAL = 0x14;
constexpr std::uint8_t VK_ESCAPE = 0x1B;
// Digit and letter keys need no names here: their codes are the characters '0' to '9' and 'A' to
// 'Z'.
constexpr std::uint8_t VK_SPACE = 0x20;
constexpr std::uint8_t VK_PRIOR = 0x21;
constexpr std::uint8_t VK_NEXT = 0x22;
constexpr std::uint8_t VK_END = 0x23;
constexpr std::uint8_t VK_HOME = 0x24;
constexpr std::uint8_t VK_LEFT = 0x25;
constexpr std::uint8_t VK_UP = 0x26;
constexpr std::uint8_t VK_RIGHT = 0x27;
constexpr std::uint8_t VK_DOWN = 0x28;
constexpr std::uint8_t VK_SNAPSHOT = 0x2C;
constexpr std::uint8_t VK_INSERT = 0x2D;
constexpr std::uint8_t VK_DELETE = 0x2E;
constexpr std::uint8_t VK_HELP = 0x2F;
constexpr std::uint8_t VK_F1 = 0x70;
// The function keys are consecutive, so F5 is VK_F1 + 4 = 0x74, and this one is VK_F1 + 23.
constexpr std::uint8_t VK_F24 = 0x87;
constexpr std::uint8_t VK_NUMLOCK = 0x90;
constexpr std::uint8_t VK_SCROLL = 0x91;
// The characters beside the OEM codes are those of the US layout; other layouts put other
// characters there.
constexpr std::uint8_t VK_OEM_1 = 0xBA;       // ;:
constexpr std::uint8_t VK_OEM_PLUS = 0xBB;    // =+
constexpr std::uint8_t VK_OEM_COMMA = 0xBC;   // ,<
constexpr std::uint8_t VK_OEM_MINUS = 0xBD;   // -_
constexpr std::uint8_t VK_OEM_PERIOD = 0xBE;  // .>
constexpr std::uint8_t VK_OEM_2 = 0xBF;       // /?
constexpr std::uint8_t VK_OEM_3 = 0xC0;       // `~
constexpr std::uint8_t VK_OEM_4 = 0xDB;       // [{
constexpr std::uint8_t VK_OEM_5 = 0xDC;       // \|
constexpr std::uint8_t VK_OEM_6 = 0xDD;       // ]}
constexpr std::uint8_t VK_OEM_7 = 0xDE;       // '"

}  // namespace kelvadin::platform

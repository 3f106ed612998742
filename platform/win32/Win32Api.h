#pragma once
// The one way into the system headers. Only the .cpp files of platform/win32
// include this. The platform interface has calls named like the system's
// ANSI/wide macros (CreateWindow, SendMessage, ...); those macros are removed
// here, and the backend calls the ...A functions by their own names.

// Our constants carry the system's names, which are macros once the system
// header is read: they are read first, whatever the including file's order.
#include "platform/Constants.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef AppendMenu
#undef CallWindowProc
#undef CreateFont
#undef CreateMutex
#undef CreateWindow
#undef DefWindowProc
#undef DispatchMessage
#undef DrawText
#undef FreeProcInstance
#undef GetClassName
#undef GetMessage
#undef GetObject
#undef GetTextExtentPoint
#undef GetTextFace
#undef GetTextMetrics
#undef GetWindowText
#undef MakeProcInstance
#undef MessageBox
#undef PeekMessage
#undef PostMessage
#undef SendMessage
#undef SetWindowText
#undef TextOut
#undef VkKeyScan

#include <cstdint>

#include "platform/Types.h"

namespace kelvadin::platform::win32 {

inline HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}
inline WindowHandle FromHwnd(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}
inline HDC ToHdc(DeviceContext dc) {
    return reinterpret_cast<HDC>(dc);
}
inline DeviceContext FromHdc(HDC dc) {
    return reinterpret_cast<DeviceContext>(dc);
}
inline HGDIOBJ ToGdi(GdiObject object) {
    return reinterpret_cast<HGDIOBJ>(object);
}
inline GdiObject FromGdi(HGDIOBJ object) {
    return reinterpret_cast<GdiObject>(object);
}
inline HMENU ToHmenu(MenuHandle menu) {
    return reinterpret_cast<HMENU>(menu);
}
inline MenuHandle FromHmenu(HMENU menu) {
    return reinterpret_cast<MenuHandle>(menu);
}

inline RECT ToRect(const Rect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}
inline Rect FromRect(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace kelvadin::platform::win32

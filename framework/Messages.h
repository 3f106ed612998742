#pragma once
// The framework's own message numbers, and readers of the system messages
// whose layout differs between window systems. Controls read a command
// notification through CommandCode and never through the raw parameters.

#include <cstdint>

#include "platform/Constants.h"
#include "platform/Types.h"

namespace kelvadin::framework {

// Messages the framework sends between its own objects.
constexpr std::uint32_t CM_BASE = 0x0F00;
// Posted by the application to its own window: the main form is activated
// while the program handles a message it has just taken.
constexpr std::uint32_t CM_ACTIVATE = CM_BASE + 0;
constexpr std::uint32_t CM_DIALOGKEY = CM_BASE + 5;     // wParam: key; result 1 when used
constexpr std::uint32_t CM_DIALOGCHAR = CM_BASE + 6;    // wParam: character; result 1 when used
constexpr std::uint32_t CM_FOCUSCHANGED = CM_BASE + 7;  // lParam: the control with the focus
constexpr std::uint32_t CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr std::uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr std::uint32_t CM_VISIBLECHANGED = CM_BASE + 11;
constexpr std::uint32_t CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr std::uint32_t CM_COLORCHANGED = CM_BASE + 13;
constexpr std::uint32_t CM_FONTCHANGED = CM_BASE + 14;
constexpr std::uint32_t CM_CTL3DCHANGED = CM_BASE + 16;
constexpr std::uint32_t CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr std::uint32_t CM_TEXTCHANGED = CM_BASE + 18;
constexpr std::uint32_t CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr std::uint32_t CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;

// Notifications a parent reflects to the child they are about.
constexpr std::uint32_t CN_BASE = 0x2000;
constexpr std::uint32_t CN_DRAWITEM = CN_BASE + platform::WM_DRAWITEM;
constexpr std::uint32_t CN_KEYDOWN = CN_BASE + platform::WM_KEYDOWN;
constexpr std::uint32_t CN_CHAR = CN_BASE + platform::WM_CHAR;
constexpr std::uint32_t CN_SYSKEYDOWN = CN_BASE + platform::WM_SYSKEYDOWN;
constexpr std::uint32_t CN_SYSCHAR = CN_BASE + platform::WM_SYSCHAR;
constexpr std::uint32_t CN_COMMAND = CN_BASE + platform::WM_COMMAND;
// The colours a system control asks its parent for, reflected to it.
constexpr std::uint32_t CN_CTLCOLOREDIT = CN_BASE + platform::WM_CTLCOLOREDIT;
constexpr std::uint32_t CN_CTLCOLORLISTBOX = CN_BASE + platform::WM_CTLCOLORLISTBOX;
constexpr std::uint32_t CN_CTLCOLORBTN = CN_BASE + platform::WM_CTLCOLORBTN;
constexpr std::uint32_t CN_CTLCOLORSTATIC = CN_BASE + platform::WM_CTLCOLORSTATIC;

// A command notification: WM_COMMAND or its reflection CN_COMMAND.
// The window system puts the notification code in the high word of wParam,
// the child id in its low word and the child's window in lParam.
inline std::uint16_t CommandCode(const platform::Message& message) {
    return static_cast<std::uint16_t>((message.wParam >> 16) & 0xFFFF);
}
inline std::uint16_t CommandId(const platform::Message& message) {
    return static_cast<std::uint16_t>(message.wParam & 0xFFFF);
}
inline platform::WindowHandle CommandWindow(const platform::Message& message) {
    return static_cast<platform::WindowHandle>(message.lParam);
}
// The parameters of a command notification as the window system sends it.
inline platform::Message MakeCommand(std::uint16_t id, std::uint16_t code,
                                     platform::WindowHandle control) {
    return {platform::WM_COMMAND, static_cast<std::uintptr_t>(code) << 16 | id,
            static_cast<std::intptr_t>(control), 0};
}

// WM_SIZE: the new client size.
inline std::int32_t SizeWidth(const platform::Message& message) {
    return static_cast<std::int32_t>(message.lParam & 0xFFFF);
}
inline std::int32_t SizeHeight(const platform::Message& message) {
    return static_cast<std::int32_t>((message.lParam >> 16) & 0xFFFF);
}

// WM_DRAWITEM: the platform hands the row to draw as a DrawItem block.
inline const platform::DrawItem* DrawItemOf(const platform::Message& message) {
    return reinterpret_cast<const platform::DrawItem*>(message.lParam);
}

// WM_KEYDOWN and friends: bit 29 of lParam says Alt was down.
inline bool AltDown(const platform::Message& message) {
    return (static_cast<std::uint32_t>(message.lParam) & (1u << 29)) != 0;
}

}  // namespace kelvadin::framework

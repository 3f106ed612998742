#pragma once
// Event types of the framework. Events are std::function members, empty by
// default, and fired through Fire, which does nothing when they are empty.

#include <cstdint>
#include <functional>
#include <utility>

namespace kelvadin::framework {

class TComponent;

// The keys held down with a key or a click, and the mouse buttons held.
enum TShiftFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = std::uint8_t;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
// Where the pointer is, in the control's client coordinates.
using TMouseEvent =
    std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;

// Dragging one control onto another.
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
using TDragDropEvent = std::function<void(TComponent* sender, TComponent* source, int x, int y)>;
using TDragOverEvent = std::function<void(TComponent* sender, TComponent* source, int x, int y,
                                          TDragState state, bool& accept)>;
using TEndDragEvent = std::function<void(TComponent* sender, TComponent* target, int x, int y)>;

using TNotifyEvent = std::function<void(TComponent* sender)>;
// The key code may be changed; 0 means the key was used up.
using TKeyEvent = std::function<void(TComponent* sender, std::uint16_t& key, TShiftState shift)>;
// The character may be changed; '\0' means it was used up.
using TKeyPressEvent = std::function<void(TComponent* sender, char& key)>;

template <typename Event, typename... Args>
void Fire(const Event& event, Args&&... args) {
    if (event)
        event(std::forward<Args>(args)...);
}

}  // namespace kelvadin::framework

// What measurements read: a pixel of the screen, and what a program holds of
// the system (for finding leaks).

#include <cstdint>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"
// After the system headers it extends.
#include <psapi.h>

namespace kelvadin::platform::win32 {

namespace {

struct WindowCount {
    DWORD processId = 0;
    std::uint32_t count = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM data) {
    ++reinterpret_cast<WindowCount*>(data)->count;
    return TRUE;
}

// Children belong to their top-level window's program.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
    auto* windows = reinterpret_cast<WindowCount*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == windows->processId) {
        ++windows->count;
        EnumChildWindows(window, CountChild, data);
    }
    return TRUE;
}

std::uint32_t CountWindows(DWORD processId) {
    WindowCount windows{processId, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows.count;
}

// Wine gives no GUI resource counts. Its GDI handles are small table indexes
// that it also takes without their upper bits, so the live objects this
// process sees can be counted by asking each index.
std::uint32_t CountOwnGdiHandles() {
    std::uint32_t count = 0;
    for (std::uintptr_t index = 1; index <= 0xFFFF; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++count;
    }
    return count;
}

std::uint64_t PrivateBytes(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    // Wine leaves PrivateUsage 0; the commit charge is the same figure.
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

}  // namespace

Color Win32Desktop::GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) {
    HDC target = dc != 0 ? reinterpret_cast<HDC>(dc) : ::GetDC(nullptr);
    COLORREF color = ::GetPixel(target, x, y);
    if (dc == 0)
        ::ReleaseDC(nullptr, target);
    return static_cast<Color>(color);
}

ProcessResources Win32Desktop::GetProcessResources(std::uint32_t processId) {
    ProcessResources resources;
    const bool own = processId == 0 || processId == GetCurrentProcessId();
    const DWORD id = own ? GetCurrentProcessId() : processId;
    HANDLE process =
        own ? GetCurrentProcess()
            : OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr)
        return resources;
    resources.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    resources.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    if (resources.gdiObjects == 0 && own)
        resources.gdiObjects = CountOwnGdiHandles();
    resources.privateBytes = PrivateBytes(process);
    resources.windows = CountWindows(id);
    if (!own)
        CloseHandle(process);
    return resources;
}

}  // namespace kelvadin::platform::win32

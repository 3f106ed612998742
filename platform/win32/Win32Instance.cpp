// What one copy of the program tells a later one: its process id, in a small
// named block of shared memory that lives as long as the process holds it.

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::win32 {

namespace {

// The blocks this process publishes; the system closes them when it ends.
class PublishedBlocks {
  public:
    ~PublishedBlocks() {
        for (HANDLE block : blocks_)
            CloseHandle(block);
    }
    void Keep(HANDLE block) { blocks_.push_back(block); }

  private:
    std::vector<HANDLE> blocks_;
};

PublishedBlocks& Published() {
    static PublishedBlocks blocks;
    return blocks;
}

}  // namespace

bool Win32Desktop::PublishProcessId(std::string_view name) {
    std::string copy(name);
    HANDLE block = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(DWORD), copy.c_str());
    if (block == nullptr)
        return false;
    void* view = MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(DWORD));
    if (view == nullptr) {
        CloseHandle(block);
        return false;
    }
    const DWORD processId = GetCurrentProcessId();
    std::memcpy(view, &processId, sizeof processId);
    UnmapViewOfFile(view);
    Published().Keep(block);
    return true;
}

// A block that exists but is not yet written reads as 0, like none.
std::uint32_t Win32Desktop::PublishedProcessId(std::string_view name) {
    std::string copy(name);
    HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, copy.c_str());
    if (block == nullptr)
        return 0;
    DWORD processId = 0;
    if (const void* view = MapViewOfFile(block, FILE_MAP_READ, 0, 0, sizeof(DWORD))) {
        std::memcpy(&processId, view, sizeof processId);
        UnmapViewOfFile(view);
    }
    CloseHandle(block);
    return processId;
}

}  // namespace kelvadin::platform::win32

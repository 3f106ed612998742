// What one copy of the program tells a later one: its process id and the
// desktop it runs on, in a small named block of shared memory that lives as
// long as the process holds it; and what a later copy says on standard error.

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

// The block: the process id, then the desktop's name with its NUL.
struct PublishedBlock {
    DWORD processId = 0;
    char desktop[64] = {};
};

bool Win32Desktop::PublishProcessId(std::string_view name) {
    std::string copy(name);
    HANDLE block = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(PublishedBlock), copy.c_str());
    if (block == nullptr)
        return false;
    void* view = MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(PublishedBlock));
    if (view == nullptr) {
        CloseHandle(block);
        return false;
    }
    PublishedBlock published;
    const std::string desktop = DesktopName();
    desktop.copy(published.desktop, sizeof published.desktop - 1);
    published.processId = GetCurrentProcessId();
    std::memcpy(view, &published, sizeof published);
    UnmapViewOfFile(view);
    Published().Keep(block);
    return true;
}

namespace {

// A block that exists but is not yet written reads as 0 and no desktop,
// like none.
PublishedBlock ReadPublished(std::string_view name) {
    std::string copy(name);
    PublishedBlock published;
    HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, copy.c_str());
    if (block == nullptr)
        return published;
    if (const void* view = MapViewOfFile(block, FILE_MAP_READ, 0, 0, sizeof(PublishedBlock))) {
        std::memcpy(&published, view, sizeof published);
        UnmapViewOfFile(view);
    }
    CloseHandle(block);
    published.desktop[sizeof published.desktop - 1] = '\0';
    return published;
}

}  // namespace

std::uint32_t Win32Desktop::PublishedProcessId(std::string_view name) {
    return ReadPublished(name).processId;
}

std::string Win32Desktop::PublishedDesktopName(std::string_view name) {
    return ReadPublished(name).desktop;
}

std::string Win32Desktop::DesktopName() {
    char name[64] = {};
    DWORD needed = 0;
    if (!GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name,
                                   sizeof name - 1, &needed)) {
        return {};
    }
    return name;
}

void Win32Desktop::WriteStandardError(std::string_view text) {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace kelvadin::platform::win32

#include "rtl/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

#ifdef _WIN32
#include <io.h>

#include "rtl/Utf8.h"
#else
#include <unistd.h>
#endif

#include "rtl/Exceptions.h"
#include "rtl/TextCase.h"

namespace kelvadin::rtl {

namespace {

// The codes and texts of the run-time library's input/output errors.
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadFault = 30;
constexpr int InvalidFileName = 123;

#ifdef _WIN32
using FileStatus = struct _stat64;
int StatName(const std::string& name, FileStatus& info) {
    return _wstat64(WideOfUtf8(name).c_str(), &info);
}
int OpenName(const std::string& name) {
    return _wopen(WideOfUtf8(name).c_str(), _O_RDONLY | _O_BINARY);
}
int StatDescriptor(int descriptor, FileStatus& info) {
    return _fstat64(descriptor, &info);
}
// The C run-time takes the handle's type from GetFileType: only a disk
// file is a regular one.
bool IsRegular(const FileStatus& info) {
    return (info.st_mode & _S_IFMT) == _S_IFREG;
}
bool IsFolder(const FileStatus& info) {
    return (info.st_mode & _S_IFMT) == _S_IFDIR;
}
int ReadDescriptor(int descriptor, char* into, std::size_t room) {
    return _read(descriptor, into, static_cast<unsigned>(std::min<std::size_t>(room, 1u << 30)));
}
int CloseDescriptor(int descriptor) {
    return _close(descriptor);
}
#else
using FileStatus = struct stat;
int StatName(const std::string& name, FileStatus& info) {
    return stat(name.c_str(), &info);
}
// Not blocking: a FIFO without a writer would hold the opening.
int OpenName(const std::string& name) {
    return open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
int StatDescriptor(int descriptor, FileStatus& info) {
    return fstat(descriptor, &info);
}
bool IsRegular(const FileStatus& info) {
    return S_ISREG(info.st_mode);
}
bool IsFolder(const FileStatus& info) {
    return S_ISDIR(info.st_mode);
}
ssize_t ReadDescriptor(int descriptor, char* into, std::size_t room) {
    ssize_t count;
    do {
        count = read(descriptor, into, room);
    } while (count < 0 && errno == EINTR);
    return count;
}
int CloseDescriptor(int descriptor) {
    return close(descriptor);
}
#endif

// Where a name's folder part ends: at its last separator, or npos for a
// name without one. Windows also takes the backslash and a drive's colon.
std::size_t FolderSeparator(std::string_view fileName) {
#ifdef _WIN32
    return fileName.find_last_of("/\\:");
#else
    return fileName.rfind('/');
#endif
}

// A missing file and a missing folder give the same errno; the folder tells.
// The folder is named without its last separator, which the C run-time's
// stat refuses on Windows, except where the folder is a root ("/", "C:\").
bool FolderIsMissing(std::string_view fileName) {
    std::size_t separator = FolderSeparator(fileName);
    if (separator == std::string_view::npos)
        return false;
    bool root = separator == 0 || fileName[separator - 1] == ':' || fileName[separator] == ':';
    std::string folder(fileName.substr(0, root ? separator + 1 : separator));
    FileStatus info{};
    return StatName(folder, info) != 0 || !IsFolder(info);
}

[[noreturn]] void RaiseNotDiskFile() {
    throw EInOutError(AccessDenied, std::string(NotDiskFileMessage));
}

}  // namespace

void RaiseInOutError(int errnoValue, std::string_view fileName) {
    switch (errnoValue) {
        case ENOENT:
            if (FolderIsMissing(fileName))
                throw EInOutError(PathNotFound, "Path not found");
            throw EInOutError(FileNotFound, "File not found");
        case ENOTDIR:
            throw EInOutError(PathNotFound, "Path not found");
        case EMFILE:
        case ENFILE:
            throw EInOutError(TooManyOpenFiles, "Too many open files");
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            throw EInOutError(AccessDenied, "File access denied");
        case EIO:
            throw EInOutError(ReadFault, "Read fault");
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            throw EInOutError(InvalidFileName, "Invalid file name");
        default:
            throw EInOutError(errnoValue, "I/O error " + std::to_string(errnoValue));
    }
}

bool IsDeviceName(std::string_view fileName) {
    std::size_t separator = fileName.find_last_of("/\\:");
    std::string_view last =
        separator == std::string_view::npos ? fileName : fileName.substr(separator + 1);
    std::string_view stem = last.substr(0, last.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> Names = {"CON", "PRN",    "AUX",
                                                              "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view name : Names) {
        if (SameText(stem, name))
            return true;
    }
    return stem.size() == 4 &&
           (SameText(stem.substr(0, 3), "COM") || SameText(stem.substr(0, 3), "LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

DiskFile::DiskFile(std::string_view fileName) {
    // The system sees the name up to its first NUL, as it always does.
    std::string name(fileName.substr(0, fileName.find('\0')));
    if (IsDeviceName(name))
        RaiseNotDiskFile();
    errno = 0;
    descriptor_ = OpenName(name);
    if (descriptor_ < 0)
        RaiseInOutError(errno != 0 ? errno : ENOENT, name);
    FileStatus info{};
    if (StatDescriptor(descriptor_, info) != 0 || !IsRegular(info)) {
        const bool folder = IsFolder(info);
        CloseDescriptor(std::exchange(descriptor_, -1));
        if (folder)
            throw EInOutError(AccessDenied, "File access denied");
        RaiseNotDiskFile();
    }
    left_ = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

DiskFile::~DiskFile() {
    if (descriptor_ >= 0)
        CloseDescriptor(descriptor_);
}

std::size_t DiskFile::Read(char* into, std::size_t room) {
    if (descriptor_ < 0 || left_ == 0)
        return 0;
    room = static_cast<std::size_t>(std::min<std::uint64_t>(room, left_));
    errno = 0;
    auto count = ReadDescriptor(descriptor_, into, room);
    if (count < 0)
        RaiseInOutError(errno != 0 ? errno : EIO, {});
    if (count == 0) {
        left_ = 0;  // it shrank meanwhile
        return 0;
    }
    left_ -= static_cast<std::uint64_t>(count);
    return static_cast<std::size_t>(count);
}

void DiskFile::Close() {
    if (descriptor_ < 0)
        return;
    errno = 0;
    if (CloseDescriptor(std::exchange(descriptor_, -1)) != 0)
        RaiseInOutError(errno != 0 ? errno : EIO, {});
}

}  // namespace kelvadin::rtl

#include "rtl/TextFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "rtl/Exceptions.h"

namespace kelvadin::rtl {

namespace {

// The codes and texts of the run-time library's input/output errors.
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadFault = 30;
constexpr int InvalidFileName = 123;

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
    struct stat info {};
    return stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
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
            throw EInOutError(InvalidFileName, "Invalid file name");
        default:
            throw EInOutError(errnoValue, "I/O error " + std::to_string(errnoValue));
    }
}

TextFile::TextFile(std::string_view fileName) {
    // The system sees the name up to its first NUL, as it always does.
    std::string name(fileName);
    errno = 0;
    file_ = std::fopen(name.c_str(), "rb");
    if (file_ == nullptr)
        RaiseInOutError(errno != 0 ? errno : ENOENT, name);
    // Our own blocks are large; a second buffer inside the stream would only copy.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_ = std::make_unique_for_overwrite<char[]>(BlockSize);
}

TextFile::~TextFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void TextFile::Close() {
    if (file_ == nullptr)
        return;
    std::FILE* file = file_;
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0)
        RaiseInOutError(errno != 0 ? errno : EIO, {});
}

std::string_view TextFile::NextBlock() {
    if (file_ == nullptr)
        return {};
    errno = 0;
    std::size_t count = std::fread(buffer_.get(), 1, BlockSize, file_);
    if (count == 0 && std::ferror(file_))
        RaiseInOutError(errno != 0 ? errno : EIO, {});
    return {buffer_.get(), count};
}

}  // namespace kelvadin::rtl

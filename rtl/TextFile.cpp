#include "rtl/TextFile.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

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

// A missing file and a missing folder give the same errno; the folder tells.
bool FolderIsMissing(std::string_view fileName) {
    try {
        std::filesystem::path folder = std::filesystem::path(std::string(fileName)).parent_path();
        std::error_code error;
        return !folder.empty() && !std::filesystem::is_directory(folder, error);
    } catch (...) {
        return false;
    }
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

#include "rtl/TextFile.h"

namespace kelvadin::rtl {

TextFile::TextFile(std::string_view fileName)
    : file_(fileName), buffer_(std::make_unique_for_overwrite<char[]>(BlockSize)) {}

TextFile::~TextFile() = default;

void TextFile::Close() {
    file_.Close();
}

// Nothing is read once the file is closed.
std::string_view TextFile::NextBlock() {
    return {buffer_.get(), file_.Read(buffer_.get(), BlockSize)};
}

}  // namespace kelvadin::rtl

#pragma once
// The Pascal sources of Debian's fpc-source package, for tests and
// benchmarks: real units of every shape. They are stored with line feeds
// only; the IDE saves units with carriage returns and line feeds, so the
// tests and benchmarks also scan them in that form.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kelvadin::index::testing {

inline const char* FpcSourceRoot() {
    return "/usr/share/fpcsrc";
}

// Every .pas, .pp and .inc file, sorted; empty when the package is missing.
inline std::vector<std::string> PascalFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_directory(FpcSourceRoot(), error))
        return files;
    for (fs::recursive_directory_iterator it(FpcSourceRoot(), error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::string extension = it->path().extension().string();
        if (extension == ".pas" || extension == ".pp" || extension == ".inc") {
            files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line feed not already behind a carriage return gets one.
inline std::string WithCrLf(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

}  // namespace kelvadin::index::testing

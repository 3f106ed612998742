#include "tools/common/ToolOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace kelvadin::tools {

void ReportWriteError(std::string_view tool, int error) {
    if (error != EPIPE)
        std::fprintf(stderr, "%s: cannot write the output: %s\n", std::string(tool).c_str(),
                     std::strerror(error));
}

int WriteOutput(std::string_view tool, std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    ReportWriteError(tool, errno != 0 ? errno : EIO);
    return ExitOutputFailed;
}

}  // namespace kelvadin::tools

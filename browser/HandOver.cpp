#include "browser/HandOver.h"

#include <algorithm>

#include "browser/Parameters.h"
#include "rtl/Utf8.h"

namespace kelvadin::browser {

std::string HandOverBlock(const std::vector<rtl::String255>& parameters,
                          std::string_view unitPath) {
    std::string block;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < parameters.size())
            block += parameters[i].view();
        block += '\0';
    }
    block += rtl::Utf8Prefix(unitPath.substr(0, unitPath.find('\0')), HandOverPathCharacters);
    block += '\0';
    return block;
}

std::string HandOverBytesOf(const platform::CopyData& data) {
    if (data.data == nullptr)
        return {};
    const std::size_t size = std::min<std::size_t>(data.size, HandOverBlockRoom);
    return std::string(static_cast<const char*>(data.data), size);
}

std::string_view UnitOfBlock(std::string_view bytes) {
    bytes = bytes.substr(0, HandOverBlockRoom);
    const std::size_t end = bytes.find('\0');
    return end == std::string_view::npos ? std::string_view() : bytes.substr(0, end);
}

HandOverParameters ReadHandOver(std::string_view bytes) {
    bytes = bytes.substr(0, HandOverBlockRoom);
    rtl::String255 fields[3];
    for (rtl::String255& field : fields) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos)
            throw EBadParameters(std::string(BadParametersMessage));
        field = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
    }
    HandOverParameters parameters;
    parameters.editorFileName = fields[0];
    parameters.currentToken = fields[1];
    parameters.cursorRow = RowParameter(fields[2]);
    const std::size_t end = bytes.find('\0');
    if (end != std::string_view::npos)
        parameters.unitPath = std::string(bytes.substr(0, end));
    return parameters;
}

std::string UnitPathOf(const HandOverParameters& parameters, platform::Desktop& desktop) {
    if (parameters.unitPath && rtl::String255(desktop.AnsiOfUtf8(*parameters.unitPath)).view() ==
                                   parameters.editorFileName.view())
        return *parameters.unitPath;
    return desktop.Utf8OfAnsi(parameters.editorFileName.view());
}

}  // namespace kelvadin::browser

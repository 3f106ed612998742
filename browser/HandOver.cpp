#include "browser/HandOver.h"

#include <string>

#include "browser/Parameters.h"
#include "index/TextHelpers.h"
#include "rtl/TStringList.h"

namespace kelvadin::browser {

rtl::String255 HandOverTextOf(const platform::CopyData& data) {
    if (data.data == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(data.data);
    std::size_t length = 0;
    while (length < data.size && length < rtl::String255::Capacity && bytes[length] != '\0')
        ++length;
    return std::string_view(bytes, length);
}

HandOverParameters ParseHandOver(std::string_view text) {
    const rtl::String255 copy(text);
    rtl::TStringList pieces;
    index::SplitText(copy, "/", pieces);
    if (pieces.Count() < 3)
        throw EBadParameters(std::string(BadParametersMessage));
    HandOverParameters parameters;
    parameters.editorFileName = pieces.Strings(0);
    parameters.currentToken = pieces.Strings(1);
    parameters.cursorRow = RowParameter(pieces.Strings(2));
    return parameters;
}

}  // namespace kelvadin::browser

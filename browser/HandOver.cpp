#include "browser/HandOver.h"

#include <string>

#include "browser/Parameters.h"
#include "index/TextHelpers.h"
#include "rtl/TStringList.h"

namespace kelvadin::browser {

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

// Arbitrary bytes through the text reader and the scan: nothing may crash,
// read outside a buffer or leak, and the scanner must agree with the plain
// reading of its rules, whichever way it finds the events of a block.
// Each input is scanned as it is and once more with every byte read as a
// token of Pascal, so that keywords, braces and line ends meet in every
// order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "index/RowText.h"
#include "index/UnitScanner.h"
#include "index/tests/PascalTokens.h"
#include "index/tests/ReferenceScanner.h"
#include "rtl/TStringList.h"
#include "rtl/TextReader.h"

using namespace kelvadin;

namespace {

using index::testing::pascalTokens;

std::string Tokens(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        std::size_t i = static_cast<unsigned char>(c);
        text += i < std::size(pascalTokens) ? pascalTokens[i] : std::string_view(&c, 1);
    }
    return text;
}

void Check(std::string_view text, uint16_t options, std::string_view filter,
           index::BlockEvents::Pass pass) {
    index::TListp list;
    rtl::TStringList objects;
    objects.Add("All");
    index::ScanText(text, list, objects, pass);

    index::testing::ReferenceScanner reference({"All"});
    rtl::TextBufferReader reader(text);
    std::string_view line;
    while (reader.ReadLine(line))
        reference.Line(line);
    if (index::testing::ToPlain(list) != reference.Result().entries)
        std::abort();
    for (int i = 0; i < objects.Count(); ++i) {
        if (objects.Get(i) != reference.Result().objects.at(static_cast<std::size_t>(i))) {
            std::abort();
        }
    }
    if (static_cast<std::size_t>(objects.Count()) != reference.Result().objects.size()) {
        std::abort();
    }

    list.Sort(index::CompareByStartLine);
    int rows = index::FillRows(list, options, filter, [](const rtl::String255&) {});
    if (rows > list.Count())
        std::abort();
    index::FreeEntries(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The show options and the filter come from the first bytes.
    uint16_t options = size >= 2 ? static_cast<uint16_t>(data[0] | (data[1] << 8)) : 0xFF;
    std::string_view filter = bytes.substr(0, size >= 3 ? data[2] % 4 : 0);
    // Each way of finding the events of a block, and line by line.
    static const std::vector<index::BlockEvents::Pass> ways = [] {
        std::vector<index::BlockEvents::Pass> passes = index::BlockEvents::Passes();
        passes.push_back(nullptr);
        return passes;
    }();
    const std::string tokens = Tokens(bytes);
    for (index::BlockEvents::Pass pass : ways) {
        Check(bytes, options, filter, pass);
        Check(tokens, options, filter, pass);
    }
    return 0;
}

// Arbitrary bytes through the text reader and the scan: nothing may crash,
// read outside a buffer or leak, and the scanner must agree with the plain
// reading of its rules.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "index/RowText.h"
#include "index/UnitScanner.h"
#include "index/tests/ReferenceScanner.h"
#include "rtl/TStringList.h"
#include "rtl/TextReader.h"

using namespace kelvadin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    index::TListp list;
    rtl::TStringList objects;
    objects.Add("All");
    index::ScanText(text, list, objects);

    index::testing::ReferenceScanner reference({"All"});
    rtl::TextBufferReader reader(text);
    std::string_view line;
    while (reader.ReadLine(line))
        reference.Line(line);
    if (index::testing::ToPlain(list) != reference.Result().entries)
        std::abort();
    if (objects.Count() != static_cast<int>(reference.Result().objects.size()))
        std::abort();

    // The rows too, with options and filter taken from the first bytes.
    uint16_t options = size >= 2 ? static_cast<uint16_t>(data[0] | (data[1] << 8)) : 0xFF;
    std::string_view filter = text.substr(0, size >= 3 ? data[2] % 4 : 0);
    list.Sort(index::CompareByStartLine);
    int rows = index::FillRows(list, options, filter, [](const rtl::String255&) {});
    if (rows > list.Count())
        std::abort();
    index::FreeEntries(list);
    return 0;
}

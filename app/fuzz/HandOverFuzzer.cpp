// A later copy's way to the running one, on arbitrary bytes: the command line
// split into parameters, the hand-over block made of them, the block as it
// arrives (exactly the bytes sent, no terminator), and its reading. Nothing
// may crash or read outside a buffer, and what arrives must be what was sent.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "browser/HandOver.h"
#include "browser/Parameters.h"
#include "rtl/Utf8.h"

using namespace kelvadin;

namespace {

void Expect(bool condition) {
    if (!condition)
        std::abort();
}

std::string Received(std::string_view sent) {
    const std::vector<char> block(sent.begin(), sent.end());  // a buffer of its own size
    return browser::HandOverBytesOf({.tag = browser::HandOverTag,
                                     .data = block.data(),
                                     .size = static_cast<std::uint32_t>(block.size())});
}

// Any block at all: at most the bound of it is kept, and reading it gives
// three fields of at most 255 characters or EBadParameters.
void ReadAnyBlock(std::string_view bytes) {
    const std::string kept = Received(bytes);
    Expect(kept.size() <= browser::HandOverBlockRoom);
    Expect(bytes.substr(0, kept.size()) == kept);
    try {
        const browser::HandOverParameters got = browser::ReadHandOver(kept);
        Expect(got.editorFileName.size() <= rtl::String255::Capacity);
        Expect(got.currentToken.size() <= rtl::String255::Capacity);
    } catch (const browser::EBadParameters&) {
        // Fewer than three fields end within the bound: the running copy says so.
        Expect(std::count(kept.begin(), kept.end(), '\0') < 3);
    }
}

// The first three parameters arrive whole, "/" and all; a missing one empty.
void ExpectRoundTrip(const std::vector<rtl::String255>& parameters,
                     const browser::HandOverParameters& got) {
    const auto parameter = [&](std::size_t i) {
        return i < parameters.size() ? parameters[i].view() : std::string_view();
    };
    Expect(got.editorFileName == parameter(0));
    Expect(got.currentToken == parameter(1));
    Expect(got.cursorRow == browser::RowParameter(parameter(2)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAnyBlock(bytes);

    // The bytes as a command line (which the system ends at its first NUL),
    // handed over and read again: a block of ours is always read whole.
    const std::string_view commandLine = bytes.substr(0, bytes.find('\0'));
    const std::vector<rtl::String255> parameters = browser::ParametersOf(commandLine);
    for (const rtl::String255& parameter : parameters)
        (void)browser::SearchTextOf(parameter);
    const std::vector<std::string> words = browser::CommandLineWords(commandLine);
    const std::string unitPath = words.size() > 1 ? words[1] : std::string();
    const std::string sent = browser::HandOverBlock(parameters, unitPath);
    Expect(sent.size() <= browser::HandOverBlockRoom);
    const std::string received = Received(sent);
    Expect(received == sent);
    const browser::HandOverParameters got = browser::ReadHandOver(received);
    ExpectRoundTrip(parameters, got);
    // The path travels whole up to one character more than a unit's path
    // may have, so that a longer one is told.
    Expect(got.unitPath.has_value() &&
           *got.unitPath == rtl::Utf8Prefix(unitPath, browser::HandOverPathCharacters));
    return 0;
}

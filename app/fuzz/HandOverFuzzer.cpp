// A later copy's way to the running one, on arbitrary bytes: the command line
// split into parameters, the hand-over text made of them, the block as it
// arrives (exactly the bytes sent, no terminator), and its reading and
// splitting. Nothing may crash or read outside a buffer, and what arrives
// must be what was sent.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/HandOverText.h"
#include "browser/HandOver.h"
#include "browser/Parameters.h"

using namespace kelvadin;

namespace {

void Expect(bool condition) {
    if (!condition)
        std::abort();
}

rtl::String255 Received(std::string_view sent) {
    const std::vector<char> block(sent.begin(), sent.end());  // a buffer of its own size
    return browser::HandOverTextOf({.tag = browser::HandOverTag,
                                    .data = block.data(),
                                    .size = static_cast<std::uint32_t>(block.size())});
}

// The first three parameters arrive whole when they fit and hold no "/".
void ExpectRoundTrip(const std::vector<rtl::String255>& parameters,
                     const browser::HandOverParameters& got) {
    rtl::String255 pieces[3];
    std::size_t length = 2;
    for (std::size_t i = 0; i < 3 && i < parameters.size(); ++i) {
        pieces[i] = parameters[i];
        length += pieces[i].size();
        if (pieces[i].view().find('/') != std::string_view::npos)
            return;
    }
    if (length > rtl::String255::Capacity)
        return;
    Expect(got.editorFileName == pieces[0].view());
    Expect(got.currentToken == pieces[1].view());
    Expect(got.cursorRow == browser::RowParameter(pieces[2]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Any block at all: at most 255 bytes of it, up to its first NUL.
    const rtl::String255 anyText = Received(bytes);
    Expect(anyText.size() <= rtl::String255::Capacity);
    Expect(bytes.substr(0, anyText.size()) == anyText.view());
    Expect(anyText.view().find('\0') == std::string_view::npos);

    // The bytes as a command line (which the system ends at its first NUL),
    // handed over and taken apart again.
    const std::string_view commandLine = bytes.substr(0, bytes.find('\0'));
    const std::vector<rtl::String255> parameters = browser::ParametersOf(commandLine);
    for (const rtl::String255& parameter : parameters) {
        (void)browser::RowParameter(parameter);
        (void)browser::SearchTextOf(parameter);
    }
    const rtl::String255 sent = app::HandOverText(parameters);
    const rtl::String255 received = Received(sent);
    Expect(received == sent.view());
    try {
        ExpectRoundTrip(parameters, browser::ParseHandOver(received));
    } catch (const browser::EBadParameters&) {
        // Only a text cut before its second "/" lacks three pieces.
        Expect(sent.size() == rtl::String255::Capacity);
    }
    return 0;
}

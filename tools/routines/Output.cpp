#include "tools/routines/Output.h"

#include <charconv>

namespace kelvadin::tools {

namespace {

bool Plain(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '\\';
}

void AppendEscape(std::string& out, char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default: {
            auto byte = static_cast<unsigned char>(c);
            const char escape[] = {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
            out.append(escape, sizeof escape);
        }
    }
}

}  // namespace

// Plain runs go out whole; only the bytes between them are escaped.
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Plain(text[i]))
            continue;
        out.append(text.data() + start, i - start);
        AppendEscape(out, text[i]);
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

void AppendEntryLine(std::string& out, const index::RoutineEntry& entry) {
    auto number = [&out](int value) {
        char digits[16];
        char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        *end++ = '\t';
        out.append(digits, end);
    };
    number(entry.StartLine);
    number(entry.EndLine);
    number(entry.BlockDepth);
    number(entry.IsOpen ? 1 : 0);
    number(entry.RoutineKind);
    for (std::string_view text :
         {entry.ObjectName.view(), entry.BlockType.view(), entry.BlockName.view()}) {
        AppendEscaped(out, text);
        out += '\t';
    }
    AppendEscaped(out, entry.HeaderText);
    out += '\n';
}

}  // namespace kelvadin::tools

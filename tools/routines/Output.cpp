#include "tools/routines/Output.h"

namespace kelvadin::tools {

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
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
            default:
                if (byte < 0x20 || byte >= 0x7F) {
                    out += "\\x";
                    out += hex[byte >> 4];
                    out += hex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
}

void AppendEntryLine(std::string& out, const index::RoutineEntry& entry) {
    auto number = [&out](int value) {
        out += std::to_string(value);
        out += '\t';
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

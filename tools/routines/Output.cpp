#include "tools/routines/Output.h"

#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first byte from i on that needs an escape, or the text's size.
std::size_t NextSpecial(std::string_view text, std::size_t i) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: below 0x20 or from 0x80 up (negative as signed
    // bytes), 0x7F, and the backslash.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; i + 16 <= text.size(); i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        __m128i special =
            _mm_or_si128(_mm_cmplt_epi8(v, space),
                         _mm_or_si128(_mm_cmpeq_epi8(v, del), _mm_cmpeq_epi8(v, backslash)));
        if (int bits = _mm_movemask_epi8(special)) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
        }
    }
#endif
    while (i < text.size() && Plain(text[i]))
        ++i;
    return i;
}

}  // namespace

// Plain runs go out whole; only the bytes between them are escaped.
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = NextSpecial(text, 0); i < text.size(); i = NextSpecial(text, start)) {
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
        out.append(digits, static_cast<std::size_t>(end - digits));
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

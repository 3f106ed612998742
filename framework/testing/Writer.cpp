/*
 * Turns a component tree into layout text by walking it depth first. WriteComponentText marks the
 * root as writing and hands it to WriteComponent, which appends one object block per component to
 * a single shared string and calls itself for the children. Each property's value is read once,
 * tested by IsWritten and formatted by ValueText, which leaves numbers to NumberText, strings to
 * QuoteString and bytes to Hex.
 */
#include "framework/testing/Writer.h"

#include <cstdio>
#include <vector>

#include "framework/Component.h"
#include "framework/Graphics.h"
#include "framework/Properties.h"

namespace kelvadin::framework {

namespace {

// 'It''s'#13#10'next': printable runs quoted, everything else as codes.
std::string QuoteString(const std::string& text) {
    if (text.empty())
        return "''";
    std::string out;
    bool quoted = false;
    for (char c : text) {
        // char may be signed; without the cast a byte such as 233 would turn negative and be
        // written as #-23.
        auto byte = static_cast<unsigned char>(c);
        bool printable = byte >= ' ' && byte < 127;
        // A quote is written only where printable and coded runs meet: a, line feed, b gives
        // 'a'#10'b'.
        if (printable != quoted) {
            out += '\'';
            quoted = printable;
        }
        if (!printable) {
            out += '#' + std::to_string(byte);
        } else {
            out += c == '\'' ? std::string("''") : std::string(1, c);
        }
    }
    if (quoted)
        out += '\'';
    return out;
}

std::string Hex(const std::vector<std::uint8_t>& bytes, const std::string& indent) {
    std::string out = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 32 bytes fill a line, and index 0 starts one too; with no bytes the result is {}.
        if (i % 32 == 0)
            out += "\n" + indent + "  ";
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        out += pair;
    }
    return out + "}";
}

std::string NumberText(const TPropertyInfo& property, std::int64_t value) {
    switch (property.type) {
        case TPropertyType::Boolean:
            return value != 0 ? "True" : "False";
        case TPropertyType::Enum:
            // A number without a name leaves the switch and is written in decimal.
            if (value >= 0 && static_cast<std::size_t>(value) < property.names.size())
                return property.names[static_cast<std::size_t>(value)];
            break;
        case TPropertyType::Color: {
            std::string name;
            if (ColorToIdent(static_cast<TColor>(value), name))
                return name;
            break;
        }
        case TPropertyType::Set: {
            std::string out = "[";
            for (std::size_t bit = 0; bit < property.names.size(); ++bit) {
                // Bit n stands for names[n]: 5 with the names A, B and C gives [A, C].
                if ((value >> bit & 1) == 0)
                    continue;
                out += (out.size() > 1 ? ", " : "") + property.names[bit];
            }
            return out + "]";
        }
        default:
            break;
    }
    return std::to_string(value);
}

std::string ValueText(const TPropertyInfo& property, const TValue& value,
                      const std::string& indent) {
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return NumberText(property, *number);
    // Only a String property's text is quoted; for another type the text goes out as it stands.
    if (const auto* text = std::get_if<std::string>(&value))
        return property.type == TPropertyType::String ? QuoteString(*text) : *text;
    if (const auto* lines = std::get_if<std::vector<std::string>>(&value)) {
        std::string out = "(";
        for (const std::string& line : *lines)
            out += "\n" + indent + "  " + QuoteString(line);
        return out + ")";
    }
    return Hex(std::get<std::vector<std::uint8_t>>(value), indent);
}

bool IsWritten(TComponent& component, const TPropertyInfo& property, const TValue& value) {
    if (property.stored && !property.stored(component))
        return false;
    // A property without a default value is written whatever it holds, unless stored has already
    // ruled it out.
    return !property.defaultValue || value != *property.defaultValue;
}

void WriteComponent(TComponent& component, TComponent& root, const std::string& indent,
                    std::string& out) {
    std::string name = component.Name().empty() ? "" : component.Name() + ": ";
    out += indent + "object " + name + component.ClassName() + "\n";
    if (const TClassInfo* info = component.ClassInfo()) {
        for (const TPropertyInfo& property : info->properties) {
            if (!property.get)
                continue;
            TValue value = property.get(component);
            if (IsWritten(component, property, value)) {
                out += indent + "  " + property.name + " = " +
                       ValueText(property, value, indent + "  ") + "\n";
            }
        }
    }
    // Children follow the properties of their parent, two spaces deeper, and root stays the same
    // at every level.
    std::vector<TComponent*> children;
    component.GetChildren(children, &root);
    for (TComponent* child : children)
        WriteComponent(*child, root, indent + "  ", out);
    out += indent + "end\n";
}

}  // namespace

std::string WriteComponentText(TComponent& root) {
    std::string out;
    root.SetState(csWriting, true);
    WriteComponent(root, root, "", out);
    root.SetState(csWriting, false);
    return out;
}

}  // namespace kelvadin::framework

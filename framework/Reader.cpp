/*
 * Turns layout text into components in one recursive pass. For each object the header is read, the
 * component is found or made, and its ReadState gets the reader; ReadData reads a body of
 * properties and nested objects. A property value is first parsed by its syntax alone into a
 * ParsedValue and then checked against the property's type. Events are bound at once, but
 * component references wait in fixups_ until the whole tree exists. loaded_ holds the components
 * in reading order, for the cleanup after a failure and for the final Loaded calls.
 */
#include "framework/Reader.h"

#include <utility>

#include "framework/Component.h"
#include "framework/Errors.h"
#include "framework/Graphics.h"
#include "rtl/TextCase.h"

namespace kelvadin::framework {

using Token = TLayoutParser::Token;

namespace {

const TClassInfo* InfoOf(const TComponent& component) {
    return component.ClassInfo();
}

int IndexOfName(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (rtl::SameText(names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void ReadComponentText(TComponent& root, std::string_view text) {
    TReader reader(text);
    reader.ReadRootComponent(root);
}

TReader::TReader(std::string_view text) : parser_(text) {}

// The first word is taken as the name until the missing colon shows it was the class: "object
// TPanel" gives the class TPanel and an empty name, "object Form1: TForm1" gives both.
void TReader::ReadHeader(std::string& name, std::string& className) {
    parser_.ExpectName("object");
    name = parser_.TakeName();
    if (!parser_.IsSymbol(':')) {  // a component without a name
        className = std::exchange(name, std::string());
        return;
    }
    parser_.Next();
    className = parser_.TakeName();
}

void TReader::ReadRootComponent(TComponent& root) {
    root_ = &root;
    std::string name, className;
    // Taken before the header is consumed, so that an error names the line where the object
    // starts.
    int line = parser_.Line();
    ReadHeader(name, className);
    // Checked before the try block and before the root is changed, so a layout for another class
    // leaves the root as it was.
    if (!rtl::SameText(className, root.ClassName()))
        throw EReadError("Line " + std::to_string(line) + ": " + "Class " + className +
                         " is not the class of the root " + root.ClassName());
    try {
        root.SetName(name);
        root.SetState(csLoading, true);
        // Added before its body is read, so that the catch block also reaches the root when
        // reading fails halfway.
        loaded_.push_back(&root);
        ReadComponentState(root);
        if (parser_.Kind() != Token::End)
            parser_.Error("Text after the end of the layout");
        // Has to wait until here, since a property may refer to a component that stands further
        // down in the text.
        ResolveFixups();
    } catch (...) {
        // The objects stay usable: they only lose their reading state.
        for (TComponent* component : loaded_) {
            // An exception skips the line in ReadComponentState that clears csReading, at each
            // level of nesting, so it is cleared here for all components begun so far.
            component->SetState(csReading, false);
            component->SetState(csLoading, false);
        }
        throw;
    }
    Finish();
}

void TReader::ReadComponentState(TComponent& component) {
    component.SetState(csReading, true);
    component.ReadState(*this);
    component.SetState(csReading, false);
}

void TReader::ReadData(TComponent& component) {
    while (parser_.Kind() == Token::Name && !parser_.IsName("object") && !parser_.IsName("end"))
        ReadProperty(component);
    while (parser_.IsName("object"))
        ReadChild(component);
    // Once a nested object has been read, a further property is an error: only another object or
    // "end" may follow.
    parser_.ExpectName("end");
}

void TReader::ReadChild(TComponent& parent) {
    int line = parser_.Line();
    std::string name, className;
    ReadHeader(name, className);
    // Looks in the root and not in the parent, so a name stands for one component in the whole
    // layout however deep it is nested. A nameless object is always made new.
    TComponent* child = name.empty() ? nullptr : root_->FindComponent(name);
    if (child != nullptr && !rtl::SameText(child->ClassName(), className))
        Fail(*child, "", "the layout names class " + className, line);
    if (child == nullptr) {
        const TClassInfo* info = FindClass(className);
        if (info == nullptr || !info->create)
            throw EReadError("Line " + std::to_string(line) + ": Class " + className +
                             " not found");
        // The root owns the new component whatever its depth; the nesting is expressed by
        // SetParentComponent below.
        child = info->create(root_);
        child->SetName(name);
    }
    // Set before the parent and the properties, so that the code those calls run can already see
    // that the component is loading.
    child->SetState(csLoading, true);
    loaded_.push_back(child);
    child->SetParentComponent(&parent);
    ReadComponentState(*child);
}

void TReader::ReadProperty(TComponent& component) {
    int line = parser_.Line();
    std::string name = parser_.TakeName();
    parser_.Expect('=');
    ParsedValue value = ReadValue();
    const TClassInfo* info = InfoOf(component);
    const TPropertyInfo* property = info != nullptr ? info->FindProperty(name) : nullptr;
    if (property == nullptr)
        Fail(component, name, "Property does not exist", line);
    // The value has been parsed in full by now, so a syntax error in it is reported before an
    // unknown property name.
    SetProperty(component, *property, std::move(value), line);
}

TReader::ParsedValue TReader::ReadValue() {
    // Keeps the kind of the first token, because a name and a quoted string both end up as
    // std::string: only the kind tells True from 'True'.
    ParsedValue parsed{parser_.Kind(), std::int64_t{0}};
    switch (parser_.Kind()) {
        case Token::Number:
            parsed.value = parser_.Number();
            parser_.Next();
            return parsed;
        case Token::Name:
            parsed.value = parser_.TakeName();
            return parsed;
        case Token::String: {
            std::string text = parser_.Text();
            parser_.Next();
            while (parser_.IsSymbol('+')) {  // a long string goes on on the next line
                parser_.Next();
                if (parser_.Kind() != Token::String)
                    parser_.Error("String expected");
                text += parser_.Text();
                parser_.Next();
            }
            parsed.value = text;
            return parsed;
        }
        default:
            break;
    }
    std::vector<std::string> items;
    if (parser_.IsSymbol('[')) {
        parser_.Next();
        // An empty set [] skips the loop. Elements need a comma between them, and a comma just
        // before the closing bracket is accepted.
        while (!parser_.IsSymbol(']')) {
            items.push_back(parser_.TakeName());
            if (!parser_.IsSymbol(']'))
                parser_.Expect(',');
        }
        parser_.Next();
        parsed.isSet = true;
    } else if (parser_.IsSymbol('(')) {
        parser_.Next();
        while (!parser_.IsSymbol(')')) {
            if (parser_.Kind() != Token::String)
                parser_.Error("String expected");
            // Reading each item through ReadValue lets a long line be joined with '+': ('a' 'b')
            // gives two lines, ('a' + 'b') gives the one line "ab". The check above ensures that
            // the result holds a string.
            ParsedValue line = ReadValue();
            items.push_back(std::get<std::string>(line.value));
        }
        parser_.Next();
        parsed.isList = true;
    } else if (parser_.IsSymbol('{')) {
        parsed.value = parser_.TakeBinary();
        parsed.kind = Token::Symbol;
        return parsed;
    } else {
        parser_.Error("Property value expected");
    }
    // Sets and string lists share this form, so isSet and isList must tell them apart for the type
    // check.
    parsed.value = items;
    return parsed;
}

// Turns a parsed value into the integer that numeric setters take. A value that does not suit the
// type leaves the switch and reaches the throw at the end; the message has no place in it, as
// SetProperty adds that.
std::int64_t TReader::NumberFor(const TPropertyInfo& property, const ParsedValue& v) const {
    const auto* number = std::get_if<std::int64_t>(&v.value);
    const auto* name = std::get_if<std::string>(&v.value);
    bool isName = v.kind == Token::Name && name != nullptr;
    switch (property.type) {
        case TPropertyType::Integer:
            if (v.kind == Token::Number && number != nullptr)
                return *number;
            break;
        case TPropertyType::Boolean:
            if (isName && (rtl::SameText(*name, "True") || rtl::SameText(*name, "False")))
                return rtl::SameText(*name, "True") ? 1 : 0;
            break;
        case TPropertyType::Enum:
            // -1 stands both for a value that is not a name and for a name not in the list.
            if (int index = isName ? IndexOfName(property.names, *name) : -1; index >= 0)
                return index;
            break;
        case TPropertyType::Color: {
            TColor color = 0;
            if (v.kind == Token::Number && number != nullptr)
                return *number;
            if (isName && IdentToColor(*name, color))
                return color;
            break;
        }
        case TPropertyType::Set:
            if (v.isSet) {
                std::int64_t bits = 0;
                for (const std::string& element : std::get<std::vector<std::string>>(v.value)) {
                    int index = IndexOfName(property.names, element);
                    if (index < 0)
                        throw EReadError("Invalid property value");
                    // With the names fsBold and fsItalic, [fsItalic, fsBold] gives 2 | 1 = 3.
                    // Repeating an element changes nothing, and an empty set gives 0. The 64-bit 1
                    // allows bit numbers above 31.
                    bits |= std::int64_t{1} << index;
                }
                return bits;
            }
            break;
        default:
            break;
    }
    throw EReadError("Invalid property value");
}

// Checks the form of the value before handing it over, so that the setter finds the alternative it
// expects. An EReadError or rtl::Exception from the conversion or the setter is thrown again
// through Fail, with the line and the property.
void TReader::SetProperty(TComponent& component, const TPropertyInfo& property, ParsedValue v,
                          int line) {
    try {
        switch (property.type) {
            case TPropertyType::String:
                if (v.kind != Token::String)
                    throw EReadError("Invalid property value");
                property.set(component, v.value);
                return;
            case TPropertyType::Strings:
                if (!v.isList)
                    throw EReadError("Invalid property value");
                property.set(component, v.value);
                return;
            case TPropertyType::Binary:
                if (!std::holds_alternative<std::vector<std::uint8_t>>(v.value))
                    throw EReadError("Invalid property value");
                property.set(component, v.value);
                return;
            case TPropertyType::Event:
                if (v.kind != Token::Name)
                    throw EReadError("Invalid property value");
                BindEvent(component, property, std::get<std::string>(v.value));
                return;
            case TPropertyType::Component:
                if (v.kind != Token::Name)
                    throw EReadError("Invalid property value");
                // The line is stored too, because the parser will be at the end of the text when
                // the reference is resolved.
                fixups_.push_back({&component, &property, std::get<std::string>(v.value), line});
                return;
            default:
                property.set(component, NumberFor(property, v));
        }
    } catch (const EReadError& error) {
        Fail(component, property.name, error.Message(), line);
    } catch (const rtl::Exception& error) {
        Fail(component, property.name, error.Message(), line);
    }
}

void TReader::BindEvent(TComponent& component, const TPropertyInfo& property,
                        const std::string& name) {
    const THandlerTable* table = root_->HandlerTable();
    const std::any* handler = table != nullptr ? table->Find(name) : nullptr;
    if (handler == nullptr)
        throw EReadError("Handler " + name + " not found");
    if (!property.bind || !property.bind(component, *handler))
        throw EReadError("Handler " + name + " does not fit the event");
    // Recorded only after bind has succeeded, so the name an event's getter returns belongs to a
    // handler that was really set.
    component.SetBoundHandlerName(property.name, name);
}

void TReader::ResolveFixups() {
    for (const Fixup& fixup : fixups_) {
        // The root is compared by its own name first, so a component can refer to the root itself;
        // other names are looked up in the root.
        TComponent* target =
            rtl::SameText(fixup.target, root_->Name()) ? root_ : root_->FindComponent(fixup.target);
        if (target == nullptr)
            Fail(*fixup.component, fixup.property->name, "Component " + fixup.target + " not found",
                 fixup.line);
        fixup.property->setComponent(*fixup.component, target);
    }
}

void TReader::Finish() {
    // A component enters loaded_ before its nested objects are read, so a parent's Loaded runs
    // before those of its children.
    for (TComponent* component : loaded_)
        component->Loaded();
}

void TReader::Fail(const TComponent& component, const std::string& property,
                   const std::string& message, int line) const {
    std::string where = component.Name();
    if (!property.empty())
        where += "." + property;
    throw EReadError("Line " + std::to_string(line) + ": Error reading " + where + ": " + message);
}

}  // namespace kelvadin::framework

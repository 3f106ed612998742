#pragma once
// Reads a stored layout into a component tree:
//
//   object Form1: TForm1
//     Left = 84
//     OnCreate = FormCreate
//     object ListBox3: TListBox
//       Items.Strings = ('one' 'two')
//     end
//   end
//
// The root exists already; a nested object is the root's member of that
// name when it has one, else made from the class registry, owned by the
// root. Each component is read with csReading set and csLoading until the
// whole layout is read; events are bound by name through the root's handler
// table, component references once everything is read, and at the end every
// component's Loaded runs, the root first.

#include <string>
#include <string_view>
#include <vector>

#include "framework/LayoutParser.h"
#include "framework/Properties.h"

namespace kelvadin::framework {

class TComponent;

class TReader {
  public:
    explicit TReader(std::string_view text);

    void ReadRootComponent(TComponent& root);
    // The properties of the component, then its nested objects, up to "end".
    void ReadData(TComponent& component);
    TComponent& Root() const { return *root_; }

  private:
    struct Fixup {
        TComponent* component;
        const TPropertyInfo* property;
        std::string target;
        int line;
    };
    struct ParsedValue {
        TLayoutParser::Token kind;
        TValue value;  // number, name or string, list of strings, bytes
        bool isSet = false;
        bool isList = false;
    };

    void ReadHeader(std::string& name, std::string& className);
    void ReadComponentState(TComponent& component);
    void ReadChild(TComponent& parent);
    void ReadProperty(TComponent& component);
    ParsedValue ReadValue();
    void SetProperty(TComponent& component, const TPropertyInfo& property, ParsedValue value,
                     int line);
    std::int64_t NumberFor(const TPropertyInfo& property, const ParsedValue& value) const;
    void BindEvent(TComponent& component, const TPropertyInfo& property, const std::string& name);
    void ResolveFixups();
    void Finish();
    [[noreturn]] void Fail(const TComponent& component, const std::string& property,
                           const std::string& message, int line) const;

    TLayoutParser parser_;
    TComponent* root_ = nullptr;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
};

// Reads a whole layout text into root; throws EReadError when it is bad.
void ReadComponentText(TComponent& root, std::string_view text);

}  // namespace kelvadin::framework

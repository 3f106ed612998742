#pragma once
// Writes a component tree as a stored layout (the form TReader reads): each
// component's stored properties that differ from their defaults, then the
// components nested in it that the root owns.

#include <string>

namespace kelvadin::framework {

class TComponent;

std::string WriteComponentText(TComponent& root);

}  // namespace kelvadin::framework

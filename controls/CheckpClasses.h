#pragma once
// Makes the unit's classes known to stored layouts: TCheckBox and
// TCheckGroup with their published properties, in the order a layout writes
// them. A program registers them once, before it reads a layout that names
// them; registering again replaces the entries with equal ones.

#include "framework/Properties.h"

namespace kelvadin::controls {

void RegisterCheckpClasses();

// The entries registered, for a look at what a layout stores.
framework::TClassInfo CheckBoxClassInfo();
framework::TClassInfo CheckGroupClassInfo();

}  // namespace kelvadin::controls

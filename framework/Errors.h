#pragma once
// The framework's own failures; each carries the message the user sees.

#include "rtl/Exceptions.h"

namespace kelvadin::framework {

// An operation the object cannot do in its present state.
class EInvalidOperation : public rtl::Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EInvalidOperation"; }
};

// The window system refused a window, a row or another resource.
class EOutOfResources : public rtl::Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EOutOfResources"; }
};

// A stored layout that cannot be read.
class EReadError : public rtl::Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EReadError"; }
};

}  // namespace kelvadin::framework

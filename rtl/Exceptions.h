#pragma once
// The run-time library's exceptions: each carries the message the user sees.

#include <exception>
#include <string>

namespace kelvadin::rtl {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    // The class name as the program shows it ("EConvertError").
    virtual const char* ClassName() const { return "Exception"; }

  private:
    std::string message_;
};

// An input/output failure; the message names it ("File not found").
class EInOutError : public Exception {
  public:
    EInOutError(int errorCode, std::string message)
        : Exception(std::move(message)), errorCode_(errorCode) {}
    int ErrorCode() const { return errorCode_; }
    const char* ClassName() const override { return "EInOutError"; }

  private:
    int errorCode_;
};

class EConvertError : public Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EConvertError"; }
};

// An index outside a list of references.
class EListError : public Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EListError"; }
};

// An index outside a string list.
class EStringListError : public Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EStringListError"; }
};

}  // namespace kelvadin::rtl

#include "browser/HandOverFailures.h"

#include <utility>

#include "framework/Application.h"
#include "rtl/Exceptions.h"

namespace kelvadin::browser {

namespace {

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

std::string OnOneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        if (c == '\r')
            continue;
        line += c == '\n' ? ' ' : c;
    }
    return line;
}

}  // namespace

std::string MergedFailureText(const std::vector<HandOverFailure>& failures) {
    std::string text = std::to_string(failures.size()) + " hand-overs could not be shown:\r\n";
    for (std::size_t i = 0; i < failures.size() && i < ListedFailures; ++i) {
        const HandOverFailure& failure = failures[i];
        const std::string message = OnOneLine(failure.message);
        text += "\r\n";
        if (!failure.unit.empty() && message.find(failure.unit) == std::string::npos)
            text += failure.unit + ": ";
        text += message;
    }
    if (failures.size() > ListedFailures)
        text += "\r\n\r\nand " + std::to_string(failures.size() - ListedFailures) + " more.";
    return text;
}

void HandOverFailures::Add(std::string_view unit, std::exception_ptr error) {
    units_.emplace_back(unit);
    errors_.push_back(std::move(error));
}

void HandOverFailures::Show(framework::TComponent* sender) {
    if (errors_.size() == 1) {
        try {
            std::rethrow_exception(errors_[0]);
        } catch (...) {
            framework::HandleException(sender);
        }
        return;
    }
    if (errors_.empty())
        return;
    std::vector<HandOverFailure> failures;
    for (std::size_t i = 0; i < errors_.size(); ++i)
        failures.push_back({units_[i], MessageOf(errors_[i])});
    try {
        throw rtl::Exception(MergedFailureText(failures));
    } catch (...) {
        framework::HandleException(sender);
    }
}

}  // namespace kelvadin::browser

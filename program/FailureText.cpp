/*
 * Turns the failure being handled into a class name and a message, and builds from them the texts
 * of the error box, of its clipboard copy and of the start-up failure box.
 */
#include "program/FailureText.h"

#include "base/Failures.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace {

// The class name as written in the source, not as the compiler mangles it.
std::string ClassNameOf(const std::exception& failure) {
    int status = 0;
    // The demangler returns a malloc'd buffer, which the unique_ptr frees with std::free; on a
    // nonzero status or a null result the raw typeid name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(failure).name();
}

} // namespace

FailureDescription DescribeCurrentFailure() {
    try {
        // Rethrows the failure being handled so the catch clauses below can sort it; with no
        // exception in flight, this throw calls std::terminate.
        throw;
    } catch (const Exception& failure) {
        return {failure.ClassName(), failure.Message()};
    } catch (const std::exception& failure) {
        return {ClassNameOf(failure), failure.what()};
    } catch (...) {
        return {"Exception", "Unknown failure"};
    }
}

std::string ErrorBoxText(const std::string& message) {
    return message + '.';
}

std::string ErrorBoxCopyText(const std::string& caption, const std::string& text,
                             const std::string& newline) {
    const std::string rule = "---------------------------" + newline;
    return rule + caption + newline + rule + text + newline + rule + "OK   " + newline + rule;
}

std::string StartupFailureText(const FailureDescription& failure,
                               const std::string& executableFileName, const std::string& where) {
    std::string text = "Exception ";
    text += failure.className;
    text += " in module ";
    text += executableFileName;
    text += " at ";
    text += where;
    text += ".\n";
    text += failure.message;
    text += '.';
    return text;
}

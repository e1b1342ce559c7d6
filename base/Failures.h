// The failures the program raises. Every one carries the message the error box shows.
#pragma once

#include <exception>
#include <string>

// Every failure derives from this, so one handler for Exception reaches them all; ClassName is the
// virtual each subclass overrides to report its own name.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // The pointer points into message_, so it stays valid only while this exception object lives.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    // The class name, as the start-up failure box names it.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// Inherits the message-taking constructor unchanged.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

class EMathError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EMathError"; }
};

// The three math failures take no argument and carry fixed messages; a handler for EMathError
// catches each of them.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    const char* ClassName() const noexcept override { return "EOverflow"; }
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

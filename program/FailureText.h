// What the boxes that show a failure say: the error box of a failed command, and the box of a
// failure while start-up creates the windows.
#pragma once

#include <string>

// A failure as the boxes name it: its class and its message. A failure of the program's own
// carries both; anything else thrown is described as well as it can be.
struct FailureDescription {
    std::string className;
    std::string message;
};

// Describes the failure being handled. Call it only inside a catch block.
FailureDescription DescribeCurrentFailure();

// The error box's text: the message and a period, added even when the message ends in one.
std::string ErrorBoxText(const std::string& message);

// What Ctrl+C in the error box copies, as the system's message box gives it: caption, text and
// button between rules, each line ended by `newline`.
std::string ErrorBoxCopyText(const std::string& caption, const std::string& text,
                             const std::string& newline);

inline constexpr char kStartupFailureCaption[] = "Application Error";

// "Exception <class> in module <file name> at <where>.\n<message>."
std::string StartupFailureText(const FailureDescription& failure,
                               const std::string& executableFileName, const std::string& where);

// What a failure is, as the boxes that show it name it: its class and its message. A failure of
// the program's own carries both; anything else thrown is described as well as it can be.
#pragma once

#include <string>

struct FailureDescription {
    std::string className;
    std::string message;
};

// Describes the failure being handled. Call it only inside a catch block.
FailureDescription DescribeCurrentFailure();

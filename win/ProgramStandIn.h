// Until the shared program layer lands: the steps of Disegna, the failure texts and the title,
// with the interface that layer will give.
#pragma once

#include "calc/CircuitState.h"

#include <string>

struct DisegnaResults {
    std::string amplitudeText, phaseText, announcement;
};
// Steps 1 to 9 of Disegna on `state`: constants, L, p, the solution and the two result texts.
DisegnaResults RunDisegna(CircuitState& state, const std::string& lText, const std::string& pText);

struct FailureDescription {
    std::string className;
    std::string message;
};
// The failure being handled; call inside a catch block.
FailureDescription DescribeCurrentFailure();
// The error box's text: the message and ".".
std::string ErrorBoxText(const std::string& message);
inline constexpr char kStartupFailureCaption[] = "Application Error";
std::string StartupFailureText(const FailureDescription& failure,
                               const std::string& executableFileName, const std::string& where);

std::string TitleFromExecutablePath(const std::string& path, char separator,
                                    std::string (*lowerCase)(const std::string&));

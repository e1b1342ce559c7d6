/*
 * Builds the start-up failure box from the exception being handled, so it must be called inside a
 * catch block, as RunStartupStep does.
 */
#include "win/StartupFailure.h"

#include "program/FailureText.h"
#include "win/WideText.h"

#include <windows.h>

void ShowStartupFailure(const char* where) {
    const FailureDescription failure = DescribeCurrentFailure();
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring fileName = path;
    fileName = fileName.substr(fileName.find_last_of(L"\\/") + 1);
    MessageBoxW(nullptr, Wide(StartupFailureText(failure, Utf8(fileName), where)).c_str(),
                Wide(kStartupFailureCaption).c_str(), MB_ICONERROR | MB_OK | MB_TASKMODAL);
}

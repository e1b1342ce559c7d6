/*
 * Sets accessible names and descriptions on windows through one process-wide IAccPropServices
 * object, which StartAccessibility creates after initializing COM on the calling thread and
 * StopAccessibility releases. When that object could not be created, every setter does nothing and
 * the windows keep their default accessible properties.
 */
#include "win/Accessibility.h"

#include <initguid.h>

#include <objbase.h>
#include <oleacc.h>

namespace {

IAccPropServices* services = nullptr;

void SetProperty(HWND window, const MSAAPROPID& property, const std::wstring& value) {
    if (!services || !window)
        return;
    // An empty value clears the property instead of storing an empty string, so the window's own
    // value applies again.
    if (value.empty())
        services->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &property, 1);
    else
        services->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, property, value.c_str());
}

} // namespace

void StartAccessibility() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        services = nullptr;
}

void StopAccessibility() {
    if (services)
        services->Release();
    services = nullptr;
    CoUninitialize();
}

void SetAccessibleName(HWND window, const std::wstring& name) {
    SetProperty(window, PROPID_ACC_NAME, name);
}

void SetAccessibleDescription(HWND window, const std::wstring& description) {
    SetProperty(window, PROPID_ACC_DESCRIPTION, description);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

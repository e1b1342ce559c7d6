/*
 * Sets accessible names and descriptions through one process-wide IAccPropServices object created
 * by StartAccessibility, and announces text to screen readers through UI Automation notifications.
 * Every setter does nothing when that object could not be created, and Announce does nothing where
 * the notification functions are not found.
 */
#include "win/controls/Accessibility.h"

#include <initguid.h>

#include <objbase.h>
#include <oleacc.h>
#include <oleauto.h>

namespace {

IAccPropServices* services = nullptr;

void SetProperty(HWND window, const MSAAPROPID& property, const std::wstring& value) {
    if (!services || !window)
        return;
    // Empty clears the property, so the window's own value applies again.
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
    // The change is announced whether or not the property could be set.
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void Announce(HWND window, const std::wstring& text) {
    // Looked up, not imported: older systems lack them. The provider is used only as an IUnknown.
    using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    constexpr int kActionCompleted = 2; // NotificationKind_ActionCompleted
    constexpr int kMostRecent = 3;      // NotificationProcessing_MostRecent
    // The statics make the library load and the two lookups happen once per process; the library
    // then stays loaded.
    static const HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
    if (!automation)
        return;
    static const auto hostProvider = reinterpret_cast<HostProviderFromHwnd>(
        reinterpret_cast<void*>(GetProcAddress(automation, "UiaHostProviderFromHwnd")));
    static const auto raise = reinterpret_cast<RaiseNotificationEvent>(
        reinterpret_cast<void*>(GetProcAddress(automation, "UiaRaiseNotificationEvent")));
    IUnknown* provider = nullptr;
    if (!hostProvider || !raise || FAILED(hostProvider(window, &provider)) || !provider)
        return;
    BSTR news = SysAllocString(text.c_str());
    // With most-recent processing, a newer notification under the same activity id can replace a
    // pending older one, so results given in quick succession are not all read out.
    BSTR activity = SysAllocString(L"Risultati");
    raise(provider, kActionCompleted, kMostRecent, news, activity);
    SysFreeString(activity);
    SysFreeString(news);
    provider->Release();
}

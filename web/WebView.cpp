#include "web/WebView.h"

#include "program/FailureText.h"
#include "web/Page.h"

#include <cstdlib>
#include <memory>

namespace {

// A text the page allocated, taken over.
std::string Take(char* text) {
    const std::unique_ptr<char, void (*)(void*)> owned(text, std::free);
    return owned ? std::string(owned.get()) : std::string();
}

int Number(ProgramWindow window) {
    return static_cast<int>(window);
}

} // namespace

std::string PageFileName() {
    return Take(page_file_name());
}

std::string PageLowerCase(const std::string& text) {
    return Take(page_lower_case(text.c_str()));
}

std::string WebView::InputText(InputBox box) {
    return Take(page_input_text(static_cast<int>(box)));
}

void WebView::SetResultVisible(ResultBox box, bool visible) {
    page_set_result_visible(static_cast<int>(box), visible);
}

void WebView::SetResultText(ResultBox box, const std::string& text) {
    page_set_result_text(static_cast<int>(box), text.c_str());
}

void WebView::Announce(const std::string& text) {
    page_announce(text.c_str());
}

ClientSize WebView::MainClientSize() {
    return {page_main_client_width(), page_main_client_height()};
}

PlotArea WebView::GraphPlotArea() {
    return {page_plot_width(), page_plot_height(), page_plot_scale()};
}

void WebView::RepaintPlot() {
    // A canvas takes its pixels as the bytes R, G, B, A; the surface's 0xAARRGGBB lie in memory
    // as B, G, R, A. Swapped here, where it is one pass over the words, not four byte moves each
    // in the page's script.
    const std::size_t count = static_cast<std::size_t>(surface_.Width()) * surface_.Height();
    canvasPixels_.resize(count);
    const Color* bits = surface_.Bits();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = bits[i];
        canvasPixels_[i] = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
    }
    page_show_plot(canvasPixels_.data(), surface_.Width(), surface_.Height());
}

void WebView::DescribePlot(const std::string& text) {
    page_describe_plot(text.c_str());
}

bool WebView::IsVisible(ProgramWindow window) {
    return page_is_visible(Number(window)) != 0;
}

bool WebView::IsEnabled(ProgramWindow window) {
    return page_is_enabled(Number(window)) != 0;
}

void WebView::DisableWindows(const std::vector<ProgramWindow>& windows) {
    for (const ProgramWindow window : windows)
        page_keep_focus(Number(window));
    for (const ProgramWindow window : windows)
        page_set_enabled(Number(window), false);
}

void WebView::EnableWindows(const std::vector<ProgramWindow>& windows) {
    for (const ProgramWindow window : windows)
        page_set_enabled(Number(window), true);
}

void WebView::GiveFocusBack() {
    page_give_focus_back();
}

void WebView::Hide(ProgramWindow window) {
    page_hide(Number(window));
}

void WebView::ShowWithoutActivating(ProgramWindow window) {
    page_show(Number(window));
}

void WebView::BringToFront(ProgramWindow window) {
    page_bring_to_front(Number(window));
}

void WebView::Activate(ProgramWindow window) {
    page_activate(Number(window));
}

std::optional<ProgramWindow> WebView::DesktopActiveWindow() {
    const int window = page_active_window();
    if (window < 0)
        return std::nullopt;
    return static_cast<ProgramWindow>(window);
}

void WebView::ReleaseMouseCapture() {
    page_release_pointer_capture();
}

void WebView::ShowErrorBox(std::optional<ProgramWindow> active, const std::string& caption,
                           const std::string& text) {
    // The page's clipboard takes lines ended as the system's own texts are.
    page_show_error_box(active ? Number(*active) : -1, caption.c_str(), text.c_str(),
                        ErrorBoxCopyText(caption, text, "\n").c_str());
}

void WebView::ShowStartupFailureBox(const std::string& caption, const std::string& text) {
    page_show_startup_failure_box(caption.c_str(), text.c_str());
}

std::string WebView::ExecutableFileName() {
    return PageFileName();
}

void WebView::RequestQuit() {
    page_end_program();
}

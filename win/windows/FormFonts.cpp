// The controls' fonts, made for the density of the window's monitor, and made again when the
// window moves to a monitor of another.
#include "win/windows/Form.h"

#include "win/desktop/WideText.h"

#include <string>
#include <string_view>

namespace {

// The face a designed one is drawn in at `dpi`. "MS Sans Serif" is a bitmap face drawn at its
// designed sizes only; on a scaled screen its outline successor keeps the same look at every
// height.
std::wstring TypefaceAt(const char* designed, int dpi) {
    if (dpi != 96 && std::string_view(designed) == "MS Sans Serif")
        return L"Microsoft Sans Serif";
    return Wide(designed);
}

} // namespace

void TForm::CreateFonts() {
    DeleteFonts();
    for (Item& item : items) {
        const design::Font& font = item.design->font;
        item.font = CreateFontW(
            -Scaled(font.characterHeight), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic,
            FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
            DEFAULT_PITCH | FF_SWISS, TypefaceAt(font.face, dpi).c_str());
        SendMessageW(item.handle, WM_SETFONT, reinterpret_cast<WPARAM>(item.font), FALSE);
    }
}

void TForm::DeleteFonts() {
    for (Item& item : items) {
        if (item.font)
            DeleteObject(item.font);
        item.font = nullptr;
    }
}

// The window has moved to a monitor of another density: it takes the size the system suggests,
// and its controls their fonts, places and sizes for the new scale.
void TForm::OnDpiChanged(int newDpi, const RECT& suggested) {
    dpi = newDpi;
    SetWindowPos(handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    CreateFonts();
    PlaceControls();
    UpdateScrollBars();
}

// The focus chain: Tab and Shift+Tab, and a button's arrow keys, move the focus through the
// controls in the designed tab order, past hidden and disabled ones.
#include "win/windows/Form.h"

#include <algorithm>
#include <vector>

// The chain is built again on each call, and a negative tabOrder leaves a control out of it.
// std::sort is not stable, so the order of controls with equal tabOrder is unspecified.
void TForm::MoveFocus(int direction) {
    std::vector<const Item*> chain;
    for (const Item& item : items) {
        if (item.design->tabOrder >= 0)
            chain.push_back(&item);
    }
    std::sort(chain.begin(), chain.end(), [](const Item* a, const Item* b) {
        return a->design->tabOrder < b->design->tabOrder;
    });
    const int count = int(chain.size());
    if (count == 0)
        return;
    HWND focus = GetFocus();
    // When the focus is outside the chain, the search starts just before the first control (going
    // forward) or just after the last (going back), so the first step lands on index 0 or index
    // count-1.
    int at = direction > 0 ? -1 : count;
    for (int i = 0; i < count; ++i) {
        if (chain[i]->handle == focus)
            at = i;
    }
    // At most count steps are taken, so every control is tried once. If none is both visible and
    // enabled, the focus stays where it was.
    for (int step = 1; step <= count; ++step) {
        // This wraps both ways. For example, with count 4, at 0, direction -1 and step 1, the
        // result is (-1 % 4 + 4) % 4 = 3.
        const int next = ((at + direction * step) % count + count) % count;
        HWND candidate = chain[next]->handle;
        if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
            SetFocus(candidate);
            return;
        }
    }
}

bool TForm::TakeKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
        return false;
    // Ctrl+Tab and Alt+Tab are left for others to handle. A negative GetKeyState means the key is
    // down.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    MoveFocus(GetKeyState(VK_SHIFT) < 0 ? -1 : +1);
    return true;
}

void TForm::GiveFocusBack(HWND control) {
    // The flag is true only while SetFocus runs, so code that runs during this focus change sees
    // it set.
    enteringWithoutSelection = true;
    SetFocus(control);
    enteringWithoutSelection = false;
}

#include "numtext/NumText.h"

#include <emscripten.h>

char DecimalMark = '.';

namespace {

// The decimal separator of the first language the browser's user prefers, as Intl formats a
// number there; the script's own default where no browser says (Node).
// clang-format off
EM_JS(int, PreferredDecimalSeparator, (), {
    const languages = typeof navigator != 'undefined' && navigator.languages ?
        navigator.languages : [];
    const parts = new Intl.NumberFormat(languages.length ? languages : undefined)
        .formatToParts(1.5);
    for (const part of parts) {
        if (part.type == 'decimal')
            return part.value.length == 1 ? part.value.charCodeAt(0) : 0;
    }
    return 0;
});
// clang-format on

} // namespace

void LoadDecimalMark() {
    // Only an ASCII character can stand as the one byte the UTF-8 texts compare it with.
    const int separator = PreferredDecimalSeparator();
    DecimalMark = separator > 0 && separator < 0x80 ? static_cast<char>(separator) : '.';
}

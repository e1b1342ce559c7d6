#include "numtext/NumText.h"

#include <windows.h>

char DecimalMark = '.';

void LoadDecimalMark() {
    // The system default locale's decimal symbol, with room for one character and the
    // terminator: a longer symbol does not fit and leaves '.'. Only an ASCII character can stand
    // as the one byte the UTF-8 texts compare it with.
    wchar_t symbol[2] = {};
    char mark = '.';
    if (GetLocaleInfoW(GetSystemDefaultLCID(), LOCALE_SDECIMAL, symbol, 2) == 2 && symbol[0] > 0 &&
        symbol[0] < 0x80)
        mark = static_cast<char>(symbol[0]);
    DecimalMark = mark;
}

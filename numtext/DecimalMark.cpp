#include "numtext/NumText.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

char DecimalMark = '.';

void LoadDecimalMark() {
    // newlocale(LC_NUMERIC_MASK, "", 0) resolves the numeric locale from LC_ALL, LC_NUMERIC and
    // LANG as setlocale would, without touching the process's global locale; nl_langinfo_l
    // (RADIXCHAR) then gives its decimal point.
    char mark = '.';
    if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t(0))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
        // A mark of several bytes (a non-ASCII character in UTF-8) does not fit in one character.
        if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0')
            mark = radix[0];
        freelocale(numeric);
    }
    DecimalMark = mark;
}

// A fault planted in the start-up of the program's test builds, which the start-up failure box must
// report: a floating-point fault while the main window is created. Each front end's main() calls
// it; only a build that defines RISONANZA_FAIL_MAIN_WINDOW_CREATION for its main() reaches it, so
// the shipped program has no way to.
#pragma once

#ifdef RISONANZA_FAIL_MAIN_WINDOW_CREATION
#include "base/CheckedMath.h"
#endif

inline void FailInTestBuild() {
#ifdef RISONANZA_FAIL_MAIN_WINDOW_CREATION
    volatile Real zero = 0;
    checked::Div(1, zero);
#endif
}

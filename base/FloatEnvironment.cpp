/*
 * Clears pending x87 flags, then loads the working x87 control word, and also MXCSR where an SSE
 * unit exists.
 */
#include "base/FloatEnvironment.h"

static_assert(kX87ControlWord == 0x037F && kSseControl == 0x1F80);

void InitFloatingPointEnvironment() {
    ClearX87Flags();
    LoadX87ControlWord(kX87ControlWord);
#ifdef RISONANZA_HAS_SSE
    LoadSseControl(kSseControl);
#endif
}

// The typeface the windows were designed with is not on Linux. Liberation Sans, one pixel taller
// than the designed character height (which leaves out the internal leading), comes closest to
// the designed widths of the captions: within 1.5 % on average, 5.2 % at worst.
#pragma once

#include <QFont>

QFont DesignFont(int characterHeight, bool bold = true, bool italic = false);

/* Resource ids shared by the program and its resource script. */
#pragma once

#define kHorizontalSplitCursor 101
#define kDragCursor 102

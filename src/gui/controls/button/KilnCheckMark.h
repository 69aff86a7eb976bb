#pragma once

#include "platform/skia/path/SkPath.h"

/** The tick of a checked check box, as a closed seven-vertex polygon fitted
    into the box of side `side` whose top is `top`: first into
    (0, 0, 1.5, 0.75) keeping its proportions, then stretched into
    (4.5, top + 5, max (side - 8, 0), max (side - 10, 0)), both centred.
    A box too small for the tick gives an empty path. Any thread. */
SkPath checkMarkPath (float top, float side);

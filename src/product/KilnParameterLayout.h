#pragma once

#include "product/KilnParameterTable.h"

/** Fills the members that place and draw each parameter's control: control
    class, draw style, pane, focus order, drag axis, text style and alignment,
    handle length, corner radius, bounds, active area, hover frame, value
    rectangles, slider marks and colours. Used while the table is built. */
void applyParameterLayout (KilnParameterTable::Records& records);

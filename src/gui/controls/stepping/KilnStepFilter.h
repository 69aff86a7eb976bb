#pragma once

#include "product/KilnParameterInfo.h"
#include "product/KilnParameterRange.h"

#include <cstdint>

/** Whether a coarse step from one value to another is allowed: controls of
    ratio parameters (KilnDisplayKind::ratio) drawn as toggles (class selector 8)
    keep coarse steps within groups of values. Parameter 9 steps from below 6
    only to values below 6 with the same remainder modulo 3; parameter 22
    steps from 1 to 4 only within 1 to 4 with the same remainder modulo 3;
    parameter 16 steps from 0 or 1 only to the same value. Every other step
    is allowed, which in this product is every step (no parameter has kind
    10). `from` and `to` count by their whole parts. Pure function: any
    thread.
*/
bool isStepAllowedFor (uint32_t index, const KilnParameterInfo& descriptor, KilnGranularity mode, float from,
                       float to);

#pragma once

#include "core/undo/KilnUndoableAction.h"

#include <cstdint>
#include <memory>
#include <vector>

/** One undo step: actions undone and redone together.

    `actions` are in the order they were recorded; `creationTimeMs` is the
    wall-clock time (milliseconds since the Unix epoch) at which the step was
    opened, and does not change when later actions join the step.

    @see KilnUndoManager
*/
struct KilnActionSet
{
    std::vector<std::shared_ptr<KilnUndoableAction>> actions;
    int64_t creationTimeMs = 0;
};

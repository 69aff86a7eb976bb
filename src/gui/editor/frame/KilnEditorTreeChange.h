#pragma once

#include "gui/foundation/components/KilnDrawNode.h"

#include <vector>

/** Whether two collections of draw nodes describe the same frame: the same
    scaffolds in the same order, with equal alpha, visibility, focus
    relation, bounds, position and clip, down to every child. What a
    scaffold will paint is not compared: its dirty mark says that. */
bool kilnSameDrawTree (const std::vector<KilnDrawNode>& a, const std::vector<KilnDrawNode>& b) noexcept;

/** Whether any scaffold of the collection, children included, is marked for
    repainting. */
bool kilnAnyScaffoldDirty (const std::vector<KilnDrawNode>& nodes) noexcept;

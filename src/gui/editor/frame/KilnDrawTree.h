#pragma once

#include "gui/foundation/components/KilnDrawNode.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"

#include <vector>

/** One frame's components as the editor's timer collected them, handed to
    the render pass through the editor's mailbox: the top-level draw nodes,
    the focused control's ring slot (empty when none) and the sketch's pane
    offset. A default tree (`collected` false) was never published by a tick. */
struct KilnDrawTree
{
    float paneOffset = 0.0f;
    std::vector<KilnDrawNode> nodes;
    KilnFocusRingParent::RingSlot focusRing;
    bool collected = false;
};

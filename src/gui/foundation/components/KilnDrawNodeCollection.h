#pragma once

#include "gui/foundation/components/KilnDrawNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/** Message thread: appends to `nodes` the draw nodes of the Skia components
    below `component`, visible through `clip` (in the component's own
    coordinates; its whole area when absent).

    Children are taken in child order; one that is hidden, or that the clip
    does not reach, is skipped with everything below it. A Skia child adds its
    node (holding its own children's nodes); any other child is looked
    through, so the Skia components below it join this level as siblings.

    @code
    std::vector<KilnDrawNode> topLevel;
    collectSkiaDrawNodes (topLevel, editor);   // once per editor tick
    @endcode
*/
void collectSkiaDrawNodes (std::vector<KilnDrawNode>& nodes, const juce::Component& component,
                           std::optional<KilnRectF> clip = std::nullopt);

/** Message thread: makes `nodes` what collectSkiaDrawNodes() collects into an
    empty vector, reusing the nodes it holds (and their children's vectors)
    in order, so that a tree of the same shape as the one before is taken
    without asking for memory.

    @code
    recollectSkiaDrawNodes (tickNodes, editor);   // each tick, into the same vector
    @endcode
*/
void recollectSkiaDrawNodes (std::vector<KilnDrawNode>& nodes, const juce::Component& component,
                             std::optional<KilnRectF> clip = std::nullopt);

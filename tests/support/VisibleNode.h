#pragma once

// A draw node for tests and benchmarks that build trees by hand.
//
//   auto node = swivel_test::visibleNode (scaffold, { 2, 2, 10, 10 }, 0.5f, { childNode });

#include "gui/foundation/components/KilnDrawNode.h"

#include <memory>
#include <vector>

namespace swivel_test
{
/** The node of `scaffold` at `bounds`, wholly visible; its editor position is
    the bounds' top left plus `origin` (the parent's editor position). */
inline KilnDrawNode visibleNode (std::shared_ptr<KilnScaffold> scaffold, KilnRect bounds, float alpha = 1.0f,
                                 std::vector<KilnDrawNode> children = {}, KilnPointF origin = {})
{
    KilnDrawNode node;
    node.scaffold = std::move (scaffold);
    node.alpha = alpha;
    node.visible = true;
    node.bounds = bounds;
    node.editorPosition = { origin.x + float (bounds.x), origin.y + float (bounds.y) };
    node.clip = { 0, 0, float (bounds.width), float (bounds.height) };
    node.children = std::move (children);
    return node;
}
} // namespace swivel_test

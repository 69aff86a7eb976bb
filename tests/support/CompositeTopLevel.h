#pragma once

// The scaffold steps of one render pass over the top-level draw nodes, in the
// editor's order: every node's drawing applied, then every GPU tree updated,
// then every tree composited into the current render target. The caller sets
// up the target and blending. Include KilnScaffold.h before using it.

namespace swivel_test
{
template <typename Nodes, typename Renderer>
void compositeTopLevel (const Nodes& topLevel, Renderer* renderer)
{
    for (const auto& node : topLevel)
        node.scaffold->applyDrawNode (node);
    for (const auto& node : topLevel)
        node.scaffold->updateGPUTree (renderer);
    for (const auto& node : topLevel)
        node.scaffold->compositeGPUTree (renderer);
}
} // namespace swivel_test

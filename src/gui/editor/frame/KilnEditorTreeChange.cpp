/*
 * Decides whether a new frame's draw tree differs from an earlier one, and whether a scaffold in
 * it wants repainting, by walking depth first and stopping at the first answer.
 */
#include "gui/editor/frame/KilnEditorTreeChange.h"

#include "gui/foundation/components/KilnScaffold.h"

namespace
{
bool sameDrawNode (const KilnDrawNode& a, const KilnDrawNode& b) noexcept
{
    // The recursion into children comes last, so a cheap field that differs spares the walk.
    return a.scaffold == b.scaffold && a.alpha == b.alpha && a.visible == b.visible
           && a.focusRelation == b.focusRelation && a.bounds == b.bounds && a.editorPosition == b.editorPosition
           && a.clip == b.clip && kilnSameDrawTree (a.children, b.children);
}
} // namespace

bool kilnSameDrawTree (const std::vector<KilnDrawNode>& a, const std::vector<KilnDrawNode>& b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (! sameDrawNode (a[i], b[i]))
            return false;
    return true;
}

bool kilnAnyScaffoldDirty (const std::vector<KilnDrawNode>& nodes) noexcept
{
    // The mark is read, not cleared.
    for (const auto& node : nodes)
        if ((node.scaffold != nullptr && node.scaffold->dirty.load()) || kilnAnyScaffoldDirty (node.children))
            return true;
    return false;
}

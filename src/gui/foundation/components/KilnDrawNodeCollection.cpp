/*
 * Turns a tree of components into a tree of draw nodes. The walk and the node building call each
 * other: the walk writes a node for a visible Skia child, and writing that node walks below the
 * child to fill its children. The clip shrinks on the way down and is converted to each child's
 * coordinates. The two entry points differ in where they start writing, after the existing nodes
 * or over them.
 */
#include "gui/foundation/components/KilnDrawNodeCollection.h"

#include "gui/foundation/components/KilnSkiaComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstddef>

namespace
{
juce::Rectangle<float> toJuce (KilnRectF r)
{
    return { r.x, r.y, r.width, r.height };
}

/** The part of `clipInChild` that lies on the child's own area. */
KilnRectF intersectWithChild (juce::Rectangle<float> clipInChild, const juce::Component& child)
{
    const float x = std::max (clipInChild.getX(), 0.0f);
    const float y = std::max (clipInChild.getY(), 0.0f);
    // A child outside the clip gives a negative size, which the caller takes as nothing visible: a
    // child 50 wide under a clip from x 60 to 100 gives 50 - 60 = -10.
    return { x, y, std::min (static_cast<float> (child.getWidth()), clipInChild.getRight()) - x,
             std::min (static_cast<float> (child.getHeight()), clipInChild.getBottom()) - y };
}

int focusRelationOf (const juce::Component& component)
{
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == &component)
        return 1;
    if (focused != nullptr && component.isParentOf (focused))
        return 2;
    return 0;
}

/** The component's top left in the coordinates of its editor (its top-level
    component when it has none), every transform on the way applied. */
KilnPointF editorPositionOf (const juce::Component& component)
{
    const juce::Component* editor = component.findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (editor == nullptr)
        editor = component.getTopLevelComponent();
    if (editor == &component)
        return {};
    const auto point = editor->getLocalPoint (&component, juce::Point<float> {});
    return { point.x, point.y };
}
} // namespace

KilnDrawNode::KilnDrawNode (const KilnSkiaComponent& component, KilnRectF visibleArea)
{
    retake (component, visibleArea);
}

void KilnDrawNode::retake (const KilnSkiaComponent& component, KilnRectF visibleArea)
{
    scaffold = component.getScaffold();
    alpha = component.getAlpha();
    visible = component.isVisible();
    focusRelation = focusRelationOf (component);
    bounds = { component.getX(), component.getY(), component.getWidth(), component.getHeight() };
    editorPosition = editorPositionOf (component);
    clip = visibleArea;
    recollectSkiaDrawNodes (children, component, visibleArea);
}

namespace
{
/** Writes the nodes below `component` into `nodes` from position `used` on,
    over the nodes already there and then appended; returns the position
    after the last one written. */
size_t collectFrom (std::vector<KilnDrawNode>& nodes, size_t used, const juce::Component& component,
                    std::optional<KilnRectF> clip)
{
    const auto area = clip.has_value() ? toJuce (*clip) : component.getLocalBounds().toFloat();

    for (const auto* child : component.getChildren())
    {
        if (! child->isVisible())
            continue;

        const auto visibleArea = intersectWithChild (child->getLocalArea (&component, area), *child);
        if (visibleArea.width <= 0.0f || visibleArea.height <= 0.0f)
            continue;

        if (const auto* skia = dynamic_cast<const KilnSkiaComponent*> (child))
        {
            // Overwriting a node keeps the memory of its children's vector, which a newly built
            // node would have to request again.
            if (used < nodes.size())
                nodes[used].retake (*skia, visibleArea);
            else
                nodes.emplace_back (*skia, visibleArea);
            ++used;
        }
        else
        {
            // No node is written for a plain component, so the position is carried through it:
            // with one Skia sibling before it and two Skia components inside, the next sibling
            // lands at index 3.
            used = collectFrom (nodes, used, *child, visibleArea);
        }
    }
    return used;
}
} // namespace

void collectSkiaDrawNodes (std::vector<KilnDrawNode>& nodes, const juce::Component& component,
                           std::optional<KilnRectF> clip)
{
    collectFrom (nodes, nodes.size(), component, clip);
}

void recollectSkiaDrawNodes (std::vector<KilnDrawNode>& nodes, const juce::Component& component,
                             std::optional<KilnRectF> clip)
{
    const size_t used = collectFrom (nodes, 0, component, clip);
    // Nodes past the last one written are left from a larger tree; erasing them releases their
    // shares of the scaffolds, while the vector keeps its capacity.
    nodes.erase (nodes.begin() + std::ptrdiff_t (used), nodes.end());
}

#pragma once

#include "product/KilnGeometry.h"

#include <memory>
#include <vector>

class KilnScaffold;
class KilnSkiaComponent;

/** The description of one visible Skia component for one frame: what the
    message thread hands the render thread, which writes it into the
    component's scaffold before painting and compositing.

    A value type, copied freely; it shares the component's scaffold, so a
    scaffold lives as long as the last node that names it, on whichever thread
    that node is dropped.
*/
struct KilnDrawNode
{
    KilnDrawNode() = default;

    /** Message thread: the node of `component`, visible through `visibleArea`
        (in the component's own coordinates), with the nodes of the Skia
        components below it (see collectSkiaDrawNodes()). Built with the
        toolkit code of the component family. */
    KilnDrawNode (const KilnSkiaComponent& component, KilnRectF visibleArea);

    /** Message thread: makes this the node the constructor would build, in
        the memory this node and its children already hold. */
    void retake (const KilnSkiaComponent& component, KilnRectF visibleArea);

    std::shared_ptr<KilnScaffold> scaffold;
    float alpha = 1.0f;                 ///< the component's opacity
    bool visible = false;               ///< the component's visible flag
    int focusRelation = 0;              ///< 0 none, 1 the component has the keyboard focus, 2 a descendant has it
    KilnRect bounds;                    ///< relative to the parent, in the component's own units
    KilnPointF editorPosition;          ///< the component's top left in editor units
    KilnRectF clip;                     ///< the visible part, in the component's own coordinates
    std::vector<KilnDrawNode> children; ///< the Skia components below this one
};

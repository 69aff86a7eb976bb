#pragma once
// Paints a framework component and its visible children as the render pass
// composes them: each painter at its component's place, clipped to its own
// and its parents' bounds (a scrolled list shows only inside its viewport).
//
//   swivel_test::paintClippedComponentTree (raster.canvas(), view);

#include "gui/foundation/components/KilnSkiaComponent.h"
#include "platform/skia/canvas/SkCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
inline void paintClippedComponentTree (SkCanvas* canvas, juce::Component& component)
{
    if (! component.isVisible())
        return;
    canvas->save();
    canvas->translate (float (component.getX()), float (component.getY()));
    canvas->clipRect (SkRect::MakeWH (float (component.getWidth()), float (component.getHeight())));
    if (auto* skia = dynamic_cast<KilnSkiaComponent*> (&component))
    {
        skia->getScaffold()->bounds = { component.getX(), component.getY(), component.getWidth(), component.getHeight() };
        if (auto painter = skia->getScaffold()->painter.load())
            painter->paint (canvas);
    }
    for (auto* child : component.getChildren())
        paintClippedComponentTree (canvas, *child);
    canvas->restore();
}
} // namespace swivel_test

#pragma once

// A control's focus ring drawn as the ring parent shows it over the focused
// control (setFocusedRing and updateShownRing, without a window's focus),
// for pictures of controls.
//
//   canvas->translate (controlX, controlY);
//   control.painter->paint (canvas);
//   swivel_test::drawShownRing (canvas, control);
//
// Link swivel_gui_foundation_focus.

#include "gui/foundation/focus/KilnFocusRing.h"
#include "gui/foundation/focus/KilnFocusRingPainter.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"

namespace swivel_test
{
/** Shows the ring of `element` (a component with a focus ring, made
    visible) and paints it at the canvas's origin, the element's top-left
    corner. */
template <typename Element>
void drawShownRing (SkCanvas* canvas, Element& element)
{
    auto ring = *element.getRingData()->load();
    ring.visible = true;
    element.getRingData()->publish (ring);

    KilnFocusRingParent parent;
    parent.setFocusedRing (element.getRingData(), &element);
    parent.updateShownRing (element.getRingData());
    canvas->save();
    canvas->translate (-static_cast<float> (KilnFocusRingParent::margin), -static_cast<float> (KilnFocusRingParent::margin));
    parent.getPainter().paint (canvas);
    canvas->restore();
}
} // namespace swivel_test

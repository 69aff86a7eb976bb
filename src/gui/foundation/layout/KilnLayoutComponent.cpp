/*
 * Passes layout settings from the message thread to the painting thread and draws from them.
 * Writers edit the staged data through a handle; paintSkia() picks up the newest published copy
 * and leaves it to the drawing to decide what to parse again.
 */
#include "gui/foundation/layout/KilnLayoutComponent.h"

#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "gui/foundation/elements/KilnDrawingElementParser.h"

#include <cmath>
#include <utility>

KilnLayoutComponent::KilnLayoutComponent (int language, int darkMode, bool isAdvancedPane)
    : KilnLayoutComponent (language, darkMode, isAdvancedPane, getSharedDrawingData())
{
}

KilnLayoutComponent::KilnLayoutComponent (int language, int darkMode, bool isAdvancedPane,
                                          std::shared_ptr<ForgeDrawingData> drawingData)
    : advancedPane (isAdvancedPane),
      drawing (drawingData, isAdvancedPane, Data { language, darkMode, {} })
{
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);

    {
        // The drawing was given the same values, so the first paint sees no change and parses
        // because its lists are still empty.
        auto initial = dataMover.write();
        *initial = Data { language, darkMode, {} };
    }

    // The "arm" flags list is read like every list but not drawn.
    if (drawingData != nullptr && drawingData->drawing != nullptr)
        parseDrawingElements (ForgeDrawingJSON::findList (*drawingData->drawing->getDocument(), { "flags", "arm" }),
                              "default", {});
}

void KilnLayoutComponent::setHiddenParameters (const std::set<unsigned>& hidden)
{
    if (dataMover.staged().hidden == hidden)
        return;
    {
        // The handle goes out of scope before repaint(), so the new set is published by the time a
        // paint is requested.
        auto data = dataMover.write();
        data->hidden = hidden;
    }
    repaint();
}

void KilnLayoutComponent::paintIntoImage (juce::Image& image, float scale)
{
    // The finite test also turns away NaN and infinity.
    if (image.isNull() || ! (std::isfinite (scale) && scale > 0.0f))
        return;
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
}

void KilnLayoutComponent::paintSkia (SkCanvas* canvas)
{
    drawing.draw (dataMover.read(), canvas);
}

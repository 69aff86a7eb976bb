/*
 * Adapts JUCE strings and components to the plain text and pixel functions of the core, converting
 * at the boundary and settling the cases that have no glyph or no window before or after the call.
 */
#include "gui/foundation/KilnDisplayText.h"

#include "model/text/KilnDisplayTextCore.h"
#include "processor/parameters/KilnUTF8.h"

juce::String unitToSymbolText (const juce::String& unit, int symbolSet)
{
    const auto glyph = KilnDisplayText::symbolForUnit (unit.toStdString(), symbolSet);

    if (glyph.empty())
        return unit;

    return juceStringFromUTF8 (glyph);
}

juce::String wrapInCurlyQuotes (const juce::String& text)
{
    return juce::String::charToString (0x201C) + text + juce::String::charToString (0x201D);
}

float getDisplayScaleForComponent (juce::Component* component)
{
    if (component == nullptr)
        return 0.0f;

    auto* peer = component->getPeer();
    if (peer == nullptr)
        return 0.0f;

    const auto localBounds = component->getLocalBounds();
    const auto onScreen = component->localAreaToGlobal (localBounds);
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (onScreen);
    if (display == nullptr)
        return 0.0f;

    // Measured in the units of the window's own component, so that transforms between the two
    // count: a component 100 wide and scaled by 1.5 arrives as 150.
    const auto inTopLevel = peer->getComponent().getLocalArea (component, localBounds);
    return KilnDisplayText::devicePixelsPerUnitWidth (inTopLevel.getWidth(), display->scale, component->getWidth());
}

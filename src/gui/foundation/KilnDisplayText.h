#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Display-text utilities used by the controls, the sketches, the editor and
    the preset browser when they show text or take images of components.
    They keep no state.

    @see KilnDisplayTextCore.h for the glyph table and the pixel arithmetic.
*/

/** The glyph text that the product's symbol fonts draw for a unit ("dB", "ms",
    "kHz" ...), or the unit itself when there is none. symbolSet 1 and 2 select
    the two glyph sets used with the symbol font (falling back to the general
    set for units they lack); every other value, 0 in particular, the general
    set. Any thread. */
juce::String unitToSymbolText (const juce::String& unit, int symbolSet);

/** The text between typographic double quotes (U+201C, U+201D). Any thread. */
juce::String wrapInCurlyQuotes (const juce::String& text);

/** How many device pixels one unit of the component's width covers on the
    display that shows most of it, including any scaling transform of the
    component or its parents. 0 when the component is null, not on screen (no
    window), without width, or no display is known. Message thread. */
float getDisplayScaleForComponent (juce::Component* component);

#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/components/KilnTooltipClient.h"

#include <cstdint>
#include <memory>
#include <string>

/** A button that shows one glyph of an embedded font, centred, in a colour
    of the palette, with a tooltip, and emits `clicked` when clicked: the
    modal viewer's Dismiss button.

    The glyph is drawn with the typeface of its font id (3, 4 and 5 the
    numbers and symbols font, 6 the plug-in symbols, 12 the embedded text
    font; any other id draws nothing) at its size, in the button's colour for
    its colour id (KilnScaffold::findColour).

    Threads: message thread; its painter on the render thread.
*/
class KilnGlyphButton : public KilnComponent, public KilnTooltipClient
{
public:
    /** What the button shows. */
    struct Look
    {
        std::string glyph; ///< UTF-8
        int fontId = 3;
        float size = 21.0f;
        int32_t colourId = 0;
        juce::String tooltip;
    };

    explicit KilnGlyphButton (Look look);
    ~KilnGlyphButton() override;

    /** Emitted on a click (the mouse released over the button). */
    KilnSignals::Signal<void()> clicked;

    const Look& getLook() const noexcept { return look; }

    /** Whether hovering shows the tooltip (the Tooltips preference). */
    bool showsTooltips = false;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void resetHoverState() override;

private:
    class Painter;

    Look look;
};

#pragma once

#include "core/concurrency/LYRDataMover.h"
#include "core/signals/KilnSignals.h"
#include "gui/controls/keys/KilnKeyHandler.h"
#include "gui/controls/slider/KilnSlider.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/focus/KilnFocusRing.h"

#include <atomic>
#include <cstdint>
#include <memory>

/** Two parameters that form a range (a lower and an upper value) on one
    track: two sliders in the range roles, the lower thumb above the track's
    middle and the upper one below it, joined by a band.

    A press on a thumb goes to its slider alone. A press in the band between
    them moves neither value; a drag from there moves both thumbs by the same
    pointer offset, each in its own parameter's range and gesture. While the
    range control itself holds the keyboard focus, the arrow keys step both
    thumbs, Tab reaches the upper slider and Shift+Tab or the backquote the
    lower one, and Escape hands the focus to the editor; a focus given from
    code is handed on to the editor at once. Its focus ring follows the band
    (hidden while the upper thumb is at or left of the lower one). While
    either slider is disabled the whole control ignores the mouse; the lower
    parameter's disabled look fades the control to 40 % alpha.

    @code
    KilnRangeControl range (&low, lowIndex, &high, highIndex);
    range.setBounds (KilnRectF (KilnParameterTable::records()[lowIndex].bounds).truncated()...);
    range.needsRedraw (true); // each editor tick
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnRangeControl : public KilnComponent, public KilnFocusRing, public KilnSignals::Trackable, public KilnKeyHandler
{
public:
    class Painter;
    class KilnKeyboardFocusTraverser;

    /** The range of `lower` (parameter `lowerIndex`) and `upper`; throws
        std::out_of_range "array::at" for an index above 27 (and as the
        sliders do). `table` must outlive the control. */
    KilnRangeControl (KilnAudioParameter* lower, unsigned lowerIndex, KilnAudioParameter* upper, unsigned upperIndex,
                      const KilnParameterTable::Records& table = KilnParameterTable::records());
    ~KilnRangeControl() override;

    /** The lower slider over the top part (down to the lower track's middle),
        the upper one over the rest. */
    void resized() override;

    /** Once per editor tick: asks both sliders, then (when anything is
        pending) publishes the thumb centres, the band and its colour, places
        the focus ring and marks the scaffold dirty; keeps the alpha at
        1 - 0.6 x the lower slider's disabled look. True when anything was
        pending. Forced while it holds the keyboard focus. */
    bool needsRedraw (bool force) override;

    /** A popup-menu click goes to the parent; otherwise the control is pressed. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** The control is no longer pressed. */
    void mouseUp (const juce::MouseEvent& event) override;

    /** Its own traverser (lower and upper slider) while it holds the focus;
        otherwise the parent's. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** A focus given from code is handed on to the editor. */
    void focusGained (FocusChangeType cause) override;

    /** Releases the held keys and asks for a redraw. */
    void focusLost (FocusChangeType cause) override;

    /** The base's rule, then the sliders' enablement decides again whether
        clicks are taken. */
    void enablementChanged() override;

    /** Escape, the arrows, Tab, Shift+Tab and the backquote (see the class
        description); other keys are not taken. */
    bool handleKeyDown (const HeldKey& key) override;

    /** Passed to the lower and then the upper slider; taken when either took it. */
    bool handleKeyUp (const HeldKey& key) override;

    KilnSlider& getLowerSlider() noexcept { return *lowerSlider; }
    KilnSlider& getUpperSlider() noexcept { return *upperSlider; }
    bool isPressed() const noexcept { return pressed.load(); }

    /** The painter, whose staged record is the band last published. */
    Painter& getPainter() noexcept { return *rangePainter; }

private:
    void applyMouseInterception();
    void requestRedraw() { redraw.store (true); }
    void publishBand();
    void followDisabledLook();

    std::shared_ptr<KilnSlider> lowerSlider;
    std::shared_ptr<KilnSlider> upperSlider;
    std::shared_ptr<Painter> rangePainter;
    std::atomic<bool> pressed { false };
    std::atomic<bool> redraw { false };
};

/** The range control's drawing: the lower parameter's backgrounds and
    labels, the band, its edges and the connectors to the thumbs (the sliders
    draw their thumbs as components of their own). */
class KilnRangeControl::Painter : public KilnPainterBase
{
public:
    /** What the render thread draws. */
    struct Data
    {
        float lowerX = 0.0f, lowerY = 0.0f;                         ///< the lower thumb's centre
        float upperX = 0.0f, upperY = 0.0f;                         ///< the upper thumb's centre
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f; ///< the band
        uint32_t colour = 0;                                        ///< opaque ARGB
        int language = 12;                                          ///< the lower painter's language
        int colourScheme = 2;                                       ///< the lower painter's scheme
        bool hoverMarkers = true;
    };

    explicit Painter (std::shared_ptr<KilnControl::Painter> lowerParameterPainter);

    /** Render thread: draws the newest record. */
    void paint (SkCanvas* canvas) override;

    const std::shared_ptr<KilnControl::Painter> lowerPainter;
    LYRDataMover<Data> data;
};

/** The range control's focus order: the lower slider first and before, the
    upper slider next, each only while it wants the focus and is enabled. */
class KilnRangeControl::KilnKeyboardFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    KilnKeyboardFocusTraverser (KilnSlider& lowerOne, KilnSlider& upperOne) : lower (lowerOne), upper (upperOne) {}

    juce::Component* getDefaultComponent (juce::Component*) override { return usable (lower); }
    juce::Component* getNextComponent (juce::Component*) override { return usable (upper); }
    juce::Component* getPreviousComponent (juce::Component*) override { return usable (lower); }

private:
    static juce::Component* usable (KilnSlider& slider)
    {
        return slider.getWantsKeyboardFocus() && slider.isEnabled() ? &slider : nullptr;
    }

    KilnSlider& lower;
    KilnSlider& upper;
};

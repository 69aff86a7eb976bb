#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "core/concurrency/LYRDataMover.h"
#include "core/signals/KilnSignals.h"
#include "gui/controls/button/KilnButtonData.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/components/KilnTooltipClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/** The framework's general-purpose button: a clickable label or glyph with
    a fixed number of states (at least one), each showing its own label
    (ButtonData: a shaped line, an element list or a paragraph).

    A plain click (also with Shift, or Return) makes the next state current
    when cycle-on-click is set (the current one otherwise), replays the change
    animation and emits `clicked (state, kind word)`; Command alone (Ctrl on
    Linux) emits only `commandClicked`, Alt alone only `altClicked`; a popup
    click (the right button) goes to the parent. The button acts on the press.
    It never changes a parameter itself: owners connect to its signals; the
    kind word only comes back through them, so one handler serves many
    buttons. Tab and Shift+Tab move the keyboard focus to the next or previous
    sibling, a typed backquote to the previous one.

    @code
    auto button = std::make_unique<KilnTextButton> (itemId, 2);
    button->setText ("A", style, false);
    button->clicked.connect (this, &KilnHUDControl::buttonClicked); // (state, kind word)
    button->flash (KilnTextButton::untilStopped);  // MIDI learn on
    button->stopFlash();                           // ... and off
    @endcode

    Threads: message thread. The painter draws on the render thread from its
    data record (a data mover), the published label (an atomic shared
    pointer, so a replaced label lives until the frame using it ends) and its
    two animated values.
*/
class KilnTextButton : public KilnComponent, public KilnTooltipClient, public KilnSignals::Trackable
{
public:
    using ButtonData = KilnButtonData;

    /** The ids of the button's colours in its scaffold palette. */
    enum ColourSlot : int32_t
    {
        fillOff = 0,     ///< fill in state 0
        outlineOff = 1,  ///< outline in state 0
        fillOn = 2,      ///< fill in the other states
        outlineOn = 3,   ///< outline in the other states
        hoverFill = 4,   ///< laid over the fill while hovered or focused
        hoverOutline = 5 ///< laid over the outline while hovered or focused
    };

    /** The shapes drawn under the label; every other value is a check box. */
    enum Shape : int
    {
        circle = 0,
        roundedRectangle = 1,
        checkBox = 2,
        rectangle = 3
    };

    /** flash() until stopFlash(). */
    static constexpr int untilStopped = -1;

    /** Draws the shape and the label (render thread). */
    class Painter : public KilnPainterBase
    {
    public:
        /** The record the button publishes for the painter. */
        struct Data
        {
            float opacity = 1.0f;    ///< the current state's
            float brightness = 1.0f; ///< dimmed while the flash runs
            bool outlined = false;
            bool shadowed = false;
            bool on = false; ///< the current state is not 0
            int shape = circle;
            bool hovered = false;
            float pulseAmount = 0.0f; ///< how far the label swells: 5 / sqrt (width x height)
            float labelOffsetX = 0.0f, labelOffsetY = 0.0f;
        };

        static constexpr std::size_t changeAnimation = 0; ///< 125 ms: swell and colour fade
        static constexpr std::size_t flashAnimation = 1;  ///< 500 ms: brightness dip

        Painter();

        void paint (SkCanvas* canvas) override;

        LYRDataMover<Data> data;
        LYRAtomicSharedPtr<ButtonData> label;

    private:
        void drawShape (SkCanvas* canvas, const Data& shown, float width, float height, float on) const;
        void drawCheckBox (SkCanvas* canvas, const Data& shown, float width, float height) const;
        void drawLabel (SkCanvas* canvas, const Data& shown, float width, float height, float scale) const;

        float onAmount = 0.0f; ///< render thread only
    };

    /** A button with `numStates` states (fewer than 1 gives one), whose
        signals carry `kindWord`. A click does not take the keyboard focus. */
    KilnTextButton (unsigned kindWord, unsigned numStates);
    ~KilnTextButton() override;

    //==============================================================================
    /** (state after the click, kind word) */
    KilnSignals::Signal<void (unsigned, unsigned)> clicked;
    /** (kind word) on a click with Alt alone */
    KilnSignals::Signal<void (unsigned)> altClicked;
    /** (kind word) on a click with Command (Ctrl) alone */
    KilnSignals::Signal<void (unsigned)> commandClicked;
    /** (kind word) once per finished flash */
    KilnSignals::Signal<void (unsigned)> flashFinished;

    //==============================================================================
    /** Every state's label becomes the text shaped in the style; the current
        state's is published (with the change animation when `animate`). */
    void setText (const std::string& text, const KilnTextStyle& style, bool animate);

    /** The same for one state; a state not below the number of states does
        nothing. */
    void setStateText (unsigned state, const std::string& text, const KilnTextStyle& style, bool animate);

    /** Stores the label of a state, publishes it when the state is current,
        starts the change animation when `animate`, and asks for a redraw. A
        state not below the number of states does nothing. */
    void setButtonData (unsigned state, std::shared_ptr<ButtonData> buttonData, bool animate);

    /** Whether setState() replays the change animation. */
    enum class Animation
    {
        none,
        replay
    };

    /** Makes `state` current: its label and look are published and the mouse
        rule of the state applied. Animation::replay replays the change
        animation, also when the state stays. A state not below the number of
        states is ignored. */
    void setState (unsigned state, Animation animation);

    /** Makes the button ignore the mouse (for itself and its children) while
        in state 0. */
    void ignoreClicksInStateZero();

    //==============================================================================
    // Owner-side settings: each publishes the painter data or sets a flag;
    // owners ask for a redraw afterwards.
    void setShape (int shape);
    void setOutlined (bool outlined);
    void setShadowed (bool shadowed);
    void setLabelOffset (float x, float y);
    void setCycleOnClick (bool cycles) noexcept { cycleOnClick = cycles; }
    void setHandCursor (bool hand) noexcept { handCursor = hand; }
    void setShowsTooltip (bool shows) noexcept { showsTooltip = shows; }
    /** One of the six colours (see ColourSlot). */
    void setSlotColour (ColourSlot slot, uint32_t argb);
    /** Owners ask for a redraw after a change of their own. */
    void setNeedsRedraw() noexcept { redrawPending = true; }

    //==============================================================================
    /** Starts the flash: the label dims to 35 % and back in 500 ms, then
        `repeats` more times, or until stopFlash() with untilStopped. */
    void flash (int repeats = 0);

    /** Ends a running flash at the painter's next frame. */
    void stopFlash();

    //==============================================================================
    unsigned getKindWord() const noexcept { return kindWord; }
    unsigned getNumStates() const noexcept { return numStates; }
    unsigned getState() const noexcept { return currentState; }
    bool cyclesOnClick() const noexcept { return cycleOnClick; }
    const std::shared_ptr<ButtonData>& getStateLabel (unsigned state) const { return labels.at (state); }
    Painter& getPainter() noexcept { return *painter; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void resized() override;

    /** Enablement as the component base handles it, then the mouse rule of the
        current state for an enabled button. */
    void enablementChanged() override;

    void resetHoverState() override;

    /** Whether a redraw is due: asked for, an animation running, or `force`.
        Publishes the flash brightness while the flash runs and full
        brightness on the tick that finds it ended; emits the finished
        signals. */
    bool needsRedraw (bool force) override;

private:
    void plainClick();
    void routeKeyboardFocusOnClick();
    void applyMouseInterception();
    void publishLabel();
    void onFlashFinished();

    const unsigned kindWord;
    const unsigned numStates;
    std::shared_ptr<Painter> painter;
    bool redrawPending = false;
    bool showsTooltip = true;
    std::vector<unsigned> statesIgnoringClicks;
    bool cycleOnClick = true;
    bool handCursor = false;
    unsigned currentState = 0;
    std::vector<std::shared_ptr<ButtonData>> labels;
    std::vector<float> stateOpacities;
    bool flashBrightnessShown = false;
};

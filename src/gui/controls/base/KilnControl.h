#pragma once

#include "core/signals/KilnSignals.h"
#include "core/types/LYRChecked.h"
#include "gui/controls/base/KilnTypedText.h"
#include "gui/controls/base/KilnWheelAccumulator.h"
#include "gui/controls/keys/KilnKeyHandler.h"
#include "gui/controls/stepping/KilnNextValue.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/components/KilnTooltipClient.h"
#include "gui/foundation/focus/KilnFocusRing.h"
#include "processor/parameters/KilnAudioParameter.h"
#include "product/KilnParameterTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

class ForgeDrawingJSON;
class KilnLookAndFeel;
struct KilnShapedTextLine;

/** The base of every on-screen control that edits one of the product's 28
    parameters.

    It binds a KilnAudioParameter and its own copy of the parameter's
    descriptor row to a GPU-drawn component, keeps the normalised value it
    shows, decides whether it is enabled (the parameter is available and
    takes values) and whether it is shown disabled (other parameters' values
    disable it), carries the preference switches the editor pushes into it,
    steps and snaps values on the parameter's grid, and owns the painter
    that draws it on the render thread (KilnControl::Painter).

    Every value it sets is snapped to the parameter's finest step and clamped
    to its range, then set and told to the listeners at once; a value that is
    not finite is refused. setPlainValue() opens no change gesture of its
    own: its callers do. The pointer, wheel, key and typing input open
    exactly one gesture per user action (mouse and wheel: source 0; keys,
    typed values and taps: source 1), which the processor's parameter
    manager turns into one undo step.

    Pointer input: hover and the tooltip; a press (handleMouseDown, which the
    kinds call first) hands a popup-menu click (the right button) to the
    parent, resets a continuous control on a double click (or takes the
    keyboard focus for typing in the double-click mode), is blocked during
    MIDI learn and may open the press's gesture; Alt-click resets and
    Shift+Alt-click negates a bipolar value (handleModifierClick); the kinds
    drag through trackDragModifiers() and applyDragDelta(); the wheel moves
    by a drag or a step (KilnWheelAccumulator); clicks may tap a tempo.

    Key input: Tab, Return and Escape commit or cancel typing and move the
    focus; the arrows step inside one keyboard gesture per key held; other
    keys type text that commitTextEntry() reads as a value
    (parseTypedValue).

    The kinds (slider, choice, number box, toggle) derive from it and
    override a few of its virtual operations; KilnBlankControl adds nothing.

    @code
    KilnControl::Options options;
    options.wrapAround = true;
    KilnBlankControl control (&parameter, KilnParam::LevelPanLaw, options, {});
    control.refreshEnabledState();
    control.setDisplayedValue (parameter.getValue()); // as the editor's tick does
    control.stepUp (juce::ModifierKeys());            // from the top (4) to the bottom (0)
    @endcode

    Threads: message thread, apart from the fields the render thread or the
    editor's frame loop read while the message thread writes them (atomics,
    written with sequentially consistent stores) and the painter's data,
    which travels only through the painter's mailbox.
*/
class KilnControl : public KilnComponent, public KilnFocusRing, public KilnTooltipClient, public KilnKeyHandler
{
public:
    class Painter;
    struct TapTempo;

    /** The descriptor's control class of a control grouped with others in a
        sketch area. */
    static constexpr int32_t groupedStyleClass = 12;

    /** Options the kind hands to the constructor. */
    struct Options
    {
        int32_t textEntryKind = 0;       ///< 0 none, 1 number, 2 choice by typed digits, 3 number or note, 4 ratio
        bool wrapAround = false;         ///< stepping past one end continues at the other
        bool gestureOnMouseDown = false; ///< a press opens a change gesture and its release closes it
        bool invertWheel = false;        ///< the vertical wheel direction is reversed
        bool ignoreKeyRepeat = false;    ///< a held key is not handled again
    };

    /** Tap-tempo options the kind hands to the constructor. */
    struct TapOptions
    {
        bool tapEnabled = false; ///< the control keeps a tap-tempo record
        bool tapByClick = false; ///< mouse clicks count as taps
    };

    /** What the compare-slot signal asks of the editor. */
    enum class ABAction : int32_t
    {
        toggle = 0,    ///< switch to the other compare slot
        copyToBoth = 1 ///< copy the current state into both slots
    };

    /** What layoutValueText() lays out. */
    struct ValueTextSource
    {
        enum Kind
        {
            valueAndUnit = 0,
            valueOnly = 1,
            unitOnly = 2
        };
        int kind = valueAndUnit;
        bool typing = false;  ///< `text` is the typed text
        juce::String text;    ///< the typed text
        float plainValue = 0; ///< the value shown when not typing
    };

    /** The interface language and colour scheme a control shows. */
    struct LanguageAndScheme
    {
        int language = 0; ///< 0 to 12 (KilnLanguage::Language)
        int scheme = 0;   ///< 1 dark
    };

    /** The look and feel as the controls use it: the colour of a control's
        parameter in the current scheme, taken from the process's look and
        feel. Painters compute the same colour from their descriptor row on
        the render thread and never call it. */
    class LookAndFeelMethods
    {
    public:
        explicit LookAndFeelMethods (const KilnLookAndFeel& lookAndFeelToUse) : lookAndFeel (lookAndFeelToUse) {}
        virtual ~LookAndFeelMethods() = default;

        /** The opaque ARGB colour of the control's parameter (KilnLookAndFeel::getControlColour). */
        virtual uint32_t getControlColour (const KilnControl& control) const;

    private:
        const KilnLookAndFeel& lookAndFeel;
    };

    /** The mouse state of the pointer input (times in wall-clock ms, as
        JUCE's event times). */
    struct MouseState
    {
        bool buttonDown = false;
        bool dragStarted = false;
        LYRChecked<juce::Point<int>> dragAnchor;
        LYRChecked<float> dragStartValue; ///< normalised
        LYRChecked<int> modifiersAtPress; ///< without the mouse-button bits
        KilnWheelAccumulator wheel;       ///< the distance gathered, the last wheel event and step
        int64_t lastFocusByClickMs = 0;
        int64_t lastPressMs = 0;
    };

    //==============================================================================
    /** Binds `parameterToEdit` (not null) as parameter `index`, with the
        descriptor row `index` of `table` (which must outlive the control).
        Throws std::out_of_range "array::at" when `index` is above 27 and
        std::invalid_argument for a null parameter; no control is made then. */
    KilnControl (KilnAudioParameter* parameterToEdit, unsigned index, Options controlOptions,
                 TapOptions controlTapOptions, const KilnParameterTable::Records& table = KilnParameterTable::records());

    /** Stops listening to its own keys. */
    ~KilnControl() override;

    /** Descriptor row `index` of `table`, or a neutral row when `index` is
        past the table (the constructor then refuses it): the kinds choose
        their options from it before the base is built. */
    static KilnParameterInfo rowOrNeutral (const KilnParameterTable::Records& table, unsigned index);

    /** The tap options of a kind that taps as its descriptor row says: a
        tap record with a tap scale, taps by click when the row also has a
        class selector. */
    static TapOptions tapOptionsFor (const KilnParameterInfo& row);

    /** The steps every kind ends its construction with, its painter
        installed: the value animation jumps with the descriptor's
        no-animation flag, then the cursor, the enablement, the shown value's
        hook and a forced redraw check. */
    void finishConstruction();

    //==============================================================================
    /** Reads whether the parameter is available and takes values, enables or
        disables the component, records its own disabling flag (and updates
        the shown-disabled state when it changed) and whether the marker of a
        locked parameter may show. */
    void refreshEnabledState();

    /** Recomputes `shownDisabled` from `disabledBy` (and, in dependency mode,
        the required list and `controllers`); a change restarts the painter's
        disabled-look animation. */
    void updateDisabledState();

    /** Shows a new normalised value: false when it is the value shown
        (restarting nothing); otherwise publishes it, restarts the value
        animation, calls displayedValueChanged() and returns true. A NaN
        counts as a new value. */
    bool setDisplayedValue (float normalisedValue);

    /** Shows or hides the marker of a parameter kept when presets switch;
        ignored for the power parameter and momentary parameters. */
    void setLocked (bool locked);

    /** Dims the control while a modal view covers it; a dimmed control is
        left out of the keyboard focus order. */
    void setDimmed (bool dimmed);

    /** Snaps a plain value to the finest step and clamps it to the range,
        sets it on the parameter and tells the listeners (no gesture); with
        `repaint`, asks for a redraw. Returns the normalised value set. A
        value that is not finite is refused: nothing is set or told, and the
        parameter's current normalised value is returned. */
    float setPlainValue (bool repaint, float plainValue);

    /** `displayedValue` in plain units, snapped to the finest step; NaN
        when the shown value is NaN. */
    float currentPlainValue() const;

    /** Empties the typed text (kinds with text entry); unless typing picks
        choices by digits, asks for a redraw. */
    void cancelTextEntry();

    //==============================================================================
    /** False while a popup menu of the control is open; otherwise only keys
        from the control itself. */
    bool acceptsKeysFrom (juce::Component* originatingComponent) override;

    /** Sets the mouse cursor for the control's mode; nothing here. */
    virtual void updateMouseCursor();

    /** Shows the interface in a language and colour scheme: moves the control
        by the descriptor's offset for the language when it lists one, hands
        language, scheme and the hover-marker switch (off also drops the
        hover look) to the painter and asks for a repaint with the value text
        built again. A language index outside 0 to 12 changes nothing. */
    virtual void setLanguage (LanguageAndScheme languageAndScheme, bool hoverMarkers);

    /** A key going down while the control or a child has the keyboard focus:
        Tab commits typing and moves the focus on (back with Shift alone);
        Return commits (and in the double-click mode hands the focus back to
        the editor); Escape cancels typing and hands the focus back;
        Backspace erases; an arrow cancels typing and goes to
        handleArrowKey(); any other key types its character. True when taken. */
    bool handleKeyDown (const HeldKey& key) override;

    /** An arrow key going up ends one keyboard gesture when one is open and
        is taken; other keys are not. */
    bool handleKeyUp (const HeldKey& key) override;

    /** One step up from the shown value in the modifiers' step mode (see
        stepModeFor), typed text cancelled. A discrete parameter skips values
        it refuses or isStepAllowed() rejects: without wrapping it gives up
        when such a value lies at the range end, with wrapping after trying
        every value once; it then sets nothing. Returns the normalised value
        set (the parameter's current one when nothing was set). */
    virtual float stepUp (juce::ModifierKeys modifiers);

    /** One step down, mirroring stepUp(). */
    virtual float stepDown (juce::ModifierKeys modifiers);

    /** Whether a step from one plain value to another is allowed in a mode
        (isStepAllowedFor). */
    virtual bool isStepAllowed (KilnGranularity mode, float from, float to);

    /** Makes `newPainter` the control's painter and the component's (a kind
        replaces the base's painter by its own in its constructor) and sets
        its tap pulse to 90 ms. */
    void installPainter (std::shared_ptr<Painter> newPainter);

    /** Kinds refresh their painter data here; nothing here. */
    virtual void updateValueDisplay();

    //==============================================================================
    /** Asked once per editor tick (message thread): takes `needsRepaint`;
        when forced, changed or while the disabled look runs, moves the
        painter's disabled amount to its target, gives the focus ring the
        parameter's colour in the scheme and publishes the painter data;
        while the dimming runs, asks for the value text again; commits typed
        digits after their pause (commitDigitsAfterPause). When nothing
        animates, nothing is typed and nothing changed it returns false;
        otherwise it calls updateValueDisplay(), marks the scaffold dirty,
        ends the animation ticks (KilnPainterBase::onEditorTick) and returns
        true. A control that is not showing is skipped unless forced. */
    bool needsRedraw (bool force) override;

    /** Builds the value text (the typed text, or the value with its unit;
        a grouped control's unit on line 1), publishes it in the painter data
        and returns the bounds of line 0's runs (zero when it has none). A
        descriptor row without a text style publishes no text and says so
        once on stderr. */
    KilnRectF updateValueText();

    /** Lays out one line of the value text (see ValueTextSource): typed text
        upper-cased with a "#" or "b" after the first character shown as the
        sharp or flat glyph, then a blinking caret; or the value text, a
        quarter-size space and the unit (font 4 at 0.6 alpha; for font 13 one
        size smaller and no space). Throws std::out_of_range when the
        descriptor row has no text style. */
    void layoutValueText (KilnShapedTextLine& line, const ValueTextSource& source);

    /** The ARGB colour of a value text: the parameter's colour in the scheme
        (1 dark) for number boxes (class 6, styles 1, 9, 11) and sliders of
        style 1 or 11, otherwise white; transparent when `hidden`. */
    static uint32_t valueTextColour (const KilnParameterInfo& row, int scheme, bool hidden);

    /** Called once per change of the shown value; nothing here. */
    virtual void displayedValueChanged();

    /** An arrow key: opens a keyboard gesture unless the key repeats, then
        steps down (Down, Left) or up (Up, Right) in the step mode of the
        key's modifiers. */
    virtual void handleArrowKey (const HeldKey& key);

    /** Called with the typed text whenever it changes; nothing here. */
    virtual void textEntryChanged (const juce::String& text);

    /** Whether a point (control pixels) lies in the descriptor's inner
        rectangle: left and top edges in, right and bottom edges out. */
    virtual bool isInHitArea (juce::Point<float> point);

    /** Turns a pointer displacement (pixels) from a normalised start value
        into a new value along the control's axis (the inner rectangle's width
        or height is the whole range; up is positive on a vertical control;
        reversed controls run the other way), snaps it in the mode, sets it and
        tells the listeners; returns it. Opens no gesture. */
    virtual float applyDragDelta (KilnGranularity mode, float normalisedValue, juce::Point<float> delta);

    //==============================================================================
    /** The base press handling; kinds call it first from their mouseDown and
        stop when it returns true (the press was consumed: a popup-menu
        click, a double click, MIDI learn). Otherwise it records the press
        (button down, modifiers, time), may move the keyboard focus to the
        editor (double-click mode) and opens the press's gesture with
        `gestureOnMouseDown`, and returns false. */
    bool handleMouseDown (const juce::MouseEvent& event);

    /** Alt-click resets to the factory default and, on a bipolar control,
        Shift+Alt-click negates the value, inside a mouse gesture (the press's
        with `gestureOnMouseDown`); true when it did either. */
    bool handleModifierClick (juce::ModifierKeys modifiers);

    /** Called by the kinds on every drag event; they apply the event only
        when it returns false. True without a press, with Alt alone, when the
        pointer did not move, and when the modifiers changed: then the drag is
        re-anchored at `position` (control pixels) and the shown value, so the
        value does not jump when the step mode changes. */
    bool trackDragModifiers (juce::ModifierKeys modifiers, bool moved, juce::Point<float> position);

    /** One finest step of a fine drag from a normalised drag value, towards
        `along` (positive: up). */
    struct FineDragStep
    {
        float from = 0.0f;             ///< the drag value in plain units, snapped in the fine mode
        float size = 0.0f;             ///< the step's plain size, positive (0 at the range end)
        float normalisedLength = 0.0f; ///< how far one step moves the normalised value
    };

    /** The fine step a drag takes from `normalisedDragValue` towards `along`. */
    FineDragStep fineDragStepFrom (float normalisedDragValue, float along) const;

    /** Takes `steps` whole steps (signed) of `fineStep`: unless that is none
        or leaves the value where it was, sets the value (no redraw request),
        makes it the drag value and anchors the drag at `pointer`. */
    void takeFineSteps (const FineDragStep& fineStep, float steps, juce::Point<int> pointer);

    /** Registers one tap (source 1 keyboard, 2 mouse) at a wall-clock time
        in ms; from the second tap of a run on, sets the tapped interval
        (smoothed) inside a keyboard gesture and restarts the tap pulse.
        Nothing without a tap record. */
    void tap (int source, double timeMs);

    //==============================================================================
    /** Types a character: the backquote on empty text commits and moves the
        focus back, "t" on empty text taps (with a tap record); a digit of a
        choice is appended, and commits at once unless more digits may
        follow; any other character is kept when the text with it matches
        the kind's pattern within the length limit (KilnTextEntry). Refused
        characters are consumed while text is typed. True when taken. */
    bool typeCharacter (juce::juce_wchar character);

    /** Erases the last typed character (kinds 1, 3 and 4); false when there
        is no text. */
    bool eraseLastCharacter();

    /** Sets the value the typed text asks for (parseTypedValue), snapped and
        clamped, inside a keyboard gesture, and empties the text; text that is
        no usable value sets nothing. False when no text was typed. */
    bool commitTextEntry();

    /** Commits the digits of a choice once more than 250 ms have passed on
        the steady clock since the last one; true when it committed. Call it
        on every frame: before the pause has passed it does nothing. */
    bool commitDigitsAfterPause();

    //==============================================================================
    /** Hover: shows the hover look (with hover markers) and notes the pointer
        for the tooltip. */
    void mouseEnter (const juce::MouseEvent& event) override;

    /** Drops the hover look and hides the tooltip. */
    void mouseExit (const juce::MouseEvent& event) override;

    /** Shows the tooltip over the inner rectangle (tooltips preference on),
        hides it elsewhere. */
    void mouseMove (const juce::MouseEvent& event) override;

    /** handleMouseDown(), its result ignored. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Nothing here: the kinds drag. */
    void mouseDrag (const juce::MouseEvent& event) override;

    /** Closes the press: a click taps (tap by click, no drag, no Alt), the
        press's state is dropped and its gesture closed. */
    void mouseUp (const juce::MouseEvent& event) override;

    /** With scrolling on and no MIDI learn: may take the keyboard focus, then
        moves the value by the wheel (KilnWheelAccumulator) inside a mouse
        gesture of its own. */
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    //==============================================================================
    /** Stores the request; the component is visible only when asked and the
        parameter is not hidden by the channel configuration. */
    void setVisible (bool shouldBeVisible) override;

    /** False inside any of the descriptor's excluded rectangles with a
        positive size (edges included); JUCE's rule otherwise. */
    bool hitTest (int x, int y) override;

    /** Notes when a click gave the focus, forgets held keys without key-up
        handling and asks for a repaint. */
    void focusGained (FocusChangeType cause) override;

    /** Resets the tap record, discards typed text, releases held keys with
        their key-up handling, ends a keyboard gesture still open on the
        parameter and asks for a repaint. */
    void focusLost (FocusChangeType cause) override;

    //==============================================================================
    /** Emitted by a kind when a popup of its own opens (true) and closes (false). */
    KilnSignals::Signal<void (bool)> menuShown;

    /** Connected by the editor to its compare-slot handler. */
    KilnSignals::Signal<void (ABAction)> abActionRequested;

    std::shared_ptr<ForgeDrawingJSON> drawing; ///< the process-wide window drawing
    std::shared_ptr<Painter> painter;          ///< also the component's painter
    MouseState mouse;

    KilnAudioParameter* const parameter;
    const unsigned parameterIndex;
    const Options options;
    const TapOptions tapOptions;
    const KilnParameterInfo info; ///< the control's own copy of its descriptor row
    const bool isGroupedStyle;    ///< class selector 12
    const bool isBipolar;         ///< continuous, with a product range below zero
    const bool isTempoSyncable;   ///< display kind milliseconds or tempoSyncable, or frequency with a variant other than 1

    bool midiLearnActive = false; ///< set by the editor; blocks value changes by mouse, keys and wheel
    bool visibleRequested = false;

    std::array<std::atomic<bool>, KilnParam::count> disabledBy; ///< flag k: parameter k disables this control
    std::atomic<bool> shownDisabled { false };
    std::atomic<bool> needsRepaint { false };
    std::atomic<int> keyboardFocusMode { 0 }; ///< 0 single click, 1 double click to type
    std::atomic<bool> scrollEnabled { false };
    std::atomic<bool> tooltipsEnabled { false };
    std::atomic<int> granularity { 0 };     ///< 1 with the coarse granularity preference
    std::atomic<float> caretPhase { 0.0f }; ///< 0 to 1: the typing caret's blink phase
    std::atomic<float> displayedValue;      ///< normalised
    std::atomic<bool> parameterEnabled { false };
    std::atomic<bool> redrawRequested { false };

    LYRChecked<double> hostTempo; ///< BPM, filled by the editor for tempo-syncable controls
    KilnTypedText typedText;      ///< calls textEntryChanged() on every change

    /** In dependency mode, the parameters whose dependents list this one and
        that are not on its required list; enabled when any of them whose
        flag here is true does not disable it. */
    std::map<unsigned, std::atomic<bool>> controllers;

    bool digitEntryPending = false;
    KilnInputClock::SteadyTime lastDigitTime {};
    bool menuOpen = false; ///< set by a kind while its popup menu is open; keys are refused meanwhile
    std::unique_ptr<TapTempo> tapTempo;

private:
    struct ValueTextStyles;

    void requestValueRedraw();
    void publishDisabledLookAndRingColour();
    bool isTyping();
    const ValueTextStyles& valueTextStyles();
    void showHover (bool hover);
    void resetToFactoryDefault();
    void handFocusToEditor();
    void appendTypedCharacter (juce::juce_wchar character);
    void setTypedValue (float plainValue);
    KilnStepControl stepControl() const;
    float stepFrom (juce::ModifierKeys modifiers, KilnStepDirection direction);
    bool isEnabledByControllers() const;
    bool isDisabledByAnyParameter() const;

    std::unique_ptr<ValueTextStyles> textStyles; ///< built on the first value text
    bool valueTextFailureReported = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnControl)
};

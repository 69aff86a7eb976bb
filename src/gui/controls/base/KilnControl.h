#pragma once

#include "core/signals/KilnSignals.h"
#include "core/types/LYRChecked.h"
#include "gui/controls/base/KilnTypedText.h"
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
    not finite is refused. It opens no change gesture of its own for that:
    its callers do (mouse: source 0; keys and taps: source 1).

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

    /** The mouse state of the pointer input (times in wall-clock ms). */
    struct MouseState
    {
        bool buttonDown = false;
        bool dragStarted = false;
        LYRChecked<juce::Point<int>> dragAnchor;
        LYRChecked<float> dragStartValue;
        LYRChecked<int> modifiersAtPress; ///< without the mouse-button bits
        juce::Point<float> wheelAccumulator;
        int64_t lastFocusByClickMs = 0;
        int64_t lastWheelEventMs = 0;
        int64_t lastWheelStepMs = 0;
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
        hover look) to the painter and asks for a repaint. A language index
        outside 0 to 12 changes nothing. */
    virtual void setLanguage (LanguageAndScheme languageAndScheme, bool hoverMarkers);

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

    /** Kinds refresh their painter data here; nothing here. */
    virtual void updateValueDisplay();

    /** Called once per change of the shown value; nothing here. */
    virtual void displayedValueChanged();

    /** Called with the typed text whenever it changes; nothing here. */
    virtual void textEntryChanged (const juce::String& text);

    /** Whether a point (control pixels) lies in the descriptor's inner
        rectangle: left and top edges in, right and bottom edges out. */
    virtual bool isInHitArea (juce::Point<float> point);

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
    const bool isTempoSyncable;   ///< parameter kind 8 or 13, or 5 with a variant other than 1

    bool midiLearnActive = false; ///< set by the editor; blocks value changes by mouse and wheel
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
    KilnStepControl stepControl() const;
    float stepFrom (juce::ModifierKeys modifiers, KilnStepDirection direction);
    bool isEnabledByControllers() const;
    bool isDisabledByAnyParameter() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnControl)
};

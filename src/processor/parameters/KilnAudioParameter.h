#pragma once

#include "core/concurrency/KilnAtomicFloatPair.h"
#include "processor/parameters/KilnAudioParameterUI.h"
#include "processor/parameters/KilnMetaParameter.h"
#include "processor/parameters/KilnParameterChangeSet.h"
#include "product/KilnLanguage.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

/** One of the product's 28 parameters: the object the host, the controls,
    presets, undo, the compare slots and the MIDI map all act on.

    It stores the plain value (in the units of the parameter's range), always
    rounded to the display resolution and clamped to the range, and hands the
    host the normalised value (0..1). It keeps the value before the latest
    change once for the audio thread and once for the editor, counts change
    gestures per source so that the host sees one gesture while any source has
    one open, and makes the value texts (KilnParameterText.h).

    Threads. setValue() may run on the message thread, on the host's threads
    and on the audio thread (host automation on Linux, MIDI-mapped changes): it
    only exchanges atomics, never allocates, locks or notifies anyone. Callers
    that act for the user (controls, presets, undo, state loading) tell the
    listeners themselves with sendValueChangedMessageToListeners(), so the host
    hears each change exactly once. Gestures, links, the excluded-value set and
    the configuration flags' writers run on the message thread.

    Non-finite input never reaches the rounding: setValue() ignores it (the
    current value stays), and the host text of a non-finite number parses to
    the current value.

    @code
    KilnAudioParameter::ScopedGesture gesture (parameter, KilnAudioParameter::mouseSource);
    parameter.setValue (0.75f);
    parameter.sendValueChangedMessageToListeners (parameter.getValue());
    @endcode

    @see KilnAudioParameterUI, KilnMetaParameter, KilnParameterText
*/
class KilnAudioParameter : public juce::AudioProcessorParameterWithID, public KilnAudioParameterUI, public KilnMetaParameter
{
public:
    /** Gesture sources; any other id is counted as a source of its own. */
    static constexpr int32_t mouseSource = 0;
    static constexpr int32_t keyboardSource = 1;
    static constexpr int32_t programmaticSource = 2; ///< links, MIDI notifications, dropped files

    /** A value text and whether it is a per-value label (such as "Min"). */
    struct ValueText
    {
        juce::String text;
        bool isLabel = false;
    };

    /** Opens a gesture of one source for its lifetime (message thread). */
    class ScopedGesture
    {
    public:
        ScopedGesture (KilnAudioParameter& parameterToChange, int32_t gestureSource);
        ~ScopedGesture();

        ScopedGesture (const ScopedGesture&) = delete;
        ScopedGesture& operator= (const ScopedGesture&) = delete;

    private:
        KilnAudioParameter& parameter;
        int32_t source;
    };

    //==============================================================================
    /** Builds the parameter of the table row its identifier names.
        @param parameterID        "0" to "27" (or the row's camel-case identifier, such
                                  as "MasterPan"), with the table's version hint
        @param parameterName      the table's display name
        @param initialPlainValue  the starting and reset value in plain units; clamped to
                                  the range (a non-finite value gives the table default)
        Throws std::out_of_range "array::at" when the identifier names no row. */
    KilnAudioParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                        float initialPlainValue);
    ~KilnAudioParameter() override;

    //==============================================================================
    /** The normalised form of the current value (cached; any thread, lock-free). */
    float getValue() const override;

    /** Sets the value from a normalised value (any thread, lock-free, no notification).
        Ignored while the parameter is disabled or follows a link, and for NaN or
        infinite input; otherwise clamped to 0..1, rounded to the display resolution
        and stored. Raises the editor's change flag even when the value is unchanged;
        a changed value also raises the audio thread's (takeAudioChange). */
    void setValue (float newNormalisedValue) override;

    /** The normalised reset value, clamped to 0..1. */
    float getDefaultValue() const override;

    /** The number of distinct values (at least 1). */
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isAutomatable() const override;

    /** True when other parameters follow this one. */
    bool isMetaParameter() const override;

    /** The host's text of a normalised value, e.g. "5.6 %", "-3.00 dB", "1.500 s";
        the length limit is ignored. A non-finite value shows the current value. */
    juce::String getText (float normalisedValue, int maximumStringLength) const override;

    /** The normalised value of a text the host typed: its leading number in plain
        units, neither rounded nor clamped; one of the parameter's own value texts
        or labels gives its value, and "s" after a glide time counts seconds. A
        text that reads as NaN or infinity gives the current value
        (see KilnParameterText::normalisedForHostText). */
    float getValueForText (const juce::String& text) const override;

    //==============================================================================
    bool takeUIUpdate (float& current, float& previous) override;
    float getUIValue() const override;

    void setValueFromLink (bool notify, float normalisedValue) override;
    void linkedParameterChanged (uint32_t sourceIndex) override;

    //==============================================================================
    /** Opens a gesture of a source (message thread). The host hears a begin only
        when no source had a gesture open, and never for a non-automatable parameter. */
    void beginGesture (int32_t source);

    /** Closes a gesture of a source (message thread). The host hears the end when
        the last open gesture of any source closes; an end with nothing open is ignored. */
    void endGesture (int32_t source);

    /** The open gestures of a source (0 for a source never used). */
    int32_t getOpenGestureCount (int32_t source) const;

    //==============================================================================
    /** False for an excluded value, and for a value outside the range (NaN included). */
    bool isValueEnabled (float plainValue) const;

    /** A plain value rounded to a parameter's display resolution and clamped to
        its range; NaN gives the minimum, an index above 27 gives 0. Any thread. */
    static float snapToDisplayResolution (uint32_t index, float plainValue);

    //==============================================================================
    /** The text of a plain value without unit (see KilnParameterText::valueToText). */
    static ValueText valueToText (uint32_t index, bool singleTextAsIs, KilnLanguage::Language language,
                                  bool keepZeroFormat, float plainValue);

    /** The unit shown after a plain value (see KilnParameterText::unitForValue). */
    static juce::String unitForValue (uint32_t index, bool skipLongTextCheck, float plainValue);

    /** The value text, a space and the unit, as the slider and sketch controls show it. */
    juce::String getTextWithUnit (KilnLanguage::Language language, float plainValue) const;

    //==============================================================================
    /** The current plain value (any thread, lock-free). */
    float getPlainValue() const noexcept;

    /** The current plain value as the engine gets it (audio thread). Stored
        values are snapped already, and snapping keeps a snapped value. */
    float getValueForAudio() const noexcept;

    /** The value before the latest change, taken once (audio thread): exchanges
        the audio thread's previous-value record with the current value and
        returns the exchanged-out value. */
    float takePreviousValueForAudio() noexcept;

    /** Whether the value changed since the last call, taken once (audio
        thread): clears the change flag. True at the first call. */
    bool takeAudioChange() noexcept;

    /** Marks every change of the value in changes too, under the parameter's
        index, after raising the change flag (see KilnParameterChangeSet). Set
        once, before values are read for the audio thread, and null again
        before the set goes. */
    void setChangeSet (KilnParameterChangeSet* changes) noexcept;

    //==============================================================================
    /** The plain value reported as default (the default preset's or the table's). */
    float getResetValue() const noexcept;

    /** Replaces the reset value (message thread); NaN and infinities are ignored. */
    void setResetValue (float plainValue) noexcept;

    /** False while the channel configuration fixes the parameter: setValue() then ignores values. */
    bool isEnabled() const noexcept;
    void setEnabled (bool shouldBeEnabled) noexcept;

    /** True while the channel configuration hides the parameter's control. */
    bool isHiddenByConfiguration() const noexcept;
    void setHiddenByConfiguration (bool shouldBeHidden) noexcept;

    /** The plain values the channel configuration rules out (prepareToPlay; never
        while the audio thread processes). */
    void clearExcludedValues();
    void addExcludedValue (float plainValue);

    /** Marks a MIDI-driven change for the host (audio thread). */
    void markMidiChangePending() noexcept;

    /** Takes the MIDI-change mark (message thread): true when it was set. */
    bool takeMidiChangePending() noexcept;

private:
    /** Hashes a float by its bits, +0 and -0 alike (they compare equal). */
    struct FloatBitsHash
    {
        std::size_t operator() (float value) const noexcept;
    };

    /** Rounds and stores a normalised value already known to be finite and in
        0..1, and updates the previous-value records; returns the replaced value. */
    float storeNormalised (float normalisedValue) noexcept;
    void notifyLinkTargets (float normalisedValue, float replacedPlain);

    float normalise (float plainValue) const noexcept;
    int32_t totalOpenGestures() const;

    void followSwitch (const KilnMetaParameter& switchParameter);
    void followSource (const KilnMetaParameter& source);
    const KilnMetaParameter* firstSourceWithRole (LinkRole role) const;
    float linkedValue (float normalisedValue) const noexcept;

    //==============================================================================
    std::map<int32_t, int32_t> gestureCounts;
    std::atomic<bool> midiChangePending { false };
    const uint32_t parameterIndex;
    const int32_t numSteps;
    const std::vector<bool> excludedIndices;
    const bool hasExcludedIndices;
    std::atomic<float> resetValue;
    std::unordered_set<float, FloatBitsHash> excludedValues;
    const bool automatable;
    const bool discrete;
    std::atomic<bool> enabled { true };
    std::atomic<bool> hiddenByConfiguration { false };
    std::atomic<float> plainValue;
    std::atomic<float> previousForAudio;
    std::atomic<float> previousForUI { 0.0f };
    std::atomic<bool> audioChangePending { true };
    KilnParameterChangeSet* changeSet = nullptr;
    mutable KilnAtomicFloatPair normalisedCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnAudioParameter)
};

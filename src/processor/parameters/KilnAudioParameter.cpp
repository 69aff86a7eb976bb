/*
 * Holds one parameter's plain value in an atomic and converts it to and from the host's 0..1
 * scale. setValue() checks and clamps its input, then storeNormalised() rounds it, swaps it in,
 * records the replaced value for the audio thread and the editor, and raises a flag for each. The
 * two readers take their flag first and their record second. Linked parameters are called after
 * the store and write through storeNormalised() while they follow, because setValue() is then
 * closed to them. Gesture counts per source are merged so that the host sees a single begin and
 * end.
 */
#include "processor/parameters/KilnAudioParameter.h"

#include "processor/parameters/KilnDisplayResolution.h"
#include "processor/parameters/KilnParameterText.h"
#include "processor/parameters/KilnUTF8.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterRange.h"
#include "product/KilnParameterTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace
{
/** The table row an identifier names: its decimal number ("0" to "27"), or
    the row's camel-case identifier ("MasterPan"), which the processor uses
    where a format cannot take identifiers made of digits. Anything else throws
    std::out_of_range "array::at". */
const KilnParameterInfo& recordFor (const juce::ParameterID& parameterID)
{
    const auto text = parameterID.getParamID();
    // The empty check is needed because containsOnly() holds for an empty string, which would then
    // read as row 0. Three digits at most keep the number small; "28" or "999" still gets through
    // here and makes at() throw.
    if (text.isNotEmpty() && text.length() <= 3 && text.containsOnly ("0123456789"))
        return parameterInfoTable.at (static_cast<std::size_t> (text.getIntValue()));

    // A name that matches no row leaves named at end(), whose offset equals the table size, so
    // at() throws here as it does for a number that is too high.
    const auto named = std::find_if (parameterInfoTable.begin(), parameterInfoTable.end(),
                                     [&text] (const KilnParameterInfo& info) { return text == info.identifier; });
    return parameterInfoTable.at (static_cast<std::size_t> (named - parameterInfoTable.begin()));
}

int32_t stepsOf (const KilnParameterInfo& info)
{
    const auto count = static_cast<int32_t> (info.valueCount);
    return count < 2 ? 1 : count;
}

/** The starting value: clamped to the range, the table default when it is not a number. */
float clampedInitialValue (const KilnParameterInfo& info, float plainValue)
{
    // Tested before the clamp, since std::clamp hands a NaN back unchanged.
    if (! std::isfinite (plainValue))
        return info.defaultValue;
    // std::clamp needs its lower bound first, so the two limits are sorted: a row running from 10
    // down to 0 still clamps 12 to 10.
    return std::clamp (plainValue, std::min (info.minValue, info.maxValue), std::max (info.minValue, info.maxValue));
}
} // namespace

//==============================================================================
KilnAudioParameter::ScopedGesture::ScopedGesture (KilnAudioParameter& parameterToChange, int32_t gestureSource)
    : parameter (parameterToChange), source (gestureSource)
{
    // Only a reference is kept, so the parameter has to outlive this object.
    parameter.beginGesture (source);
}

KilnAudioParameter::ScopedGesture::~ScopedGesture()
{
    parameter.endGesture (source);
}

//==============================================================================
KilnAudioParameter::KilnAudioParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                                        float initialPlainValue)
    : juce::AudioProcessorParameterWithID (
        parameterID, parameterName,
        juce::AudioProcessorParameterWithIDAttributes().withAutomatable (recordFor (parameterID).valueKind
                                                                         != KilnParameterInfo::notAutomatableKind)),
      KilnMetaParameter (static_cast<uint32_t> (recordFor (parameterID).index), recordFor (parameterID).linkInverted == 1),
      gestureCounts { { mouseSource, 0 }, { keyboardSource, 0 }, { programmaticSource, 0 } },
      parameterIndex (KilnMetaParameter::index),
      numSteps (stepsOf (parameterInfoTable.at (parameterIndex))),
      excludedIndices (parameterInfoTable.at (parameterIndex).excludedValues),
      hasExcludedIndices (! excludedIndices.empty()),
      resetValue (clampedInitialValue (parameterInfoTable.at (parameterIndex), initialPlainValue)),
      automatable (parameterInfoTable.at (parameterIndex).valueKind != KilnParameterInfo::notAutomatableKind),
      discrete (parameterInfoTable.at (parameterIndex).valueKind == KilnParameterInfo::discreteKind),
      plainValue (snapToDisplayResolution (parameterIndex, resetValue.load())),
      previousForAudio (plainValue.load()),
      normalisedCache (plainValue.load(), parameterToNormalised (parameterIndex, plainValue.load()))
{
}

KilnAudioParameter::~KilnAudioParameter() = default;

//==============================================================================
float KilnAudioParameter::normalise (float plain) const noexcept
{
    // The cache is keyed by the plain value it was computed from, so a new value needs no
    // invalidation: it simply fails the comparison and is converted afresh. Two threads that miss
    // together both convert, and the later store replaces the earlier pair.
    const auto cached = normalisedCache.load();
    if (KilnAtomicFloatPair::sameBits (cached.first, plain))
        return cached.second;

    const float normalised = parameterToNormalised (parameterIndex, plain);
    normalisedCache.store (plain, normalised);
    return normalised;
}

float KilnAudioParameter::getValue() const
{
    return normalise (plainValue.load());
}

void KilnAudioParameter::setValue (float newNormalisedValue)
{
    // linkAccept is false while a link switch holds this parameter to its source; followSwitch()
    // sets and clears it.
    if (! enabled.load() || ! linkAccept.load())
        return;

    // A NaN or an infinity (a host value, a saved state) would reach the
    // rounding, whose quotient is taken as an integer: keep the current value.
    if (! std::isfinite (newNormalisedValue))
        return;

    // Link targets are handed this clamped but unrounded value, so each rounds to its own
    // resolution: an input of 1.2 reaches them as 1.0.
    const float normalised = std::clamp (newNormalisedValue, 0.0f, 1.0f);
    const float replaced = storeNormalised (normalised);

    if (! linkTargets.empty())
        notifyLinkTargets (normalised, replaced);
}

float KilnAudioParameter::storeNormalised (float normalisedValue) noexcept
{
    const float rounded = parameterFromNormalised (parameterIndex, normalisedValue);
    // Exchanging instead of loading and storing gives each of two competing writers the value it
    // really replaced.
    const float replaced = plainValue.exchange (rounded);

    // The previous-value records need no ordering of their own: the flags
    // raised after them (release) publish them to the readers, which take a
    // flag (acquire) before they read its record.
    if (replaced != rounded)
    {
        // The records hold the value before the latest change, not before the last read: going 3,
        // 5, 7 with no reader in between leaves 5.
        previousForAudio.store (replaced, std::memory_order_relaxed);
        previousForUI.store (replaced, std::memory_order_relaxed);
        // Raised before the index is marked in the change set. In the reverse order a reader could
        // find the mark, see the flag still down and miss the change.
        audioChangePending.store (true, std::memory_order_release);
        if (changeSet != nullptr)
            changeSet->markChanged (parameterIndex);
    }

    // Outside the condition, so input that rounds to the stored value still makes the next
    // takeUIUpdate() return true.
    uiDirty.store (true, std::memory_order_release);
    return replaced;
}

void KilnAudioParameter::notifyLinkTargets (float normalisedValue, float replacedPlain)
{
    // Stored before the calls below, because the targets read the new value back from this
    // parameter's link pair rather than receiving it as an argument.
    linkPair.exchange (normalisedValue, replacedPlain);
    for (const auto& [targetIndex, target] : linkTargets)
        target->linkedParameterChanged (parameterIndex);
}

float KilnAudioParameter::getDefaultValue() const
{
    // setResetValue() accepts any finite number, even one outside the range, hence the clamp.
    return std::clamp (parameterToNormalised (parameterIndex, resetValue.load()), 0.0f, 1.0f);
}

int KilnAudioParameter::getNumSteps() const
{
    return numSteps;
}

bool KilnAudioParameter::isDiscrete() const
{
    return discrete;
}

bool KilnAudioParameter::isAutomatable() const
{
    return automatable;
}

bool KilnAudioParameter::isMetaParameter() const
{
    return ! linkTargets.empty();
}

juce::String KilnAudioParameter::getText (float normalisedValue, int /*maximumStringLength*/) const
{
    // Uses the same conversion as storeNormalised(), so the text for a value in 0..1 is that of
    // the plain value which setting it would store.
    const float plain = std::isfinite (normalisedValue) ? parameterFromNormalised (parameterIndex, normalisedValue)
                                                        : plainValue.load();
    return juceStringFromUTF8 (KilnParameterText::hostText (parameterIndex, plain));
}

float KilnAudioParameter::getValueForText (const juce::String& text) const
{
    return KilnParameterText::normalisedForHostText (parameterIndex, text.toStdString(), text.getDoubleValue(),
                                                     getValue());
}

//==============================================================================
bool KilnAudioParameter::takeUIUpdate (float& current, float& previous)
{
    // The flag is cleared before the value is read. A change arriving in between raises it again
    // and is reported by the next call; clearing it afterwards would lose that change.
    if (! uiDirty.exchange (false))
        return false;

    // Leaves the current value as the next "previous", so an update without a real change reports
    // two equal values.
    const float before = previousForUI.exchange (plainValue.load());
    // The older value is converted first: the cache holds one pair, and converting the current
    // value last leaves that one cached for getValue().
    previous = normalise (before);
    current = getValue();
    return true;
}

float KilnAudioParameter::getUIValue() const
{
    return getValue();
}

//==============================================================================
void KilnAudioParameter::setValueFromLink (bool notify, float normalisedValue)
{
    // The gesture ends even when a listener throws.
    std::optional<ScopedGesture> gesture;
    // Same test as in setValue(), so the host gets no gesture around a value that would be
    // ignored. The gesture closes when the function returns, after the listeners were told.
    if (enabled.load() && linkAccept.load())
        gesture.emplace (*this, programmaticSource);

    setValue (normalisedValue);
    if (notify)
        sendValueChangedMessageToListeners (normalisedValue);
}

void KilnAudioParameter::linkedParameterChanged (uint32_t sourceIndex)
{
    // A source this parameter is not linked to is ignored.
    const auto entry = linkSources.find (static_cast<int32_t> (sourceIndex));
    if (entry == linkSources.end())
        return;

    const KilnMetaParameter& source = *entry->second;
    switch (source.getLinkRole())
    {
        case LinkRole::engine:
            // The engine's link hook is empty: no engine of this product acts
            // on links, so there is nothing to hand over.
            return;
        case LinkRole::switchParameter:
            followSwitch (source);
            return;
        case LinkRole::source:
            followSource (source);
            return;
        case LinkRole::none:
            return;
    }
}

const KilnMetaParameter* KilnAudioParameter::firstSourceWithRole (LinkRole role) const
{
    // With several sources of one role, the first in the order of linkSources wins.
    for (const auto& [sourceIndex, source] : linkSources)
        if (source->getLinkRole() == role)
            return source;
    return nullptr;
}

float KilnAudioParameter::linkedValue (float normalisedValue) const noexcept
{
    // An inverted link mirrors the value within 0..1: 0.3 becomes 0.7.
    return invertLink ? 1.0f - normalisedValue : normalisedValue;
}

// Reacts to the link switch being turned. Turning it on copies the source's value and closes
// setValue(); turning it off opens setValue() again.
void KilnAudioParameter::followSwitch (const KilnMetaParameter& switchParameter)
{
    const auto* follower = firstSourceWithRole (LinkRole::source);
    const auto change = switchParameter.getLinkPair();
    // Equal values mean the switch did not move. Comparing a normalised with a plain value works
    // where both scales agree, as for a switch that is 0 or 1.
    if (follower == nullptr || change.normalised == change.replacedPlain)
        return;

    const float value = linkedValue (follower->getLinkPair().normalised);
    if (change.normalised != 0.0f)
    {
        // Must bypass setValue(), which would also refuse the value if the link were already held.
        storeNormalised (std::clamp (value, 0.0f, 1.0f));
        linkAccept.store (false);
        return;
    }

    setValue (value);
    sendValueChangedMessageToListeners (getValue());
    linkAccept.store (true);
}

// Copies the source's value only while the switch is on. storeNormalised() gets past the closed
// setValue() and does not call this parameter's own link targets, so a followed change is not
// passed further along.
void KilnAudioParameter::followSource (const KilnMetaParameter& source)
{
    const auto* switchParameter = firstSourceWithRole (LinkRole::switchParameter);
    if (switchParameter == nullptr || switchParameter->getLinkPair().normalised == 0.0f)
        return;

    storeNormalised (std::clamp (linkedValue (source.getLinkPair().normalised), 0.0f, 1.0f));
}

//==============================================================================
int32_t KilnAudioParameter::totalOpenGestures() const
{
    int32_t total = 0;
    for (const auto& [source, count] : gestureCounts)
        total += count;
    return total;
}

void KilnAudioParameter::beginGesture (int32_t source)
{
    // Read before the count goes up, otherwise the new gesture would count as already open and the
    // host would never hear a begin.
    const bool anyOpen = totalOpenGestures() > 0;
    // A source id not used before gets its entry here, starting from 0.
    ++gestureCounts[source];

    if (! anyOpen && isAutomatable())
        beginChangeGesture();
}

void KilnAudioParameter::endGesture (int32_t source)
{
    if (totalOpenGestures() < 1)
        return;

    auto& count = gestureCounts[source];
    // Stops at 0 when this source has nothing open but another does. A negative count would cancel
    // the other source's gesture in the total and end it early for the host.
    count = count > 1 ? count - 1 : 0;

    // With mouse begin, programmatic begin, mouse end, programmatic end, only the last call brings
    // the total to 0 and reaches the host.
    if (totalOpenGestures() == 0 && isAutomatable())
        endChangeGesture();
}

int32_t KilnAudioParameter::getOpenGestureCount (int32_t source) const
{
    // Uses find() because operator[] would add an entry for an unknown source, and is not
    // available in a const method.
    const auto entry = gestureCounts.find (source);
    return entry != gestureCounts.end() ? entry->second : 0;
}

//==============================================================================
std::size_t KilnAudioParameter::FloatBitsHash::operator() (float value) const noexcept
{
    // An unordered set needs equal keys to hash alike. -0 equals +0 but has different bits, so
    // both are hashed as +0.
    return std::hash<uint32_t> {}(std::bit_cast<uint32_t> (value == 0.0f ? 0.0f : value));
}

bool KilnAudioParameter::isValueEnabled (float plain) const
{
    if (hasExcludedIndices)
    {
        // The rounded plain value is the index into the table's exclusion list; a position past
        // its end is not excluded.
        const auto position = static_cast<uint32_t> (kilnRoundHalfAway (plain));
        if (position < excludedIndices.size() && excludedIndices[position])
            return false;
    }

    // Matches exactly, so a value differing in its last bit from the one added is not found.
    if (! excludedValues.empty() && excludedValues.contains (plain))
        return false;

    const auto& info = parameterInfoTable.at (parameterIndex);
    // Both comparisons are false for NaN, which therefore counts as not enabled.
    return info.minValue <= plain && plain <= info.maxValue;
}

float KilnAudioParameter::snapToDisplayResolution (uint32_t index, float plain)
{
    return kilnSnapToDisplayResolution (index, plain);
}

//==============================================================================
KilnAudioParameter::ValueText KilnAudioParameter::valueToText (uint32_t index, bool singleTextAsIs,
                                                               KilnLanguage::Language language,
                                                               bool keepZeroFormat, float plain)
{
    const auto text = KilnParameterText::valueToText (index, singleTextAsIs, language, keepZeroFormat, plain);
    return { juceStringFromUTF8 (text.text), text.isLabel };
}

juce::String KilnAudioParameter::unitForValue (uint32_t index, bool skipLongTextCheck, float plain)
{
    return juceStringFromUTF8 (KilnParameterText::unitForValue (index, skipLongTextCheck, plain));
}

juce::String KilnAudioParameter::getTextWithUnit (KilnLanguage::Language language, float plain) const
{
    return juceStringFromUTF8 (KilnParameterText::textWithUnit (parameterIndex, language, plain));
}

//==============================================================================
float KilnAudioParameter::getPlainValue() const noexcept
{
    return plainValue.load();
}

float KilnAudioParameter::getValueForAudio() const noexcept
{
    return plainValue.load();
}

float KilnAudioParameter::takePreviousValueForAudio() noexcept
{
    // After a change from 2 to 5 this returns 2, and 5 on the next call. Call takeAudioChange()
    // first: its acquire is what makes the record written before the flag visible.
    return previousForAudio.exchange (plainValue.load());
}

bool KilnAudioParameter::takeAudioChange() noexcept
{
    // A plain load first: most parameters are unchanged in most blocks.
    if (! audioChangePending.load (std::memory_order_acquire))
        return false;
    // A change raised between the load and this exchange is covered by the same take, provided the
    // value is read afterwards.
    return audioChangePending.exchange (false, std::memory_order_acq_rel);
}

void KilnAudioParameter::setChangeSet (KilnParameterChangeSet* changes) noexcept
{
    // The pointer is not atomic, and storeNormalised() reads it on whichever thread sets a value,
    // so it must not be replaced while values can change.
    changeSet = changes;
}

//==============================================================================
float KilnAudioParameter::getResetValue() const noexcept
{
    return resetValue.load();
}

void KilnAudioParameter::setResetValue (float plain) noexcept
{
    // Stored as given, neither clamped nor rounded, and the current value stays as it is.
    if (std::isfinite (plain))
        resetValue.store (plain);
}

bool KilnAudioParameter::isEnabled() const noexcept
{
    return enabled.load();
}

void KilnAudioParameter::setEnabled (bool shouldBeEnabled) noexcept
{
    // Leaves the stored value alone; only later setValue() calls are affected.
    enabled.store (shouldBeEnabled);
}

bool KilnAudioParameter::isHiddenByConfiguration() const noexcept
{
    return hiddenByConfiguration.load();
}

void KilnAudioParameter::setHiddenByConfiguration (bool shouldBeHidden) noexcept
{
    // Independent of the enabled flag: hiding a parameter does not stop setValue().
    hiddenByConfiguration.store (shouldBeHidden);
}

void KilnAudioParameter::clearExcludedValues()
{
    excludedValues.clear();
}

void KilnAudioParameter::addExcludedValue (float plain)
{
    // Inserting may allocate and may rearrange the set, so isValueEnabled() must not run at the
    // same time.
    excludedValues.insert (plain);
}

void KilnAudioParameter::markMidiChangePending() noexcept
{
    // A flag, not a counter: several marks before the next take are reported as one.
    midiChangePending.store (true);
}

bool KilnAudioParameter::takeMidiChangePending() noexcept
{
    // Reading and clearing in one step keeps a mark set by the audio thread just after a separate
    // read from being wiped unseen.
    return midiChangePending.exchange (false);
}

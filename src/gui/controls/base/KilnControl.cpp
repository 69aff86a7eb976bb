/*
 * Binds one parameter to a drawn component and carries values both ways between them. Edits run
 * from stepFrom() into setPlainValue(), which snaps, stores and notifies; the shown value enters
 * separately through setDisplayedValue(), which feeds the painter and restarts its animation.
 * Enablement starts in refreshEnabledState(), which turns the parameter's own state into one flag
 * of disabledBy, and updateDisabledState() combines those flags into shownDisabled. A kind with
 * its own painter installs it before finishConstruction(), because that call changes the painter's
 * settings and runs overridable hooks.
 */
#include "gui/controls/base/KilnControl.h"

#include "core/types/KilnCheckedRow.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "gui/controls/base/KilnStepMode.h"
#include "gui/controls/base/KilnTapTempo.h"
#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/controls/base/KilnValueTextStyles.h"
#include "gui/controls/stepping/KilnStepFilter.h"
#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "processor/parameters/KilnUTF8.h"
#include "product/KilnLanguage.h"
#include "product/KilnParameterConversions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace
{
constexpr int32_t steppedControlClass = 13;
// Value of a row's enableRule that selects isEnabledByControllers(); with other values a single
// set flag in disabledBy is enough to disable the control.
constexpr int32_t dependencyModeRule = 1;
constexpr float tapPulseMs = 90.0f;

// Runs inside the initialiser list, so a null pointer throws before displayedValue is read through
// the parameter.
KilnAudioParameter* requireParameter (KilnAudioParameter* parameter)
{
    if (parameter == nullptr)
        throw std::invalid_argument ("KilnControl: no parameter");
    return parameter;
}

bool isBipolarParameter (const KilnParameterInfo& row, unsigned index)
{
    // The comparison is strict: a range that starts at exactly 0 is not bipolar, and a discrete
    // parameter is not bipolar even with negative values.
    return row.valueKind != KilnParameterInfo::discreteKind && stepRecordFor (index).minValue < 0.0f;
}

bool containsIndex (const std::vector<int32_t>& indices, unsigned index)
{
    return std::find (indices.begin(), indices.end(), static_cast<int32_t> (index)) != indices.end();
}

/** In dependency mode, every parameter whose dependents list this one and
    that is not on this one's required list, each with flag true. */
std::map<unsigned, std::atomic<bool>> controllersOf (const KilnParameterTable::Records& table, unsigned index)
{
    // If row 5 requires {2} and rows 2 and 7 both list 5 among their targets, the result is {7:
    // true}: 2 is left out because isEnabledByControllers() tests the required list separately.
    // The index is not checked here; the constructor has already passed it through
    // kilnCheckedRow() when it initialised info.
    std::map<unsigned, std::atomic<bool>> controllers;
    const auto& row = table[index];
    if (row.enableRule != dependencyModeRule)
        return controllers;

    for (unsigned i = 0; i < table.size(); ++i)
        if (! containsIndex (row.enableSources, i) && containsIndex (table[i].disableTargets, index))
            controllers.try_emplace (i, true);
    return controllers;
}

bool isInsideWithEdges (const KilnRectF& area, float x, float y)
{
    // All four edges count as inside, unlike isInHitArea(): with x 10 and width 20, a point at 30
    // is inside here but outside there.
    return x >= area.x && y >= area.y && x <= area.right() && y <= area.bottom();
}
} // namespace

//==============================================================================
uint32_t KilnControl::LookAndFeelMethods::getControlColour (const KilnControl& control) const
{
    return lookAndFeel.getControlColour (control.parameterIndex);
}

//==============================================================================
KilnControl::KilnControl (KilnAudioParameter* parameterToEdit, unsigned index, Options controlOptions,
                          TapOptions controlTapOptions, const KilnParameterTable::Records& table)
    : KilnFocusRing (static_cast<int> (index)),
      drawing (getSharedDrawing()),
      parameter (requireParameter (parameterToEdit)),
      parameterIndex (index),
      options (controlOptions),
      tapOptions (controlTapOptions),
      info (kilnCheckedRow (table, index)),
      isGroupedStyle (info.controlClass == KilnControl::groupedStyleClass),
      isBipolar (isBipolarParameter (info, index)),
      isTempoSyncable (isTempoSyncableDescriptor (info)),
      displayedValue (parameter->getValue()),
      typedText ([this] (const juce::String& text) { textEntryChanged (text); }),
      controllers (controllersOf (table, index))
{
    mouse.wheel = KilnWheelAccumulator (options.invertWheel, info.controlClass == steppedControlClass);
    if (tapOptions.tapEnabled)
        tapTempo = std::make_unique<TapTempo> (info);

    addKeyListener (static_cast<KilnKeyHandler*> (this));
    ignoreKeyRepeat = options.ignoreKeyRepeat;

    setTooltip (juceStringFromLatin1 (info.name));

    // Gives the base a valid painter at once, since the lines below and the other methods use it
    // without a null check. A kind may replace it later.
    installPainter (std::make_shared<Painter> (Painter::numAnimations, info, displayedValue.load()));

    // Before C++20 a default-constructed atomic holds no defined value, so each flag is set
    // explicitly. Starting at false means that no parameter disables the control yet.
    for (auto& flag : disabledBy)
        flag.store (false);
    setWantsKeyboardFocus (true);
    painter->contentChanged.store (true);
    redrawRequested.store (true);
}

KilnControl::~KilnControl()
{
    removeKeyListener (static_cast<KilnKeyHandler*> (this));
}

KilnParameterInfo KilnControl::rowOrNeutral (const KilnParameterTable::Records& table, unsigned index)
{
    return index < table.size() ? table[index] : KilnParameterInfo {};
}

KilnControl::TapOptions KilnControl::tapOptionsFor (const KilnParameterInfo& row)
{
    // A row with a tap scale but control class 0 gives {true, false}: it keeps a tap record, but
    // clicks do not count as taps.
    const bool taps = row.tapScale != 0.0f;
    return { taps, taps && row.controlClass != 0 };
}

void KilnControl::finishConstruction()
{
    // These steps are kept out of the base constructor because virtual calls made there would not
    // reach a kind's overrides. The forced redraw comes last so that it picks up the enablement
    // and whatever the hooks changed.
    if (info.noAnimation)
        painter->animations.at (Painter::valueChange).animated = false;
    updateMouseCursor();
    refreshEnabledState();
    displayedValueChanged();
    needsRedraw (true);
}

void KilnControl::installPainter (std::shared_ptr<Painter> newPainter)
{
    // The control and the component share ownership of the painter. The pulse length belongs to
    // the painter, so it has to be set again on each replacement.
    painter = std::move (newPainter);
    setPainter (painter);
    painter->animations.at (Painter::tapPulse).setDuration (tapPulseMs);
}

//==============================================================================
void KilnControl::refreshEnabledState()
{
    const bool linkEnabled = parameter->isEnabled() && parameter->acceptsLinkedValues();
    parameterEnabled.store (linkEnabled);
    setEnabled (linkEnabled);

    const bool disabled = ! linkEnabled;
    // exchange() returns the previous flag, so the combined state is worked out again only when
    // this parameter's own flag flips.
    if (disabledBy[parameterIndex].exchange (disabled) != disabled)
        updateDisabledState();

    const bool lockable = info.index != 0 && info.momentary == 0;
    if (painter->data.staged().lockable != lockable)
        painter->data.write()->lockable = lockable;

    needsRepaint.store (true);
}

bool KilnControl::isEnabledByControllers() const
{
    // Three tests in order: the control's own flag, then the required parameters, of which none
    // may disable it, then the controllers, of which one that does not disable it is enough. With
    // controllers 7 and 9, a flag set for 7 alone leaves the control enabled; flags set for both
    // disable it. An empty controller map ends in false.
    if (disabledBy[parameterIndex].load())
        return false;
    // The range test makes negative or too large entries count for nothing instead of indexing
    // outside the array.
    for (const auto required : info.enableSources)
        if (required >= 0 && static_cast<std::size_t> (required) < disabledBy.size()
            && disabledBy[static_cast<std::size_t> (required)].load())
            return false;
    for (const auto& [index, counts] : controllers)
        if (counts.load() && ! disabledBy[index].load())
            return true;
    return false;
}

bool KilnControl::isDisabledByAnyParameter() const
{
    return std::any_of (disabledBy.begin(), disabledBy.end(), [] (const auto& flag) { return flag.load(); });
}

void KilnControl::updateDisabledState()
{
    const bool enabled = info.enableRule == dependencyModeRule ? isEnabledByControllers() : ! isDisabledByAnyParameter();
    const bool disabled = ! enabled;
    if (shownDisabled.exchange (disabled) != disabled)
        painter->animations[Painter::disabledLook].restart();
}

bool KilnControl::setDisplayedValue (float normalisedValue)
{
    // The comparison is exact, so even the smallest change restarts the animation. NaN never
    // equals itself and therefore always passes.
    if (normalisedValue == displayedValue.load())
        return false;

    // Both the atomic and the painter's copy are updated before the hook runs, so an override of
    // displayedValueChanged() that calls currentPlainValue() gets the new value.
    displayedValue.store (normalisedValue);
    painter->data.write()->value = normalisedValue;
    painter->animations[Painter::valueChange].restart();
    displayedValueChanged();
    painter->contentChanged.store (true);
    redrawRequested.store (true);
    return true;
}

void KilnControl::setLocked (bool locked)
{
    if (info.index == 0 || info.momentary != 0 || painter->data.staged().locked == locked)
        return;
    painter->data.write()->locked = locked;
    needsRepaint.store (true);
}

void KilnControl::setDimmed (bool dimmed)
{
    // Set before the early return, so the focus wish is applied even when the dimmed look is
    // already right.
    setWantsKeyboardFocus (! dimmed);
    if (painter->data.staged().dimmed == dimmed)
        return;
    painter->data.write()->dimmed = dimmed;
    painter->animations[Painter::dimming].restart();
}

float KilnControl::setPlainValue (bool repaint, float plainValue)
{
    if (! std::isfinite (plainValue))
        return parameter->getValue();

    // Snapping happens in plain units, where the step grid is defined, and only the result is
    // normalised. displayedValue is not written here; it changes through setDisplayedValue(), so
    // the returned value can be ahead of the one shown.
    const float snapped = snapPlainValue (parameterIndex, KilnGranularity::fine, plainValue);
    const float normalised = parameterToNormalised (parameterIndex, snapped);
    parameter->setValue (normalised);
    parameter->sendValueChangedMessageToListeners (normalised);
    if (repaint)
        requestValueRedraw();
    return normalised;
}

float KilnControl::currentPlainValue() const
{
    const float shown = displayedValue.load();
    if (std::isnan (shown))
        return shown;
    return snapPlainValue (parameterIndex, KilnGranularity::fine, parameterFromNormalised (parameterIndex, shown));
}

void KilnControl::cancelTextEntry()
{
    if (options.textEntryKind == KilnTextEntry::none)
        return;

    // Setting the text also reaches textEntryChanged(), through the callback given to typedText in
    // the constructor.
    typedText.set ({});
    if (options.textEntryKind != KilnTextEntry::choiceByDigits)
        requestValueRedraw();
}

void KilnControl::requestValueRedraw()
{
    painter->contentChanged.store (true);
    redrawRequested.store (true);
    needsRepaint.store (true);
}

//==============================================================================
bool KilnControl::acceptsKeysFrom (juce::Component* originatingComponent)
{
    return ! menuOpen && KilnKeyHandler::acceptsKeysFrom (originatingComponent);
}

void KilnControl::updateMouseCursor() {}

void KilnControl::setLanguage (LanguageAndScheme languageAndScheme, bool hoverMarkers)
{
    // Checked before the cast and the code lookup, so neither sees an index outside the
    // enumeration.
    if (languageAndScheme.language < 0 || languageAndScheme.language >= KilnLanguage::numLanguages)
        return;

    const auto code = KilnLanguage::getLanguageCode (static_cast<KilnLanguage::Language> (languageAndScheme.language));
    if (const auto offset = info.languageOffsets.find (code); offset != info.languageOffsets.end())
        setTransform (juce::AffineTransform::translation (offset->second.x, offset->second.y));

    {
        // The inner block ends the write handle's life before the redraw is requested.
        auto data = painter->data.write();
        data->language = languageAndScheme.language;
        data->colourScheme = languageAndScheme.scheme;
        data->hoverMarkers = hoverMarkers;
        if (! hoverMarkers)
            data->hover = false;
    }
    requestValueRedraw(); // the value text's language and colour
}

KilnStepControl KilnControl::stepControl() const
{
    return { parameterIndex, info, options.wrapAround };
}

float KilnControl::stepFrom (juce::ModifierKeys modifiers, KilnStepDirection direction)
{
    // Typing is dropped first, so the step starts from the shown value and not from half-typed
    // text.
    cancelTextEntry();
    const auto mode = stepModeFor (modifiers, granularity.load());
    const float from = currentPlainValue();
    const auto neighbour = [&] (float value) {
        return direction == KilnStepDirection::up ? nextValueUp (stepControl(), mode, value)
                                                  : nextValueDown (stepControl(), mode, value);
    };

    // A continuous parameter takes this first neighbour as it is; only discrete ones go through
    // the search below.
    float next = neighbour (from);
    if (info.valueKind == KilnParameterInfo::discreteKind)
    {
        // Every value is tried at most once, so a parameter that refuses
        // every value gives up instead of stepping round for ever.
        const auto bounds = snapBoundsFor (parameterIndex);
        const float end = direction == KilnStepDirection::up ? bounds.upper : bounds.lower;
        // At least one try, so the first neighbour is tested even if the parameter reports no
        // steps.
        const int tries = std::max (parameter->getNumSteps(), 1);
        std::optional<float> allowed;
        for (int attempt = 0; attempt < tries && ! allowed; ++attempt)
        {
            // Each candidate is judged against the starting value, not against the last one
            // refused. Going up by ones from 1 with 2 refused, the first pass moves on to 3 and
            // the second accepts it.
            if (parameter->isValueEnabled (next) && isStepAllowed (mode, from, next))
                allowed = next;
            else if (! options.wrapAround && (direction == KilnStepDirection::up ? next >= end : next <= end))
                break;
            else
                next = neighbour (next);
        }
        if (! allowed)
            return parameter->getValue();
    }
    return setPlainValue (false, next);
}

float KilnControl::stepUp (juce::ModifierKeys modifiers)
{
    return stepFrom (modifiers, KilnStepDirection::up);
}

float KilnControl::stepDown (juce::ModifierKeys modifiers)
{
    return stepFrom (modifiers, KilnStepDirection::down);
}

bool KilnControl::isStepAllowed (KilnGranularity mode, float from, float to)
{
    return isStepAllowedFor (parameterIndex, info, mode, from, to);
}

void KilnControl::updateValueDisplay() {}

void KilnControl::displayedValueChanged() {}

void KilnControl::textEntryChanged (const juce::String&) {}

bool KilnControl::isInHitArea (juce::Point<float> point)
{
    const auto& area = info.activeArea;
    return point.x >= area.x && point.y >= area.y && point.x < area.right() && point.y < area.bottom();
}

//==============================================================================
void KilnControl::setVisible (bool shouldBeVisible)
{
    // The request is stored apart from the actual visibility, so it is not lost while the
    // configuration hides the control.
    visibleRequested = shouldBeVisible;
    KilnComponent::setVisible (shouldBeVisible && ! parameter->isHiddenByConfiguration());
}

bool KilnControl::hitTest (int x, int y)
{
    // Empty rectangles must be skipped because the edge test includes the borders: one with all
    // fields 0 would otherwise exclude the pixel at (0, 0).
    for (const auto& excluded : info.excludedRects)
        if (excluded.width > 0.0f && excluded.height > 0.0f
            && isInsideWithEdges (excluded, static_cast<float> (x), static_cast<float> (y)))
            return false;
    return KilnComponent::hitTest (x, y);
}

void KilnControl::focusGained (FocusChangeType cause)
{
    if (cause == focusChangedByMouseClick)
        mouse.lastFocusByClickMs = getClock().wallMs();
    // Held keys are only forgotten here, while focusLost() releases them through handleKeyUp(),
    // which can close the gesture an arrow key opened.
    forgetAllKeys();
    needsRepaint.store (true);
}

void KilnControl::focusLost (FocusChangeType)
{
    if (tapTempo != nullptr)
        tapTempo->reset();
    cancelTextEntry();
    releaseAllKeys();
    // Runs after the key release, which may already have closed the gesture; the count keeps it
    // from being ended twice.
    if (parameter->getOpenGestureCount (KilnAudioParameter::keyboardSource) > 0)
        parameter->endGesture (KilnAudioParameter::keyboardSource);
    needsRepaint.store (true);
}

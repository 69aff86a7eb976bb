/*
 * Builds the controls from the parameter table and then keeps them in step with values,
 * preferences, dimming and locks. The shared state is the vector of controls, where the position
 * is the table row and null marks a row without a control; methods that read it test for null
 * first. buildParameterControls() has to run before the rest, which otherwise find no controls or
 * throw. A value enters through pushParameterValue(), which shows it and then works through the
 * row's dependency lists.
 */
#include "gui/editor/controls/KilnEditorControls.h"

#include "core/types/KilnCheckedRow.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "model/prefs/KilnUserPrefRegistry.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterConversions.h"

#include <algorithm>

namespace
{
// The enableRule of a dependent that is enabled or disabled along with the controls whose rows
// list it in disableTargets.
constexpr int32_t linkFollowsControllers = 1;
} // namespace

KilnEditorControls::KilnEditorControls (juce::KilnAudioProcessor& processorToUse, KilnSketchPublic& sketchHostToUse,
                                        Layers layersToUse, Host& hostToUse)
    : processor (processorToUse), sketchHost (sketchHostToUse), layers (layersToUse), host (hostToUse)
{
}

//==============================================================================
void KilnEditorControls::buildParameterControls()
{
    // Expects an empty vector of controls, since the loop derives its row from the vector's size.
    // The layers must already have their positions, and the extra layers must exist, because
    // placing reads both.
    const auto& table = KilnParameterTable::records();
    // Sorted by focusOrder, so walking the map gives the keyboard-focus order whatever the row
    // order is. The row is kept beside the component to find its pane later.
    std::map<int32_t, std::pair<std::shared_ptr<KilnComponent>, unsigned>> byFocus;
    for (unsigned row = 0; row < table.size(); ++row)
    {
        auto built = KilnEditorControlKinds::build (processor, row, sketchHost, table);
        const auto& info = table[row];
        // A blank control has no component, so it is neither connected nor placed, but it still
        // gets its position in the vector below.
        if (built.component != nullptr)
        {
            const auto bounds = info.bounds.truncated();
            built.component->setBounds (bounds.x, bounds.y, bounds.width, bounds.height);
            // A range lists its two sliders here, so each is connected, while the bounds and focus
            // order come from its first row alone.
            for (const auto& control : built.controls)
                if (info.controlClass != KilnEditorControlKinds::sketchClass)
                {
                    control->menuShown.connect (this, [this] (bool shown) { host.controlMenuShown (shown); });
                    control->abActionRequested.connect (this, [this] (KilnControl::ABAction action) {
                        host.controlABActionRequested (action);
                    });
                }
            if (info.controlClass == KilnEditorControlKinds::sketchClass)
            {
                // JUCE keeps only the pointer to a key listener, so the sketch host's forwarder
                // must outlive the component.
                built.component->addKeyListener (&sketchHost.keyForwarder);
                sketchHost.sketchControls.push_back (built.component);
            }
            // Focus orders have to be unique among placed rows: try_emplace keeps the first
            // component under a number and drops a later one, which would then reach no layer.
            byFocus.try_emplace (info.focusOrder, built.component, row);
        }
        if (built.controls.empty())
            controls.push_back (nullptr); // a selector of no kind keeps the positions aligned
        for (auto& control : built.controls)
            controls.push_back (std::move (control));
        // Moves on to the last row covered, and the loop's increment does the rest. If row 4 is a
        // range, the vector grows from 4 to 6 entries, row becomes 5 and the next pass builds row
        // 6. For a single control the row stays as it is.
        row = unsigned (controls.size()) - 1;
    }
    placeControlsInFocusOrder (byFocus);
}

void KilnEditorControls::placeControlsInFocusOrder (
    const std::map<int32_t, std::pair<std::shared_ptr<KilnComponent>, unsigned>>& byFocus)
{
    for (const auto& [order, entry] : byFocus)
    {
        const auto& [component, row] = entry;
        auto* layer = layerForPane (KilnParameterTable::records()[row]);
        // A pane number without a layer leaves the component unplaced, though its controls stay in
        // the vector and still receive values.
        if (layer == nullptr)
            continue;
        // The table gives bounds in the coordinates of the layers' parent, but a child is
        // positioned relative to its layer. With a layer at x 600, a control at x 620 ends up at x
        // 20.
        component->setBounds (component->getBounds() - layer->getPosition());
        layer->childComponents.push_back (component);
        layer->addAndMakeVisible (*component);
    }
}

KilnMetaComponent* KilnEditorControls::layerForPane (const KilnParameterInfo& row)
{
    switch (row.pane)
    {
        case 0: return &layers.main;
        case 1: return &layers.sidebar;
        case 2:
        case 3: return &layers.advancedPane;
        // Throws std::out_of_range when the row names an extra layer that does not exist.
        case 4: return layers.extra.at (size_t (row.extraLayerIndex)).get();
        case 5: return &layers.bottom;
        default: return nullptr;
    }
}

void KilnEditorControls::applyControlPreferences (const juce::KilnUserPrefs::PrefRegistry& preferences)
{
    const int focusMode = int (preferences.doubleClickKeyEntry.getValue());
    const bool scrolling = preferences.scrolling.getValue();
    const bool tooltips = preferences.tooltips.getValue();
    const bool coarse = preferences.granularity.getValue() == juce::KilnUserPrefs::Granularity::coarse;
    for (const auto& control : controls)
    {
        if (control == nullptr)
            continue;
        control->keyboardFocusMode.store (focusMode);
        if (focusMode == 1)
            control->setMouseClickGrabsKeyboardFocus (false);
        // Both conditions are needed: the preference alone must not turn on the wheel for
        // selectors that do not take it.
        control->scrollEnabled.store (scrolling && KilnEditorControlKinds::takesWheelInput (control->info.controlClass));
        control->tooltipsEnabled.store (tooltips);
        control->granularity.store (coarse ? 1 : 0);
        // The map gets a raw pointer; ownership stays with the vector, so the entry is valid only
        // as long as the control lives.
        sketchHost.controlMap[control->parameterIndex] = control.get();
    }
}

//==============================================================================
void KilnEditorControls::pushParameterValues()
{
    for (const auto& row : KilnParameterTable::records())
    {
        const auto index = unsigned (kilnCheckedIndex (unsigned (row.index), juce::KilnAudioProcessor::numParameters));
        const float value = processor.getKilnParameter (int (index)).getValue();
        pushParameterValue (index, value, value);
    }
}

void KilnEditorControls::pushParameterValue (unsigned index, float uiValue, float value)
{
    // The bounds check here also covers the unchecked table lookup below, as the two have matching
    // positions. An index beyond the controls throws before anything has changed.
    auto& control = controls.at (index);
    const bool shownChanged = control != nullptr && control->setDisplayedValue (uiValue);
    sketchHost.setValue (index, uiValue, value);
    host.parameterValueShown (index, uiValue);

    const auto& row = KilnParameterTable::records()[index];
    // The dependency lists are keyed by plain values, not by the normalised 0 to 1 value, so it is
    // converted once for all of them.
    const float plainValue = parameterFromNormalised (index, uiValue);
    applyShowAndHideLists (row, plainValue);
    applyDisableMap (index, row, plainValue);
    // Has to come after the disable map, because followers copy the disabled state that the map
    // may just have changed.
    followLinkDependents();
    applySketchHideMap (index, row, plainValue);
    host.parameterValueRouted (index, uiValue, shownChanged && KilnEditorControlKinds::inAdvancedPane (row));
}

void KilnEditorControls::applyShowAndHideLists (const KilnParameterInfo& row, float plainValue)
{
    const auto& shows = row.valueShowsControls;
    const auto& hides = row.valueHidesControls;
    // Both lists must be filled for the row to have any effect; a row with only one of them is
    // ignored.
    if (shows.empty() || hides.empty())
        return;
    // The plain value serves as a list position, with any fraction cut off: 2.0 picks the third
    // entry of each list. A position past the end of either list changes nothing.
    const auto position = size_t (plainValue);
    if (position >= shows.size() || position >= hides.size())
        return;
    // Hiding goes first, so a control named in both entries ends up visible.
    for (const auto hidden : hides[position])
        if (auto& control = controls.at (size_t (hidden)))
            control->setVisible (false);
    for (const auto shown : shows[position])
        if (auto& control = controls.at (size_t (shown)))
            control->setVisible (true);
}

void KilnEditorControls::applyDisableMap (unsigned index, const KilnParameterInfo& row, float plainValue)
{
    if (row.disables.empty())
        return;
    // An exact match on the value is needed. Without one, no target counts as disabled, so each is
    // released from this parameter's hold.
    const auto entry = row.disables.find (plainValue);
    // Walks all possible targets, not just those listed for the current value, so that controls
    // disabled by the previous value are enabled again.
    for (const auto dependent : row.disableTargets)
    {
        auto& control = controls.at (size_t (dependent));
        if (control == nullptr)
            continue;
        const bool disabled = entry != row.disables.end()
                              && std::find (entry->second.begin(), entry->second.end(), dependent) != entry->second.end();
        // The flag is kept per controlling parameter, so releasing this one does not cancel
        // another's. exchange() returns the old flag, which limits the update to real changes.
        if (control->disabledBy[index].exchange (disabled) != disabled)
            control->updateDisabledState();
    }
}

void KilnEditorControls::followLinkDependents()
{
    const auto& table = KilnParameterTable::records();
    // Goes through the whole table, not just the row that changed, because the disable map may
    // have altered a leader in a different row.
    for (unsigned i = 0; i < table.size(); ++i)
        for (const auto dependent : table[i].disableTargets)
        {
            if (table.at (size_t (dependent)).enableRule != linkFollowsControllers)
                continue;
            auto& follower = controls.at (size_t (dependent));
            const auto& leader = controls.at (i);
            if (follower == nullptr || leader == nullptr)
                continue;
            // Reads the state the leader shows, so a follower is affected by whatever disabled the
            // leader, not only by its value.
            const bool enabled = ! leader->shownDisabled.load();
            if (follower->controllers.at (i).exchange (enabled) != enabled)
                follower->updateDisabledState();
        }
}

void KilnEditorControls::applySketchHideMap (unsigned index, const KilnParameterInfo& row, float plainValue)
{
    if (row.hidesSketchControls.empty())
        return;
    const auto entry = row.hidesSketchControls.find (plainValue);
    // Visits all layers the row can hide, so one hidden by the previous value is shown again when
    // the new value does not list it. The index passed along tells the sketch host which parameter
    // is asking.
    for (const auto layer : row.sketchHideTargets)
    {
        const bool hidden = entry != row.hidesSketchControls.end()
                            && std::find (entry->second.begin(), entry->second.end(), layer) != entry->second.end();
        sketchHost.setControlHidden (layer, index, hidden);
    }
}

//==============================================================================
void KilnEditorControls::refreshControlAvailability()
{
    for (const auto& control : controls)
    {
        if (control == nullptr)
            continue;
        const auto& parameter = *control->parameter;
        // Compares with the state the control last stored, so unchanged controls are not
        // refreshed.
        if ((parameter.isEnabled() && parameter.acceptsLinkedValues()) != control->parameterEnabled.load())
            control->refreshEnabledState();
    }
}

void KilnEditorControls::reapplyControlVisibility()
{
    for (const auto& control : controls)
        if (control != nullptr)
            control->setVisible (control->visibleRequested);
}

bool KilnEditorControls::collectHiddenParameters()
{
    std::set<unsigned> hidden;
    for (const auto& control : controls)
        if (control != nullptr && processor.getKilnParameter (int (control->parameterIndex)).isHiddenByConfiguration())
            hidden.insert (control->parameterIndex);
    // The set is rebuilt on each call and compared as a whole, so parameters that are no longer
    // hidden count as a change too.
    if (hidden == hiddenParameters)
        return false;
    hiddenParameters = hidden;
    return true;
}

//==============================================================================
void KilnEditorControls::setControlsDimmed (bool dimmed, ControlPanes panes)
{
    for (const auto& control : controls)
        if (control != nullptr && (panes == ControlPanes::all || control->info.pane == 0))
            control->setDimmed (dimmed);
}

//==============================================================================
KilnPluginStateFormat::LockStates KilnEditorControls::readParameterLockStates() const
{
    return processor.getPluginState().readParameterLockStates();
}

void KilnEditorControls::applyParameterLockStates (const KilnPluginStateFormat::LockStates& flags)
{
    // Starts as a copy, so a position without a control keeps its flag instead of being cleared.
    auto shown = flags;
    for (size_t index = 0; index < flags.size(); ++index)
    {
        auto& control = controls.at (index);
        if (control == nullptr)
            continue;
        control->setLocked (flags[index]);
        // Reads the lock back from the painter's staged data, since the control may have refused
        // it. A requested true that reads back false makes the two sets differ, and the corrected
        // set is stored below.
        shown[index] = control->painter->data.staged().locked;
    }
    if (shown != flags)
        processor.getPluginState().setParameterLockStates (shown);
}

void KilnEditorControls::toggleParameterLock (unsigned parameterIndex)
{
    const auto& control = controls.at (parameterIndex);
    // Parameter 0 and momentary controls cannot be locked.
    if (control == nullptr || control->parameterIndex == 0 || control->info.momentary != 0)
        return;
    auto flags = readParameterLockStates();
    flags.at (parameterIndex) = ! flags.at (parameterIndex);
    // Stored before it is shown, because applyParameterLockStates() writes only when a control
    // refuses a flag. In that case its corrected set replaces this one.
    processor.getPluginState().setParameterLockStates (flags);
    applyParameterLockStates (flags);
}

#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/base/KilnControl.h"
#include "processor/state/KilnPluginStateFormat.h"
#include "product/KilnParameterTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class KilnMetaComponent;
class KilnSketchPublic;

namespace juce
{
class KilnAudioProcessor;
namespace KilnUserPrefs
{
class PrefRegistry;
}
} // namespace juce

/** The editor's parameter controls: one per parameter, built from the
    parameter table and placed in the editor's layers in keyboard-focus
    order, with the preferences they follow, the routing of every parameter
    value into them and what depends on it, their dimming under modal views
    and the parameter locks they show.

    @code
    KilnEditorControls controls { processor, sketchHost, { main, sidebar, pane, bottom, extra }, host };
    controls.buildParameterControls();
    controls.applyControlPreferences (preferences);
    @endcode

    Threads: message thread only. */
class KilnEditorControls : private KilnSignals::Trackable
{
public:
    /** What the controls ask of the editor that holds them. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** A control's popup menu opened (true) or closed (false). */
        virtual void controlMenuShown (bool shown) = 0;

        /** A control asks for a compare-slot action. */
        virtual void controlABActionRequested (KilnControl::ABAction action) = 0;

        /** Parameter `index`'s control and the sketch host took the
            normalised `uiValue`; the controls that depend on it follow after
            this. */
        virtual void parameterValueShown (unsigned index, float uiValue) = 0;

        /** Everything that depends on parameter `index` followed `uiValue`;
            `advancedPaneControlChanged` when the parameter's control sits in
            the advanced pane and changed the value it shows. */
        virtual void parameterValueRouted (unsigned index, float uiValue, bool advancedPaneControlChanged) = 0;
    };

    /** The controls setControlsDimmed() reaches. */
    enum class ControlPanes
    {
        all,
        mainOnly
    };

    /** The editor's layers the controls are placed in, by the pane of their
        table row. */
    struct Layers
    {
        KilnMetaComponent& main;         ///< pane 0
        KilnMetaComponent& sidebar;      ///< pane 1
        KilnMetaComponent& advancedPane; ///< panes 2 and 3
        KilnMetaComponent& bottom;       ///< pane 5
        /** Pane 4, by the row's extraLayerIndex. */
        const std::vector<std::unique_ptr<KilnMetaComponent>>& extra;
    };

    /** Builds nothing yet; every argument must outlive this. */
    KilnEditorControls (juce::KilnAudioProcessor& processor, KilnSketchPublic& sketchHost, Layers layers, Host& host);

    KilnEditorControls (const KilnEditorControls&) = delete;
    KilnEditorControls& operator= (const KilnEditorControls&) = delete;

    /** Builds the control of every table row (KilnEditorControlKinds),
        connects the menu and compare-slot requests of every control but the
        sketch's to the host, hands the sketch's controls to the sketch host
        and places the controls in their layers in keyboard-focus order. */
    void buildParameterControls();

    /** Gives every control the DoubleClickKeyEntry, Scrolling, Tooltips and
        Granularity preferences and enters it in the sketch host's map of
        controls by parameter. */
    void applyControlPreferences (const juce::KilnUserPrefs::PrefRegistry& preferences);

    /** Routes every parameter's current value (pushParameterValue with the
        value as both the shown and the actual one). */
    void pushParameterValues();

    /** Shows a parameter's normalised value `uiValue` on its control and
        hands it, with the actual `value`, to the sketch host; then the
        value's show and hide lists, disable map, linked followers and the
        sketch layers it hides follow it, with the host told before and
        after. */
    void pushParameterValue (unsigned index, float uiValue, float value);

    /** Refreshes the enabled state of every control whose parameter's
        availability (enabled and taking linked values) changed. */
    void refreshControlAvailability();

    /** Shows or hides every control as it last asked to be. */
    void reapplyControlVisibility();

    /** Collects the parameters the host configuration hides. True when they
        differ from the ones collected before. */
    bool collectHiddenParameters();

    /** The parameters collectHiddenParameters() found hidden. */
    const std::set<unsigned>& getHiddenParameters() const noexcept { return hiddenParameters; }

    /** Dims or undims the controls of `panes`. */
    void setControlsDimmed (bool dimmed, ControlPanes panes);

    /** The 28 lock flags stored in the plug-in state. */
    KilnPluginStateFormat::LockStates readParameterLockStates() const;

    /** Shows the flags on the controls; when a control refuses one, stores
        the flags the controls show. */
    void applyParameterLockStates (const KilnPluginStateFormat::LockStates& flags);

    /** Inverts parameter `parameterIndex`'s stored lock and shows it; nothing
        for a parameter that cannot be locked. An index beyond the controls
        throws std::out_of_range. */
    void toggleParameterLock (unsigned parameterIndex);

    /** Parameter i's control at position i. */
    const std::vector<std::shared_ptr<KilnControl>>& getControls() const noexcept { return controls; }

private:
    void placeControlsInFocusOrder (const std::map<int32_t, std::pair<std::shared_ptr<KilnComponent>, unsigned>>& byFocus);
    KilnMetaComponent* layerForPane (const KilnParameterInfo& row);
    void applyShowAndHideLists (const KilnParameterInfo& row, float plainValue);
    void applyDisableMap (unsigned index, const KilnParameterInfo& row, float plainValue);
    void followLinkDependents();
    void applySketchHideMap (unsigned index, const KilnParameterInfo& row, float plainValue);

    juce::KilnAudioProcessor& processor;
    KilnSketchPublic& sketchHost;
    Layers layers;
    Host& host;
    std::vector<std::shared_ptr<KilnControl>> controls;
    std::set<unsigned> hiddenParameters;
};

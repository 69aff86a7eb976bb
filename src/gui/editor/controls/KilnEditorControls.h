#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/base/KilnControl.h"
#include "product/KilnParameterTable.h"

#include <cstdint>
#include <map>
#include <memory>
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
    order, with the preferences they follow.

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

    /** Parameter i's control at position i. */
    const std::vector<std::shared_ptr<KilnControl>>& getControls() const noexcept { return controls; }

private:
    void placeControlsInFocusOrder (const std::map<int32_t, std::pair<std::shared_ptr<KilnComponent>, unsigned>>& byFocus);
    KilnMetaComponent* layerForPane (const KilnParameterInfo& row);

    juce::KilnAudioProcessor& processor;
    KilnSketchPublic& sketchHost;
    Layers layers;
    Host& host;
    std::vector<std::shared_ptr<KilnControl>> controls;
};

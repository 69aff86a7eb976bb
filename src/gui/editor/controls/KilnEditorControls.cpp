#include "gui/editor/controls/KilnEditorControls.h"

#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "model/prefs/KilnUserPrefRegistry.h"
#include "processor/KilnAudioProcessor.h"

KilnEditorControls::KilnEditorControls (juce::KilnAudioProcessor& processorToUse, KilnSketchPublic& sketchHostToUse,
                                        Layers layersToUse, Host& hostToUse)
    : processor (processorToUse), sketchHost (sketchHostToUse), layers (layersToUse), host (hostToUse)
{
}

//==============================================================================
void KilnEditorControls::buildParameterControls()
{
    const auto& table = KilnParameterTable::records();
    std::map<int32_t, std::pair<std::shared_ptr<KilnComponent>, unsigned>> byFocus;
    for (unsigned row = 0; row < table.size(); ++row)
    {
        auto built = KilnEditorControlKinds::build (processor, row, sketchHost, table);
        const auto& info = table[row];
        if (built.component != nullptr)
        {
            const auto bounds = info.bounds.truncated();
            built.component->setBounds (bounds.x, bounds.y, bounds.width, bounds.height);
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
                built.component->addKeyListener (&sketchHost.keyForwarder);
                sketchHost.sketchControls.push_back (built.component);
            }
            byFocus.try_emplace (info.focusOrder, built.component, row);
        }
        if (built.controls.empty())
            controls.push_back (nullptr); // a selector of no kind keeps the positions aligned
        for (auto& control : built.controls)
            controls.push_back (std::move (control));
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
        if (layer == nullptr)
            continue;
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
        control->scrollEnabled.store (scrolling && KilnEditorControlKinds::takesWheelInput (control->info.controlClass));
        control->tooltipsEnabled.store (tooltips);
        control->granularity.store (coarse ? 1 : 0);
        sketchHost.controlMap[control->parameterIndex] = control.get();
    }
}

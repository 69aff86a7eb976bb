/*
 * Turns clicks on the toolbar and the task strip into actions on the processor or requests to the
 * editor's Host. Signals are connected once per button, and each slot runs its action inside a
 * guard that picks a branch by button id. Window scaling goes through one helper that asks for the
 * size first and stores the percentage afterwards, and the next zoom step starts from that stored
 * value. Preset and compare actions look up their controller at each click and do nothing while it
 * is null.
 */
#include "gui/editor/tasks/KilnEditorTaskActions.h"

#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/editor/window/KilnEditorWindowSize.h"
#include "gui/toolbars/KilnTaskButtons.h"
#include "gui/toolbars/KilnToolbar.h"
#include "gui/toolbars/KilnZoomSteps.h"
#include "model/presets/KilnCurrentStateURL.h"
#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "platform/browser/BrowserLauncher.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnPluginInfo.h"

namespace
{
// Each limit is held twice, as the scale the window is asked for and as the percentage that is
// stored. The two of a pair must change together, or the next zoom step would start from a
// percentage the window does not have.
constexpr float smallestZoomScale = 0.79999995f;
constexpr int smallestZoomPercent = 80;
constexpr float largestZoomScale = 2.0f;
constexpr int largestZoomPercent = 200;

juce::Point<int> taskButtonTopLeft (ForgeTaskButtonId id)
{
    const auto& bounds = KilnPluginInfo::get().taskButton (id).bounds;
    return { int (bounds.x), int (bounds.y) };
}
} // namespace

KilnEditorTaskActions::KilnEditorTaskActions (juce::KilnAudioProcessor& owner, Host& editor) : processor (owner), host (editor)
{
}

// A button's action runs inside the button's mouse handling: nothing it
// throws may reach the host.
void KilnEditorTaskActions::connectToolbarButtons (const KilnToolbar& toolbar)
{
    using KilnEditorFaults::guard;
    constexpr auto step = KilnEditorFaults::Step::buttonAction;
    for (const auto& [id, button] : toolbar.getItems())
    {
        // The capture `id = id` copies the structured binding, which C++17 does not let a lambda
        // capture by its plain name. The slot also runs long after the loop has ended, so it needs
        // its own copy.
        button->clicked.connect (this, [this, id = id] (unsigned state, unsigned) { guard (step, [&] { taskButtonClicked (id, int (state)); }); });
        button->altClicked.connect (this, [this, id = id] (unsigned) { guard (step, [&] { taskButtonAltClicked (id); }); });
        button->commandClicked.connect (this, [this, id = id] (unsigned) { guard (step, [&] { taskButtonCommandClicked (id); }); });
    }
}

void KilnEditorTaskActions::connectTaskStrip (const KilnTaskButtons& strip)
{
    // The id of the loop is not used here: the signal's second word names the button, and
    // taskStripButtonClicked turns it back into an id.
    for (const auto& [id, button] : strip.getButtons())
        button->clicked.connect (this, [this] (unsigned state, unsigned kindWord) {
            KilnEditorFaults::guard (KilnEditorFaults::Step::buttonAction, [&] { taskStripButtonClicked (state, kindWord); });
        });
}

//==============================================================================
void KilnEditorTaskActions::taskButtonClicked (ForgeTaskButtonId id, int state)
{
    using Id = ForgeTaskButtonId;
    switch (id)
    {
        case Id::Undo: processor.getUndoManager().undo(); break;
        case Id::Redo: processor.getUndoManager().redo(); break;
        case Id::PrevPreset: stepPreset (-1); break;
        case Id::NextPreset: stepPreset (1); break;
        case Id::Presets:
            // The state is the one after the click, so 1 means the button has just been switched
            // on and the browser has to open.
            if (state == 1)
                host.openPresetBrowser();
            else
                host.closeModalLevel();
            break;
        case Id::ToggleA:
        // Both buttons run the same toggle. Which slot ends up in use is decided by the parameter
        // manager and not by the button that was clicked.
        case Id::ToggleB: toggleCompareSlot (false); break;
        case Id::CopyAB: toggleCompareSlot (true); break;
        case Id::Preferences:
        case Id::Diagnostics:
        case Id::Language:
        case Id::MidiLearn: showMenuAtTaskButton (id, host.buildTaskButtonMenu (id)); break;
        case Id::Manual: launchInDefaultBrowser (KilnPluginInfo::get().manualUrl); break;
        case Id::SettingsURL: openCurrentSettings(); break;
        case Id::ZoomIn:
        case Id::ZoomOut: stepZoom (id); break;
        // The first three of these act through taskStripButtonClicked instead. Listing ids without
        // a default lets the compiler warn when a new id has no case.
        case Id::AdvancedControls:
        case Id::ShowPluginOptions:
        case Id::GetCurrentSettings:
        case Id::PrereleaseVersion: break;
    }
}

void KilnEditorTaskActions::taskButtonAltClicked (ForgeTaskButtonId id)
{
    // The zoom ids are tested first, so the preset controller is fetched just for the remaining
    // ids. The scale 1.0 and the 100 percent describe the same size.
    if (id == ForgeTaskButtonId::ZoomIn || id == ForgeTaskButtonId::ZoomOut)
        takeWindowScale (1.0f, 100);
    else if (const auto presets = processor.getPresetController(); presets != nullptr && id == ForgeTaskButtonId::Presets)
        presets->reselectLastRecordedPreset();
}

void KilnEditorTaskActions::taskButtonCommandClicked (ForgeTaskButtonId id)
{
    if (id == ForgeTaskButtonId::ZoomOut)
        takeWindowScale (smallestZoomScale, smallestZoomPercent);
    else if (id == ForgeTaskButtonId::ZoomIn)
        takeWindowScale (largestZoomScale, largestZoomPercent);
    else if (id == ForgeTaskButtonId::SettingsURL)
        juce::SystemClipboard::copyTextToClipboard (getCurrentStateURL (processor));
}

void KilnEditorTaskActions::taskStripButtonClicked (unsigned state, unsigned kindWord)
{
    // The word comes from the signal as a plain number. A value that matches none of the three
    // cases ends in the default and does nothing.
    switch (ForgeTaskButtonId (kindWord))
    {
        case ForgeTaskButtonId::AdvancedControls: host.openAdvancedPane (state != 0); break;
        case ForgeTaskButtonId::ShowPluginOptions:
        {
            const auto& bounds = KilnPluginInfo::get().taskButton (ForgeTaskButtonId::ShowPluginOptions).bounds;
            host.showContextMenuAt ({ int (bounds.x), int (bounds.y + bounds.height) });
            break;
        }
        case ForgeTaskButtonId::GetCurrentSettings: openCurrentSettings(); break;
        default: break;
    }
}

void KilnEditorTaskActions::handleABAction (KilnControl::ABAction action)
{
    if (action == KilnControl::ABAction::toggle)
        toggleCompareSlot (false);
    else if (action == KilnControl::ABAction::copyToBoth)
        toggleCompareSlot (true);
}

//==============================================================================
void KilnEditorTaskActions::stepPreset (int direction)
{
    const auto presets = processor.getPresetController();
    // Stepping is relative to the current index, so without a selected preset there is no place to
    // step from.
    if (presets == nullptr || ! presets->hasSelectedPreset())
        return;
    const auto count = unsigned (presets->getEntries().size());
    // With no entries, the unsigned `count - 1` below would wrap round to a huge index.
    if (count == 0)
        return;
    const auto current = presets->getCurrentIndex();
    // The ends are tested before the index is changed, so it never has to go below zero. With 5
    // presets, stepping back from 0 gives 4, stepping back from 3 gives 2, and stepping forward
    // from 4 gives 0.
    const auto next = direction < 0 ? (current == 0 ? count - 1 : current - 1) : (current + 1 >= count ? 0 : current + 1);
    presets->selectPreset (next, 1, true);
}

void KilnEditorTaskActions::toggleCompareSlot (bool copy)
{
    auto* manager = processor.getParameterManager();
    const auto presets = processor.getPresetController();
    if (manager == nullptr || presets == nullptr)
        return;
    // The manager returns the slot now in use, and that result is what the toolbar shows, so the
    // display follows the manager and keeps no state of its own here.
    const int slot = manager->toggleAB (presets->getLastPresetUuid(), copy);
    host.showCompareSlot (slot);
}

void KilnEditorTaskActions::stepZoom (ForgeTaskButtonId id)
{
    // The pane's state is read once and used for both the limits and the base width. The two must
    // describe the same window, because the zoom steps are computed from them together.
    const bool paneOpen = host.advancedPaneIsOpen();
    const bool limitedHost = processor.wrapperType == juce::AudioProcessor::wrapperType_AAX;
    const auto limits = KilnEditorWindowSize::forPane (paneOpen, 1.0f, limitedHost);
    const int base = paneOpen ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    const auto steps = computeZoomSteps (host.storedScalePercent(), unsigned (limits.minimum), unsigned (limits.maximum), unsigned (base));
    // The target is a whole percentage, and the scale is derived from it: 125 becomes 1.25 for the
    // window, while 125 itself is what gets stored.
    const int target = int (id == ForgeTaskButtonId::ZoomIn ? steps.zoomInPercent : steps.zoomOutPercent);
    takeWindowScale (float (target) * 0.01f, target);
}

bool KilnEditorTaskActions::takeWindowScale (float scale, int percent)
{
    // A refused size leaves the stored percentage alone, so the preference keeps matching the last
    // size that was granted. Storing first would make the next zoom step count from a size the
    // window never took.
    if (! host.resizeWindowForScale (scale))
        return false;
    host.storeScalePercent (percent);
    return true;
}

// The menu is taken by value because Host::showMenuAt needs a modifiable object, and the menu
// built for a button arrives as a temporary.
void KilnEditorTaskActions::showMenuAtTaskButton (ForgeTaskButtonId id, juce::PopupMenu menu)
{
    host.showMenuAt (taskButtonTopLeft (id), menu);
}

void KilnEditorTaskActions::openCurrentSettings()
{
    // The URL is built from the processor at the moment of the click. The toolbar's and the
    // strip's settings buttons both end up here.
    launchInDefaultBrowser (getCurrentStateURL (processor).toStdString());
}

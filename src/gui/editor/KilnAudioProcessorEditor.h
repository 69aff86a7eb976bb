#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/editor/frame/KilnEditorCPUFrame.h"
#include "gui/editor/frame/KilnEditorPassScheduler.h"
#include "gui/editor/render/KilnEditorRenderPass.h"
#include "gui/editor/render/KilnEditorSketchFrame.h"
#include "gui/editor/window/KilnEditorTooltips.h"
#include "gui/editor/controls/KilnAdvancedPane.h"
#include "gui/editor/controls/KilnEditorControls.h"
#include "gui/editor/controls/KilnMidiMapHandOver.h"
#include "gui/editor/menus/KilnEditorMenuActions.h"
#include "gui/editor/menus/KilnEditorMenus.h"
#include "gui/editor/menus/KilnPopupInfo.h"
#include "gui/editor/menus/KilnPopupMenuHandler.h"
#include "gui/editor/modal/KilnEditorModalStack.h"
#include "gui/editor/settings/KilnEditorPreferences.h"
#include "gui/editor/tasks/KilnEditorMidiLearn.h"
#include "gui/editor/tasks/KilnEditorTaskActions.h"
#include "gui/presets/dialogs/KilnPresetModal.h"
#include "gui/foundation/animation/AnimatedValue.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"
#include "gui/foundation/layout/KilnLayoutComponent.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/controls/hud/KilnHUDControl.h"
#include "gui/presets/view/KilnPresetView.h"
#include "gui/toolbars/KilnBannerToolbar.h"
#include "gui/toolbars/KilnMainToolbar.h"
#include "gui/toolbars/KilnTaskButtons.h"
#include "gui/sketch/ForgeSketchAudioParams.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "model/prefs/KilnUserPrefRegistry.h"
#include "processor/KilnAudioProcessor.h"
#include "processor/KilnTransportReceiver.h"
#include "processor/state/KilnPluginStateFormat.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class KilnPresetController;
struct KilnEditorWindowSize;

namespace juce
{
/** The plug-in's window.

    Built by the processor's createEditor on the message thread, it builds
    its layers, layouts, tooltips (a tooltip window while the pointer is over
    it), focus ring and modal viewer, one
    control per parameter (in its layer, in keyboard-focus order), the
    toolbars, the task strip and the preset view, reads the preferences,
    sizes itself for the advanced pane's state and the window scale, shows
    the values and the stored locks, runs its first timer tick and starts
    its 16 ms timer. Its render pass (KilnEditorRenderPass) is the renderer
    of an OpenGL 3.2 core context attached to the editor, when the X display
    can give one (KilnGLXProbe); otherwise the context never attaches.

    Once the editor shows on a display, the display's refreshes run the tick
    (at most one per 15 ms: every refresh at 60 Hz) and the timer only
    watches that they keep coming; without them the timer runs it. Each tick
    collects the tree of components to draw and hands it to the render pass
    through a mailbox; each render pass composites that tree into
    the window's framebuffer. The destructor stops the timer, leaves the
    desktop's listeners, detaches the context (a running pass completes
    first and the context's closing releases the GPU objects), then stops
    taking the processor's editor jobs, and takes the components apart.

    Threads: everything on the message thread except the render pass's
    passes (the context's render thread, or the worker of the frame composed
    without OpenGL) and the KilnEditorRenderPass::Host calls they make. */
class KilnAudioProcessorEditor : public AudioProcessorEditor, public KilnPopupMenuHandler, public KilnSignals::Trackable, public FileDragAndDropTarget, private KilnEditorMenus::Host, private KilnEditorMenuActions::Host, private Timer, private KilnEditorRenderPass::Host, private FocusChangeListener, private KilnTransportReceiver, private KilnEditorTaskActions::Host, private KilnEditorModalStack::Host, private KilnEditorControls::Host, private KilnAdvancedPane::Host, private KilnEditorPreferences::Host
{
public:
    explicit KilnAudioProcessorEditor (KilnAudioProcessor& owner);
    ~KilnAudioProcessorEditor() override;

    /** Draws without OpenGL for the rest of the editor's life (what happens
        by itself when the display or the context cannot draw with OpenGL),
        saying why with `reason` along the window's bottom when `showNotice`.
        Does nothing when the editor already draws without OpenGL. */
    void drawWithoutOpenGL (const std::string& reason, bool showNotice = true);

    /** Runs one tick now, as the display's refresh or the 16 ms timer does. */
    void runTick();

    /** MIDI-learn mode and its overlay. */
    KilnEditorMidiLearn& getMidiLearn() noexcept { return midiLearn; }

    /** A KilnKeyboardFocusTraverser over the controls, for the advanced
        pane as it is now. */
    std::unique_ptr<ComponentTraverser> createKeyboardFocusTraverser() override;

    /** What the toolbars' and the task strip's buttons do. */
    KilnEditorTaskActions& getTaskActions() noexcept { return taskActions; }

    //==============================================================================
    // The advanced pane (controls/KilnAdvancedPane.h), the window scale and
    // the MIDI map (KilnAudioProcessorEditorPane.cpp).

    KilnAdvancedPane& getAdvancedPane() noexcept { return advancedPane; }

    /** Sizes the window for a pane state and a scale (1 = 100 %) within the
        width limits, and tells the banner the zoom. True when the host gave
        the editor that size; otherwise the scale follows the size it kept
        and the result is false. A scale that is no finite number changes
        nothing and gives false. Leaves the GPU renderer alone: the render
        pass reads the scale every frame. */
    bool applyWindowScale (bool open, float scale);

    /** Takes the plug-in state's MIDI map as the editor's copy. */
    void reloadMidiMap();

    const KilnAudioProcessor::MidiMap& getMidiMap() const noexcept { return midiMap; }

    //==============================================================================
    // The menus (menus/KilnEditorMenus.h) and the MIDI map
    // (KilnAudioProcessorEditorMenus.cpp).

    KilnEditorMenus& getMenus() noexcept { return menus; }

    /** Removes bindings from the stored MIDI map (read afresh, so bindings
        learnt meanwhile stay), takes it as the editor's copy and hands it to
        the audio thread; while the audio thread's ring refuses it, every
        tick hands the map as then stored over again. */
    void midiClearMap (std::vector<std::pair<KilnAudioProcessor::MidiMessageType, int>> keys) override;

    /** Whether a MIDI map waits for room in the audio thread's ring. */
    bool isMidiMapHandOverPending() const noexcept { return midiMapHandOver.isPending(); }

    //==============================================================================
    // The menus' actions (menus/KilnEditorMenuActions.h) and the preference
    // setters (settings/KilnEditorPreferences.h), with the language and the
    // colour scheme in use.

    KilnEditorMenuActions& getMenuActions() noexcept { return menuActions; }
    KilnEditorPreferences& getPreferenceRoom() noexcept { return preferenceRoom; }

    //==============================================================================
    /** The modal states: the preset browser, the preset dialogs and the
        modal viewer, with the history closing returns through. */
    KilnEditorModalStack& getModalStack() noexcept { return *modalStack; }

    //==============================================================================
    // Values (KilnAudioProcessorEditorControls.cpp).

    /** Sets parameter `index` to a normalised value chosen on the HUD and
        tells the host and the listeners. */
    void hudValueChanged (unsigned index, float value);

    /** hudValueChanged for an index below the parameter count; other
        indices are ignored. */
    void setParameterFromHud (int index, float value)
    {
        if (index >= 0 && size_t (index) < processor.getParameters().size())
            hudValueChanged (unsigned (index), value);
    }

    //==============================================================================
    void mouseDown (const MouseEvent& event) override;
    bool hitTest (int x, int y) override;
    void paint (Graphics&) override {}
    /** On the path without OpenGL: the composed frame, then the notice. */
    void paintOverChildren (Graphics& g) override;
    void resized() override;
    int getControlParameterIndex (Component& component) override;
    void setScaleFactor (float newScale) override;

    /** Exactly one file, which the sketch wants. */
    bool isInterestedInFileDrag (const StringArray& files) override;
    void filesDropped (const StringArray& files, int x, int y) override;

    //==============================================================================
    // Read by tests and the diagnostics.
    float getUIScale() const noexcept { return uiScale.load(); }
    /** The size applyWindowScale asked for last (or the size the host kept). */
    Rectangle<int> getRequestedSize() const noexcept { return requestedSize; }
    float getHostScaleFactor() const noexcept { return hostScaleFactor; }
    /** The render pass: its status, its passes, the background it paints. */
    KilnEditorRenderPass& getRenderPass() noexcept { return renderPass; }
    /** When the tick runs and the passes it asks for (requestPass, the
        passes requested). */
    KilnEditorPassScheduler& getPassScheduler() noexcept { return passScheduler; }
    /** Host configurations the timer took. */
    int getHostConfigurationsTaken() const noexcept { return hostConfigurationsTaken; }
    const ForgeSketchAudioParams& getHostConfiguration() const noexcept { return hostConfiguration; }
    /** Whether the editor holds a host configuration (none before the first). */
    bool hasHostConfiguration() const noexcept { return haveHostConfiguration; }
    const std::shared_ptr<KilnAudioProcessor::CPUUsage>& getDspUsage() const noexcept { return dspUsage; }
    const std::shared_ptr<KilnAudioProcessor::CPUUsage>& getGpuUsage() const noexcept { return gpuUsage; }
    /** Whether the editor draws without OpenGL. */
    bool isOnCPUPath() const noexcept { return cpuPath.load(); }
    /** Why the editor draws with the path it draws with (message thread). */
    const std::string& getDrawingPathReason() const noexcept { return drawingPathReason; }
    /** The frame composed without OpenGL, its counters and its notice. */
    KilnEditorCPUFrame& getCPUFrame() noexcept { return cpuFrame; }
    bool isOpenGLAttached() const noexcept { return openGLContext.isAttached(); }
    KilnSketchPublic& getSketchHost() noexcept { return sketchHost; }
    /** The sketch in the frame: what the tick asks of it, what a pass does
        with it. */
    KilnEditorSketchFrame& getSketchFrame() noexcept { return sketchFrame; }
    KilnMetaComponent& getRootLayer() noexcept { return rootLayer; }
    KilnUserPrefs::PrefRegistry& getPreferences() noexcept { return preferences; }
    KilnLookAndFeel& getKilnLookAndFeel() noexcept { return lookAndFeel->getLookAndFeel(); }
    const KilnLayoutComponent& getMainLayout() const noexcept { return mainLayout; }
    KilnEditorControls& getControlRoom() noexcept { return controlRoom; }
    const KilnEditorControls& getControlRoom() const noexcept { return controlRoom; }
    KilnMetaComponent& getMainLayer() noexcept { return mainLayer; }
    KilnMetaComponent& getSidebarLayer() noexcept { return sidebarLayer; }
    KilnMetaComponent& getAdvancedPaneLayer() noexcept { return advancedPaneLayer; }
    KilnMetaComponent& getBottomLayer() noexcept { return bottomLayer; }
    KilnHUDControl* getHUD() noexcept { return hud.get(); }
    KilnBannerToolbar& getBannerToolbar() noexcept { return *bannerToolbar; }
    KilnMainToolbar& getMainToolbar() noexcept { return *mainToolbar; }
    KilnTaskButtons& getTaskButtons() noexcept { return *taskButtons; }
    KilnPresetView& getPresetView() noexcept { return *presetView; }
    /** The tooltip window: built when the pointer enters the editor, null
        before and once the pointer has left for no window of the process. */
    KilnTooltipWindow* getTooltipWindow() const noexcept { return tooltips->getWindow(); }

private:
    // Construction (KilnAudioProcessorEditor.cpp).
    void build();
    void takeSharedDrawing();
    void buildLayers();
    void buildTooltips();
    void buildFocusRing();
    void applyLookAndFeelPreferences();
    void listenToDesktop();
    void buildModalStack();
    void connectModalStack();
    void listenForMidiMapChanges();
    void writeSketchSettings();
    void openAdvancedPaneAsStored();
    bool initialAdvancedPaneState();
    void connectUndoAvailability();
    void showParameterValues();
    void connectHUDValues();
    void applyKeyboardFocusMode();
    void showStoredLocks();
    void takeStoredMidiMap();
    void configureValueAnimation();
    void assumeDefaultTempo();
    void configureOpenGL();
    void discardStaleEditorJobs();
    void attachOpenGLWhereUsable();
    void runFirstTick();
    void startTicking();
    void tearDown();
    static KilnTransportReceiver* transportReceiverOf (KilnAudioProcessorEditor* editor);

    // The timer tick (KilnAudioProcessorEditorFrame.cpp).
    void timerCallback() override;
    void watchForAFirstPass();
    void runTimerJobs();
    bool takeHostConfiguration();
    void updateHiddenParameters();
    bool takeParameterValues();
    void handHostTempoToControls();

    // The root layer and the controls (KilnAudioProcessorEditorControls.cpp).
    void buildControls();
    void assembleRootLayer();
    void addHUD();
    void addBannerToolbar();
    void addPresetView();
    void addMainToolbar();
    void addTaskButtons();
    void alignPresetController();
    void flashAdvancedControlsButton();

    // What the modal stack asks of the window (KilnAudioProcessorEditorModal.cpp).
    void dimControls (bool dimmed, KilnEditorModalStack::DimmedControls which) override;
    void showPresetBrowser (bool shown) override;
    void releasePresetsButton() override;
    std::shared_ptr<KilnPresetController> getDialogPresetController() override;
    String currentStatePresetURL() override;
    KilnPresetURL::ParameterValues currentPlainValues() override;
    Rectangle<int> getModalArea() const override;

    // Input (KilnAudioProcessorEditorInput.cpp).
    bool copyValueToGroup (const MouseEvent& event);

    // KilnEditorMenus::Host (KilnAudioProcessorEditorMenus.cpp).
    const std::vector<std::shared_ptr<KilnControl>>& menuControls() const override { return controlRoom.getControls(); }
    KilnPluginStateFormat::LockStates menuLockStates() const override { return controlRoom.readParameterLockStates(); }
    KilnPresetController* menuPresets() override { return presetController.get(); }
    unsigned menuLanguage() const override { return preferenceRoom.getEditorLanguage(); }
    int runningGPUMode() const override { return gpuMode; }
    const KilnMidiMap& menuMidiMap() const override { return midiMap; }
    bool menuMidiLearnOn() const override { return midiLearn.isMidiLearnOn(); }
    DiagnosticsInfo diagnosticsInfo (bool forPopup) override;
    const std::shared_ptr<KilnCPUUsage>& processingUsage() const override { return dspUsage; }
    const std::shared_ptr<KilnCPUUsage>& renderUsage() const override { return gpuUsage; }

    // KilnEditorMenuActions::Host (KilnAudioProcessorEditorMenus.cpp).
    void resetMenuButtons() override;
    void showPresetDialog (const KilnPresetDialogRequest& request) override { modalStack->showModal (KilnEditorModalStack::PresetDialog, request); }
    void toggleMidiLearn() override { midiLearn.toggleMidiLearn(); }

    // KilnEditorPreferences::Host, with resizeWindowForScale below.
    void repaintBackground() override { renderPass.invalidateBackground(); }

    // KilnAdvancedPane::Host and the window scale (KilnAudioProcessorEditorPane.cpp).
    float storedWindowScale() const override;
    bool sizeWindowForPane (bool open, float scale) override { return applyWindowScale (open, scale); }
    void fitEditorToPane (bool open) override;
    void recordPaneState (bool open) override;
    void showAdvancedControlsButton (bool on) override;
    void tellBannerZoom (const KilnEditorWindowSize& limits, float scale, bool paneOpen);
    bool queryRedraws();
    bool handDrawTreeToRenderPass (const KilnFocusRingParent::RingSlot& ring);
    /** Asks for the passes owed: a few after a change, one when only the
        sketch owes a frame (`oneMore`). */
    void requestRepaint (bool changed, bool oneMore);

    // KilnEditorRenderPass::Host (KilnAudioProcessorEditorFrame.cpp).
    bool passMayDraw() override;
    void runRenderJobs() override;
    KilnGLProcLoader glLoader() const override;
    float passZoom() const override { return uiScale.load(); }
    float deviceScale (int viewportWidth) const override;
    void paintBackgroundLayers (Image& image, float scale) override;
    void showFocusRing (const KilnFocusRingParent::RingSlot& ring) override;
    void passStarting() override;
    void passEnded() override;
    void frameDrawn (int width, int height) override;

    // KilnEditorTaskActions::Host (KilnAudioProcessorEditorTasks.cpp).
    void openPresetBrowser() override;
    void closeModalLevel() override;
    PopupMenu buildTaskButtonMenu (ForgeTaskButtonId id) override;
    void showMenuAt (Point<int> position, PopupMenu& menu) override;
    void showContextMenuAt (Point<int> position) override;
    bool advancedPaneIsOpen() const override;
    void openAdvancedPane (bool open) override;
    bool resizeWindowForScale (float scale) override; // KilnEditorPreferences::Host's too
    int storedScalePercent() const override;
    void storeScalePercent (int percent) override;
    void showCompareSlot (int slot) override;

    void globalFocusChanged (Component* focused) override;

    // KilnEditorControls::Host (KilnAudioProcessorEditorControls.cpp).
    void controlMenuShown (bool shown) override { setMenuShowing (shown); }
    void controlABActionRequested (KilnControl::ABAction action) override { taskActions.handleABAction (action); }
    void parameterValueShown (unsigned index, float uiValue) override;
    void parameterValueRouted (unsigned index, float uiValue, bool advancedPaneControlChanged) override;

    // KilnTransportReceiver.
    KilnTempoRecord& getTempoRecord() override { return hostTempo; }
    void updateSketchHostData (double ppqPosition, double tempo) override { sketchHost.updateHostData (ppqPosition, tempo); }
    void restartSketch (Clock::time_point now) override { sketchHost.restartSketch (now); }
    void resetSketch (Clock::time_point now) override { sketchHost.resetSketch (now); }

    //==============================================================================
    KilnAudioProcessor::MidiMap midiMap;
    KilnAudioProcessor& processor;
    KilnUserPrefs::PrefRegistry preferences;
    int gpuMode = 1;
    std::shared_ptr<KilnLookAndFeelWrapper> lookAndFeel;
    KilnTempoRecord hostTempo;
    std::shared_ptr<KilnAudioProcessor::CPUUsage> dspUsage, gpuUsage;
    OpenGLContext openGLContext;
    KilnSketchPublic sketchHost;
    KilnEditorSketchFrame sketchFrame { sketchHost, processor.uiParamsForRender,
                                        [this] { return modalStack != nullptr && modalStack->isModalShown(); } };
    std::string drawingPathReason;
    std::vector<std::unique_ptr<KilnMetaComponent>> extraLayers;
    /** Built before the layouts, which take its language and scheme; the
        parts it reaches are built later. */
    KilnEditorPreferences preferenceRoom;
    KilnMetaComponent advancedPaneLayer, rootLayer, mainLayer, sidebarLayer, bottomLayer;
    KilnLayoutComponent mainLayout, advancedLayout;
    std::unique_ptr<KilnEditorModalStack> modalStack;
    std::unique_ptr<KilnEditorTooltips> tooltips;
    KilnEditorControls controlRoom { processor, sketchHost, { mainLayer, sidebarLayer, advancedPaneLayer, bottomLayer, extraLayers }, *this };
    std::shared_ptr<KilnHUDControl> hud;
    std::shared_ptr<KilnBannerToolbar> bannerToolbar;
    std::shared_ptr<KilnPresetView> presetView;
    std::shared_ptr<KilnMainToolbar> mainToolbar;
    std::shared_ptr<KilnTaskButtons> taskButtons;
    std::shared_ptr<KilnPresetController> presetController;
    KilnAdvancedPane advancedPane { *this, advancedPaneLayer, controlRoom, *this };
    AnimatedValue animatedValue;
    std::atomic<float> uiScale { 1.0f };
    Rectangle<int> requestedSize;
    float hostScaleFactor = 1.0f;
    std::atomic<int> unscaledWidth { 0 };
    ForgeSketchAudioParams hostConfiguration;
    bool haveHostConfiguration = false;
    KilnEditorRenderPass renderPass { *this, openGLContext, sketchHost, sketchFrame, gpuUsage };
    /** The tick's draw tree, collected anew on every tick into the same memory. */
    std::vector<KilnDrawNode> tickDrawNodes;
    std::shared_ptr<KilnFocusRingParent> focusRingParent;
    int hostConfigurationsTaken = 0;
    KilnEditorPassScheduler passScheduler { *this, *this, [this] { runTick(); } };

    // The path without OpenGL.
    std::atomic<bool> cpuPath { false };
    KilnEditorCPUFrame cpuFrame { *this, renderPass };
    KilnEditorMidiLearn midiLearn { processor, sketchHost, controlRoom.getControls(), rootLayer,
                                    [this]() -> KilnTextButton& { return bannerToolbar->getItem (ForgeTaskButtonId::MidiLearn); } };
    KilnEditorTaskActions taskActions { processor, *this };
    bool desktopListening = false;
    KilnMidiMapHandOver midiMapHandOver {
        [this] { return processor.getPluginState().getMidiMap(); },
        [this] (KilnAudioProcessor::MidiMap map) { return processor.handMidiMapToAudioThread (std::move (map)); }
    };
    KilnEditorMenuActions menuActions { *this, processor, preferences, controlRoom, preferenceRoom, *this };
    KilnEditorMenus menus { *this, menuActions, *this, rootLayer, *this, preferences };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnAudioProcessorEditor)
};
} // namespace juce

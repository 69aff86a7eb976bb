#pragma once

#include "core/concurrency/LYRDataMover.h"
#include "core/signals/KilnSignals.h"
#include "gui/editor/frame/KilnDrawTree.h"
#include "gui/editor/frame/KilnEditorBackground.h"
#include "gui/editor/frame/KilnEditorCPUFrame.h"
#include "gui/editor/frame/KilnEditorPassScheduler.h"
#include "gui/editor/window/KilnEditorTooltips.h"
#include "gui/editor/controls/KilnMidiMapHandOver.h"
#include "gui/editor/menus/KilnPopupInfo.h"
#include "gui/editor/menus/KilnPopupMenuHandler.h"
#include "gui/presets/dialogs/KilnPresetModal.h"
#include "gui/foundation/animation/AnimatedValue.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"
#include "gui/foundation/gpu/KilnGLMultisample.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "gui/foundation/layout/KilnLayoutComponent.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/controls/hud/KilnHUDControl.h"
#include "gui/controls/modal/KilnModalViewer.h"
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
#include <deque>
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
    its 16 ms timer. It is
    the renderer of an OpenGL 3.2 core context attached to itself, when the X
    display can give one (KilnGLXProbe); otherwise it never attaches.

    Once the editor shows on a display, the display's refreshes run the tick
    (at most one per 15 ms: every refresh at 60 Hz) and the timer only
    watches that they keep coming; without them the timer runs it. Each tick
    collects the tree of components to draw and hands it to the render pass
    through a mailbox; each render pass composites that tree into
    the window's framebuffer. The destructor stops the timer, leaves the
    desktop's listeners, detaches the context (a running pass completes
    first and the context's closing releases the GPU objects), then stops
    taking the processor's editor jobs, and takes the components apart.

    Threads: everything on the message thread except renderOpenGL,
    newOpenGLContextCreated and openGLContextClosing (the context's render
    thread), which share the draw-tree mailbox, the atomics and the GPU
    renderer (render thread only). */
class KilnAudioProcessorEditor : public AudioProcessorEditor, public KilnPopupMenuHandler, public KilnSignals::Trackable, public FileDragAndDropTarget, private Timer, private OpenGLRenderer, private KilnEditorCPUFrame::Host, private FocusChangeListener, private DarkModeSettingListener, private KilnTransportReceiver
{
public:
    /** renderStatus values. */
    enum RenderStatus : int
    {
        noPassYet = 0,
        gpuUnusable = 1,
        passCompleted = 2
    };

    explicit KilnAudioProcessorEditor (KilnAudioProcessor& owner);
    ~KilnAudioProcessorEditor() override;

    /** The interface language index in use (KilnLanguage::Language): the
        Language preference, or the processor's language text when it is
        None, and English for a language the product does not offer. */
    unsigned getEditorLanguage() const;

    /** The dark mode in use (0 light, 1 dark): the DarkMode preference, or
        the system's appearance when it is Auto. */
    int getResolvedDarkMode() const;

    /** Reads the system's appearance again and applies the DarkMode
        preference as setColourScheme does, so that Auto follows the system
        everywhere the preference's setter reaches. */
    void refreshSystemDarkMode();

    /** Draws without OpenGL for the rest of the editor's life (what happens
        by itself when the display or the context cannot draw with OpenGL),
        saying why with `reason` along the window's bottom when `showNotice`.
        Does nothing when the editor already draws without OpenGL. */
    void drawWithoutOpenGL (const std::string& reason, bool showNotice = true);

    /** Marks the background layers for painting again at the next pass, and
        asks for one. */
    void invalidateBackground();

    /** Runs one tick now, as the display's refresh or the 16 ms timer does. */
    void runTick();

    /** Flips MIDI-learn mode: stores it in the processor and the sketch
        host, flashes the "MIDI Learn" button until learning stops, keeps the
        controls from taking values (and from taking the focus on a click
        under double-click key entry) while learning, and shows the
        MidiLearnOverlay over the root layer exactly while it is on. */
    void toggleMidiLearn();

    bool isMidiLearnOn() const noexcept { return midiLearnOn; }

    /** The glowing frame along the window's edge while MIDI learn is on:
        it takes no clicks and no focus. */
    class MidiLearnOverlay : public KilnSkiaComponent
    {
    public:
        /** A stroke of 4 units in deep pink around the overlay's bounds,
            blurred with the sigma of a 10-unit radius. The frame is painted
            into the overlay's cached pixels, so the blur is worked out once
            per size and scale. */
        class Painter : public KilnPainterBase
        {
        public:
            void paint (SkCanvas* canvas) override;
        };

        MidiLearnOverlay();
        ~MidiLearnOverlay() override;

    private:
        std::shared_ptr<Painter> painter;
    };

    /** The overlay while MIDI learn is on, else null. */
    MidiLearnOverlay* getMidiLearnOverlay() const noexcept { return midiLearnOverlay.get(); }

    /** The Tab order over the parameter controls: by each parameter's
        focus row, wrapping at both ends, skipping the rows whose control
        cannot take the focus now (the advanced pane's while it is closed,
        disabled, hidden or dimmed controls). From anything that is not a
        control, Tab goes to the first row and Shift+Tab to the last, when
        that row can take the focus. No row found: no component. */
    class KilnKeyboardFocusTraverser : public KeyboardFocusTraverser
    {
    public:
        KilnKeyboardFocusTraverser (Component& root, const std::vector<std::shared_ptr<KilnControl>>& controls, bool advancedPaneOpen);

        Component* getDefaultComponent (Component* parent) override;
        Component* getNextComponent (Component* current) override;
        Component* getPreviousComponent (Component* current) override;

        /** Whether the control of focus row `row` may take the focus now. */
        bool isFocusableRow (unsigned row) const;

    private:
        Component* stepFrom (Component* current, int direction) const;
        Component* controlOfRow (unsigned row) const;

        Component* root;
        const std::vector<std::shared_ptr<KilnControl>>* controls;
        bool advancedPaneOpen;
    };

    std::unique_ptr<ComponentTraverser> createKeyboardFocusTraverser() override;

    //==============================================================================
    // Toolbar and task-strip actions (KilnAudioProcessorEditorTasks.cpp).

    /** A plain click on a toolbar button, with the state the button shows
        after it: Undo, Redo, preset stepping (wrapping at both ends, only
        with a selected preset), the preset browser (open in state 1, else
        back one modal level), the compare slots, the four menus at their
        buttons, the manual, the settings URL and the zoom steps. Other ids
        do nothing. */
    void taskButtonClicked (ForgeTaskButtonId id, int state);

    /** An Alt+click: a zoom button returns to 100 %; Presets applies the
        recorded preset again (nothing when no preset has its uuid). */
    void taskButtonAltClicked (ForgeTaskButtonId id);

    /** A Ctrl+click: zoom out goes to the smallest step, zoom in to the
        largest; Settings URL copies the URL a plain click opens. */
    void taskButtonCommandClicked (ForgeTaskButtonId id);

    //==============================================================================
    // The advanced pane, the window scale, the locks and the MIDI map
    // (KilnAudioProcessorEditorPane.cpp).

    /** Opens or closes the advanced pane: asks the host for the window size
        at the UIScale preference and, when it gets it, widens or narrows the
        root layer, tells the sketch host, shows or hides the pane's layer and
        records the state in the plug-in state. A refusal leaves the pane as
        it was and puts the "Advanced Controls" button back. A closing pane
        hands the keyboard focus of one of its controls to the editor (or
        drops it when the editor takes no focus). Asking for the state the
        pane has does nothing unless `force`. */
    void setAdvancedPaneOpen (bool open, bool force);

    /** Sizes the window for a pane state and a scale (1 = 100 %) within the
        width limits, and tells the banner the zoom. True when the host gave
        the editor that size; otherwise the scale follows the size it kept
        and the result is false. A scale that is no finite number changes
        nothing and gives false. Leaves the GPU renderer alone: the render
        pass reads the scale every frame. */
    bool applyWindowScale (bool open, float scale);

    /** The 28 lock flags stored in the plug-in state. */
    KilnPluginStateFormat::LockStates readParameterLockStates() const;

    /** Shows the flags on the controls; when a control refuses one, stores
        the flags the controls show. */
    void applyParameterLockStates (const KilnPluginStateFormat::LockStates& flags);

    /** Takes the plug-in state's MIDI map as the editor's copy. */
    void reloadMidiMap();

    const KilnAudioProcessor::MidiMap& getMidiMap() const noexcept { return midiMap; }

    //==============================================================================
    // The menus (KilnAudioProcessorEditorMenus.cpp). Every item's identifier
    // pairs an action with its argument (KilnMenuItemIds.h).

    /** Builds the right-click menu for a point relative to `eventComponent`
        and shows it there (contextMenuAt, then the showing steps of
        showPopupMenu with a minimum width). */
    void buildContextMenu (Point<int> position, Component* eventComponent);

    /** The right-click menu for a point relative to `eventComponent` and
        what it was opened on, without showing it: the parameter or sketch
        area under the point, the settings and preset sections, and the
        language, preferences, diagnostics and MIDI-learn submenus when the
        point is over no parameter. Reads the clipboard. */
    std::pair<PopupMenu, PopupInfo> contextMenuAt (Point<int> position, Component* eventComponent);

    /** Shows a ready menu asynchronously at `position`, given in the root
        layer's coordinates, which are the window's at a scale of 1 (the
        toolbars' unit): dismisses every open menu, sets the menu flag and
        hands the result, with an empty PopupInfo, to
        handleContextMenuResult. */
    void showPopupMenu (Point<int> position, PopupMenu& menu);

    /** The language menu: the product's languages by their own names,
        ticked at getEditorLanguage(). */
    PopupMenu buildLanguageMenu() const;

    /** The preferences menu in natural text order. */
    PopupMenu buildPreferencesMenu() const;

    /** The MIDI-learn menu over the editor's copy of the map: one entry per
        binding removing it, "Clear All", and the learn switch. */
    PopupMenu buildMidiLearnMenu();

    /** The diagnostics menu: the live diagnostics panel over the brief
        information (buildDiagnosticsMap, which runs the preference store's
        self-test), with both load measurements switched on; a click on it
        copies the full report (copyDiagnosticsToClipboard) while the editor
        lives. */
    PopupMenu getDiagnosticsMenu();

    /** Copies the full diagnostics report to the system clipboard as plain text. */
    void copyDiagnosticsToClipboard();

    /** Removes bindings from the stored MIDI map (read afresh, so bindings
        learnt meanwhile stay), takes it as the editor's copy and hands it to
        the audio thread; while the audio thread's ring refuses it, every
        tick hands the map as then stored over again. */
    void midiClearMap (std::vector<std::pair<KilnAudioProcessor::MidiMessageType, int>> keys);

    /** Whether a MIDI map waits for room in the audio thread's ring. */
    bool isMidiMapHandOverPending() const noexcept { return midiMapHandOver.isPending(); }

    /** A menu's result (KilnAudioProcessorEditorActions.cpp): does nothing
        for a closed editor (null). Otherwise, whatever the result, stops the
        two load measurements (disabled, value -1), clears the menu flag,
        puts the banner's menu buttons back and resets the hover state of
        `info.component`; then carries out the item's action with its
        argument. An identifier of no action, or of actions 4 and 10, changes
        nothing. Nothing an action throws leaves the handler. */
    static void handleContextMenuResult (int result, KilnAudioProcessorEditor* editor, PopupInfo info);

    //==============================================================================
    // Menu actions and preference setters (KilnAudioProcessorEditorActions.cpp).
    // Every setter stores its preference at once and brings the open window
    // in line with it.

    /** Sets every parameter from a preset URL's text (KilnPresetURL::read:
        each parameter it does not name to its default, the power switch too)
        as one undo step back to the previous values and preset. */
    void applyPresetURL (const String& text);

    /** The query of the current state's preset URL ("?" and the pairs, or
        empty). */
    String encodeCurrentSettings();

    /** The current state's preset URL. */
    String buildPresetUrl();

    /** The Language preference (a KilnLanguage::Language number); the window
        shows getEditorLanguage() afterwards. */
    void setLanguage (int language);

    /** The DarkMode preference: 0 off, 1 on, 2 following the system's
        current appearance. */
    void setColourScheme (int mode);

    /** The Granularity preference: 0 standard, 1 coarse. */
    void setControlGranularity (int granularity);

    /** The DoubleClickKeyEntry preference: 0 a click focuses a control for
        typing, 1 a double click does (no control keeps the focus). */
    void setKeyboardFocusMode (int mode);

    /** Inverts parameter `parameterIndex`'s stored lock and shows it; nothing
        for a parameter that cannot be locked. An index beyond the controls
        throws std::out_of_range. */
    void toggleParameterLock (unsigned parameterIndex);

    /** Asks for the window size of a scale in percent (rounded to a whole
        number, at most KilnEditorWindowSize::widestPercent); when the host
        grants it, stores it as the UIScale preference and the look and
        feel's percentage. A percentage that is no finite number changes
        nothing. */
    void setWindowScalePercent (float percent);

    /** Selects and applies the default preset (locked parameters keep their
        values), then clears and shows all 28 locks. */
    void resetAllToDefaults();

    //==============================================================================
    // Modal states (KilnAudioProcessorEditorModal.cpp): at most one modal
    // view over the controls, with a history to return through.

    enum KilnModalState : int
    {
        NoModal = 0,
        PresetBrowser = 1,
        PresetDialog = 2
    };

    /** A modal state with the dialog request it was shown for (none but
        for the preset-dialog state). */
    struct ModalRecord
    {
        KilnModalState state = NoModal;
        std::optional<KilnPresetDialogRequest> request;
    };

    /** Builds the dialog of the preset-dialog state from the preset
        controller, the current state's preset URL, the request and the 28
        current plain values rounded to their display resolution; an empty
        pointer when the request asks for no dialog it can build. By default
        buildPresetModal(). */
    using PresetDialogFactory = std::function<std::shared_ptr<KilnPresetModal> (
        std::shared_ptr<KilnPresetController> presets, const String& url,
        const KilnPresetDialogRequest& request, const KilnPresetModal::PlainValues& values)>;

    /** Switches to a state: nothing happens when state and request equal
        the current ones. 0 hides the preset view and the viewer and undims
        every control; 1 shows the preset view and dims the main area's
        controls; 2 builds a new dialog through the factory, connects its
        close and open requests and presents it. With `pushHistory` the
        record left goes onto the history.
        @returns false, changing nothing, when state 2's dialog could not be
                 built (no preset controller, or the factory built none). */
    bool setModalState (KilnModalState state, bool pushHistory, std::optional<KilnPresetDialogRequest> request);

    /** setModalState (state, true, request). */
    void showModal (KilnModalState state, std::optional<KilnPresetDialogRequest> request);

    /** Returns to the newest record of the history, removing it, or to no
        modal view when the history is empty. A dialog record whose dialog
        can no longer be built is passed over for the one before it. */
    void popModal();

    /** popModal() `count` times. */
    void closeModals (unsigned count);

    /** Shows `content` in the modal viewer over the whole window at the
        pane's width, with the Dismiss button at the top right while
        dismissable, the keyboard focus on it, and every control dimmed. */
    void presentModalContent (std::shared_ptr<Component> content, KilnModalViewer::ModalSettings settings);

    /** Replaces how the preset-dialog state builds its dialog; an empty
        function restores buildPresetModal(). */
    void setPresetDialogFactory (PresetDialogFactory factory);

    const ModalRecord& getModalRecord() const noexcept { return modalRecord; }
    const std::deque<ModalRecord>& getModalHistory() const noexcept { return modalHistory; }
    KilnModalViewer& getModalViewer() noexcept { return *modalViewer; }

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

    /** A control's compare-slot request: switches slots or copies the
        current state into both, and shows the slot on the main toolbar;
        other values do nothing. */
    void handleABAction (KilnControl::ABAction action);

    /** A click on a button of the task strip: "Advanced Controls" opens the
        advanced pane in its new state 1 and closes it in state 0; "Show
        Plugin Options" shows the general menu below the button; "Get
        Current Settings" opens the settings URL. */
    void taskStripButtonClicked (unsigned state, unsigned kindWord);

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
    bool isAdvancedPaneOpen() const noexcept { return advancedPaneOpen; }
    float getUIScale() const noexcept { return uiScale.load(); }
    /** The size applyWindowScale asked for last (or the size the host kept). */
    Rectangle<int> getRequestedSize() const noexcept { return requestedSize; }
    float getHostScaleFactor() const noexcept { return hostScaleFactor; }
    int getRenderStatus() const noexcept { return renderStatus.load(); }
    uint64_t getCompletedPasses() const noexcept { return completedPasses.load(); }
    /** When the tick runs and the passes it asks for (requestPass, the
        passes requested). */
    KilnEditorPassScheduler& getPassScheduler() noexcept { return passScheduler; }
    /** Times the background layers were painted in software. */
    uint64_t getBackgroundPaints() const noexcept { return background.getPaints(); }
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
    KilnMetaComponent& getRootLayer() noexcept { return rootLayer; }
    KilnUserPrefs::PrefRegistry& getPreferences() noexcept { return preferences; }
    KilnLookAndFeel& getKilnLookAndFeel() noexcept { return lookAndFeel->getLookAndFeel(); }
    const KilnLayoutComponent& getMainLayout() const noexcept { return mainLayout; }
    /** Parameter i's control at position i. */
    const std::vector<std::shared_ptr<KilnControl>>& getControls() const noexcept { return controls; }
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
    void step (int number);
    void takeSharedDrawing();
    void buildLayers();
    void buildModalViewer();
    void writeSketchSettings();
    bool initialAdvancedPaneState();
    void connectUndoAvailability();
    void configureOpenGL();
    void attachOpenGLWhereUsable();
    void tearDown();
    void applyColourScheme();
    static bool readSystemDarkMode();
    static KilnTransportReceiver* transportReceiverOf (KilnAudioProcessorEditor* editor);

    // The timer tick (KilnAudioProcessorEditorFrame.cpp).
    void timerCallback() override;
    void watchForAFirstPass();
    void runTimerJobs();
    bool takeHostConfiguration();
    void updateHiddenParameters();
    bool takeParameterValues();
    void handHostTempoToControls();

    // Controls and value routing (KilnAudioProcessorEditorControls.cpp).
    void buildControls();
    void buildParameterControls();
    void placeControlsInFocusOrder (const std::map<int32_t, std::pair<std::shared_ptr<KilnComponent>, unsigned>>& byFocus);
    KilnMetaComponent* layerForPane (const KilnParameterInfo& row);
    void applyControlPreferences();
    void assembleRootLayer();
    void addHUD();
    void addBannerToolbar();
    void addPresetView();
    void addMainToolbar();
    void addTaskButtons();
    void alignPresetController();
    void pushParameterValues();
    void pushParameterValue (unsigned index, float uiValue, float value);
    void applyShowAndHideLists (const KilnParameterInfo& row, float plainValue);
    void applyDisableMap (unsigned index, const KilnParameterInfo& row, float plainValue);
    void followLinkDependents();
    void applySketchHideMap (unsigned index, const KilnParameterInfo& row, float plainValue);
    void flashAdvancedControlsButton();
    void refreshControlAvailability();
    void reapplyControlVisibility();

    // Menu actions and modal states (...Actions.cpp, ...Modal.cpp).
    void runMenuAction (int action, int argument, const PopupInfo& info);
    std::vector<unsigned> parametersConcerned (const PopupInfo& info) const;
    void resetParametersToDefault (const std::vector<unsigned>& parameters);
    void openManualPage (const PopupInfo& info);
    void toggleMetering();
    void toggleScrollInput();
    void toggleTooltips();
    void toggleHoverMarkers();
    void applyLanguageAndScheme();
    void setParameterPlainValue (unsigned index, float plainValue);
    void showModalView (KilnModalState state, std::shared_ptr<KilnPresetModal> dialog);
    void hideModalViewer();
    /** The controls setControlsDimmed() reaches. */
    enum class ControlPanes
    {
        all,
        mainOnly
    };
    void setControlsDimmed (bool dimmed, ControlPanes panes);
    std::shared_ptr<KilnPresetModal> buildPresetDialog (const KilnPresetDialogRequest& request);
    void presentPresetDialog (std::shared_ptr<KilnPresetModal> dialog);
    void connectModalSignals();

    // Input and menus (KilnAudioProcessorEditorInput.cpp, ...Menus.cpp).
    bool copyValueToGroup (const MouseEvent& event);
    void showMenu (Point<int> position, PopupMenu menu, PopupInfo info, int minimumWidth);
    Point<int> rootLayerPointOnScreen (Point<int> position) const;

    // The advanced pane (KilnAudioProcessorEditorPane.cpp).
    void setAdvancedPaneButton (int state);
    void snapAdvancedPaneAnimations();
    bool advancedPaneHoldsFocus() const;
    void moveFocusOutOfAdvancedPane();
    void tellBannerZoom (const KilnEditorWindowSize& limits, float scale, bool paneOpen);
    bool queryRedraws();
    bool handDrawTreeToRenderPass (const KilnFocusRingParent::RingSlot& ring);
    /** Asks for the passes owed: a few after a change, one when only the
        sketch owes a frame (`oneMore`). */
    void requestRepaint (bool changed, bool oneMore);

    // The render pass and the context's life (KilnAudioProcessorEditorFrame.cpp).
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;
    void releaseGLResources();
    void runRenderJobs();
    void configureSketch();
    void deliverMeters();
    std::string findGPUProblem() const;
    void markGPUUnusable (const std::string& problem);
    void renderFrame();
    bool updateBackground (KilnGPURenderer::Impl& impl, int width, int height);
    void paintBackgroundLayers (Image& image, float scale);
    void compositeTree (const KilnDrawTree& tree);

    // The sketch in the frame (KilnAudioProcessorEditorSketch.cpp).
    bool sketchMayDraw (uint64_t passesBefore) const;
    void renderSketch (float deviceScale, bool onGLPath, uint64_t passesBefore);
    void compositeSketchOnGLPath();
    bool meterBlocksArrived();
    bool sketchOwesAFrame() const;
    Rectangle<int> redrawSketchOnCPUPath();

    // The path without OpenGL (KilnAudioProcessorEditorCPU.cpp).
    const KilnDrawTree& beginCPUPass() override;
    float getCPUPassZoom() const override { return uiScale.load(); }
    bool updateCPUBackground (int width, int height, float scale) override;
    const Image& getCPUBackground() const override { return background.getImage(); }
    void showCPUFocusRing (const KilnFocusRingParent::RingSlot& ring) override;
    Rectangle<int> drawCPUSketch (float deviceScale, uint64_t passesBefore) override;
    void compositeCPUSketch (SkCanvas& frame) override; // ...Sketch.cpp
    void finishCPUSketchFrame() override;
    void endCPUPass() override;
    float deviceScale (int viewportWidth) const;

    // Toolbar actions (KilnAudioProcessorEditorTasks.cpp).
    void connectToolbarButtons (const KilnToolbar& toolbar);
    void stepPreset (int direction);
    void toggleCompareSlot (bool copy);
    void stepZoom (ForgeTaskButtonId id);
    bool takeWindowScale (float scale, int percent);
    void showMenuAtTaskButton (ForgeTaskButtonId id, PopupMenu menu);
    void openCurrentSettings();

    // MIDI learn (KilnAudioProcessorEditorFocus.cpp).
    void showMidiLearnOverlay (bool shown);

    void globalFocusChanged (Component* focused) override;
    void darkModeSettingChanged() override { refreshSystemDarkMode(); }

    // KilnTransportReceiver.
    KilnTempoRecord& getTempoRecord() override { return hostTempo; }
    void updateSketchHostData (double ppqPosition, double tempo) override { sketchHost.updateHostData (ppqPosition, tempo); }
    void restartSketch (Clock::time_point now) override { sketchHost.restartSketch (now); }
    void resetSketch (Clock::time_point now) override { sketchHost.resetSketch (now); }

    //==============================================================================
    KilnAudioProcessor::MidiMap midiMap;
    bool systemDarkMode = false;
    KilnAudioProcessor& processor;
    KilnUserPrefs::PrefRegistry preferences;
    int gpuMode = 1;
    std::shared_ptr<KilnLookAndFeelWrapper> lookAndFeel;
    KilnTempoRecord hostTempo;
    std::shared_ptr<KilnAudioProcessor::CPUUsage> dspUsage, gpuUsage;
    OpenGLContext openGLContext;
    KilnGLMultisampleEntryPoints multisampleEntryPoints;
    float renderScale = 1.0f;
    KilnSketchPublic sketchHost;
    bool sketchConfigured = false;
    std::string drawingPathReason;
    /** No sketch yet and none configured: the passes that build one are owed. */
    std::atomic<bool> sketchAwaited { true };
    std::vector<std::unique_ptr<KilnMetaComponent>> extraLayers;
    KilnMetaComponent advancedPaneLayer, rootLayer, mainLayer, sidebarLayer, bottomLayer;
    KilnLayoutComponent mainLayout, advancedLayout;
    std::unique_ptr<KilnModalViewer> modalViewer;
    std::unique_ptr<KilnEditorTooltips> tooltips;
    std::vector<std::shared_ptr<KilnControl>> controls;
    std::shared_ptr<KilnHUDControl> hud;
    std::shared_ptr<KilnBannerToolbar> bannerToolbar;
    std::shared_ptr<KilnPresetView> presetView;
    std::shared_ptr<KilnMainToolbar> mainToolbar;
    std::shared_ptr<KilnTaskButtons> taskButtons;
    std::set<unsigned> hiddenParameters;
    std::shared_ptr<KilnPresetController> presetController;
    bool advancedPaneOpen = false;
    AnimatedValue animatedValue;
    ModalRecord modalRecord;
    std::deque<ModalRecord> modalHistory;
    PresetDialogFactory presetDialogFactory;
    std::atomic<int> renderStatus { noPassYet };
    std::atomic<float> uiScale { 1.0f };
    Rectangle<int> requestedSize;
    float hostScaleFactor = 1.0f;
    std::atomic<int> unscaledWidth { 0 };
    ForgeSketchAudioParams hostConfiguration;
    bool haveHostConfiguration = false;
    std::unique_ptr<KilnGPURenderer> gpuRenderer;
    std::shared_ptr<KilnFocusRingParent> focusRingParent;
    LYRDataMover<KilnDrawTree> drawTreeMailbox;
    std::atomic<int64_t> lastRenderStartNs { 0 };
    std::atomic<uint64_t> completedPasses { 0 };
    std::atomic<bool> backgroundDirty { true };
    KilnEditorBackground background;
    int sketchWaitFrames = 0;
    bool sketchDrawnThisPass = false; ///< the render thread's
    std::weak_ptr<MeterMessaging> tickMeterTransport;
    uint64_t blocksQueuedSeen = 0;
    int hostConfigurationsTaken = 0;
    KilnEditorPassScheduler passScheduler { *this, *this, [this] { runTick(); } };
    bool backgroundChanged = false;
    std::string gpuProblem; ///< written by the render thread before renderStatus becomes 1

    // The path without OpenGL.
    std::atomic<bool> cpuPath { false };
    KilnEditorCPUFrame cpuFrame { *this, *this };
    bool midiLearnOn = false;
    std::shared_ptr<MidiLearnOverlay> midiLearnOverlay;
    bool desktopListening = false;
    KilnMidiMapHandOver midiMapHandOver {
        [this] { return processor.getPluginState().getMidiMap(); },
        [this] (KilnAudioProcessor::MidiMap map) { return processor.handMidiMapToAudioThread (std::move (map)); }
    };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnAudioProcessorEditor)
};
} // namespace juce

#pragma once

#include "core/concurrency/LYRDataMover.h"
#include "core/signals/KilnSignals.h"
#include "gui/editor/KilnDrawTree.h"
#include "gui/editor/KilnPopupMenuHandler.h"
#include "gui/foundation/animation/AnimatedValue.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"
#include "gui/foundation/gpu/KilnGLMultisample.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "gui/foundation/layout/KilnLayoutComponent.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/foundation/tooltip/KilnTooltipWindow.h"
#include "gui/sketch/ForgeSketchAudioParams.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "model/prefs/KilnUserPrefRegistry.h"
#include "processor/KilnAudioProcessor.h"
#include "processor/KilnTransportReceiver.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class KilnControl;
class KilnPresetController;

namespace juce
{
/** The plug-in's window.

    Built by the processor's createEditor on the message thread, it builds
    its layers, layouts, tooltip window, focus ring and modal viewer, reads
    the preferences, sizes itself for the advanced pane's state and the
    window scale, runs its first timer tick and starts its 16 ms timer. It is
    the renderer of an OpenGL 3.2 core context attached to itself, when the X
    display can give one (KilnGLXProbe); otherwise it never attaches.

    Each tick collects the tree of components to draw and hands it to the
    render pass through a mailbox; each render pass composites that tree into
    the window's framebuffer. The destructor stops the timer, leaves the
    desktop's listeners, detaches the context (a running pass completes
    first and the context's closing releases the GPU objects), then stops
    taking the processor's editor jobs, and takes the components apart.

    Threads: everything on the message thread except renderOpenGL,
    newOpenGLContextCreated and openGLContextClosing (the context's render
    thread), which share the draw-tree mailbox, the atomics and the GPU
    renderer (render thread only). */
class KilnAudioProcessorEditor : public AudioProcessorEditor, public KilnPopupMenuHandler, public KilnSignals::Trackable, public FileDragAndDropTarget, private Timer, private OpenGLRenderer, private FocusChangeListener, private DarkModeSettingListener, private KilnTransportReceiver
{
public:
    /** renderStatus values. */
    enum RenderStatus : int
    {
        noPassYet = 0,
        gpuUnusable = 1,
        passCompleted = 2
    };

    /** Replaceable parts for tests; all null in the plug-in. */
    struct Seams
    {
        /** Reads the system's dark mode in place of JUCE's desktop query. */
        static inline bool (*systemDarkMode)() = nullptr;
        /** Called after each numbered construction step (1 to 32). */
        static inline void (*afterConstructionStep) (int step) = nullptr;
        /** Called on the render thread at the end of every completed pass,
            with the framebuffer still bound and the viewport's size. */
        static inline void (*frameDrawn) (KilnAudioProcessorEditor& editor, int width, int height) = nullptr;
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

    /** Reads the system's appearance again and, with DarkMode Auto, applies
        it to the look and feel, the layouts and the sketch host. */
    void refreshSystemDarkMode();

    /** Flips MIDI-learn mode and stores it in the processor. */
    void toggleMidiLearn();

    //==============================================================================
    void mouseDown (const MouseEvent& event) override;
    bool hitTest (int x, int y) override;
    void paint (Graphics&) override {}
    void resized() override;
    int getControlParameterIndex (Component& component) override;
    void setScaleFactor (float newScale) override;

    bool isInterestedInFileDrag (const StringArray&) override { return false; }
    void filesDropped (const StringArray&, int, int) override {}

    //==============================================================================
    // Read by tests and the diagnostics.
    bool isAdvancedPaneOpen() const noexcept { return advancedPaneOpen; }
    float getUIScale() const noexcept { return uiScale; }
    float getHostScaleFactor() const noexcept { return hostScaleFactor; }
    int getRenderStatus() const noexcept { return renderStatus.load(); }
    uint64_t getCompletedPasses() const noexcept { return completedPasses.load(); }
    bool isOpenGLAttached() const noexcept { return openGLContext.isAttached(); }
    KilnSketchPublic& getSketchHost() noexcept { return sketchHost; }
    KilnMetaComponent& getRootLayer() noexcept { return rootLayer; }
    KilnUserPrefs::PrefRegistry& getPreferences() noexcept { return preferences; }
    KilnLookAndFeel& getKilnLookAndFeel() noexcept { return lookAndFeel->getLookAndFeel(); }
    const KilnLayoutComponent& getMainLayout() const noexcept { return mainLayout; }

private:
    // Construction (KilnAudioProcessorEditor.cpp).
    void build();
    void step (int number);
    void takeSharedDrawing();
    void buildLayers();
    void buildModalViewer();
    void buildControls() {}
    void writeSketchSettings();
    bool initialAdvancedPaneState();
    void sizeForAdvancedPane (bool open);
    void connectUndoAvailability() {}
    void pushParameterValues() {}
    void applyParameterLockStates() {}
    void configureOpenGL();
    void attachOpenGLWhereUsable();
    void tearDown();
    void applyColourScheme();
    static bool readSystemDarkMode();
    static KilnTransportReceiver* transportReceiverOf (KilnAudioProcessorEditor* editor);

    // The timer tick (KilnAudioProcessorEditorFrame.cpp).
    void timerCallback() override;
    void runTimerJobs();
    void handDrawTreeToRenderPass();
    void requestRepaint();

    // The render pass and the context's life (KilnAudioProcessorEditorFrame.cpp).
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;
    void releaseGLResources();
    void runRenderJobs();
    void compositeTree (const KilnDrawTree& tree);
    float deviceScale (int viewportWidth) const;

    void globalFocusChanged (Component* focused) override;
    void darkModeSettingChanged() override { refreshSystemDarkMode(); }

    // KilnTransportReceiver.
    KilnTempoRecord& getTempoRecord() override { return hostTempo; }
    void updateSketchHostData (double, double) override {}
    void restartSketch (Clock::time_point) override {}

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
    std::vector<std::unique_ptr<KilnMetaComponent>> extraLayers;
    KilnMetaComponent advancedPaneLayer, rootLayer, mainLayer, sidebarLayer, bottomLayer;
    KilnLayoutComponent mainLayout, advancedLayout;
    std::unique_ptr<KilnModalViewer> modalViewer;
    std::unique_ptr<KilnTooltipWindow> tooltipWindow;
    std::vector<std::shared_ptr<KilnControl>> controls;
    std::set<unsigned> hiddenParameters;
    std::shared_ptr<KilnPresetController> presetController;
    bool advancedPaneOpen = false;
    AnimatedValue animatedValue;
    std::deque<std::pair<int, KilnModalViewer::ModalSettings>> modalHistory;
    std::map<int, KilnModalViewer::ModalSettings> modalStates;
    std::atomic<int> renderStatus { noPassYet };
    float uiScale = 1.0f;
    float hostScaleFactor = 1.0f;
    std::atomic<int> unscaledWidth { 0 };
    ForgeSketchAudioParams hostConfiguration;
    bool haveHostConfiguration = false;
    std::unique_ptr<KilnGPURenderer> gpuRenderer;
    std::shared_ptr<KilnFocusRingParent> focusRingParent;
    LYRDataMover<KilnDrawTree> drawTreeMailbox;
    std::atomic<int64_t> lastRenderStartNs { 0 };
    std::atomic<uint64_t> completedPasses { 0 };
    bool midiLearnOn = false;
    bool desktopListening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnAudioProcessorEditor)
};
} // namespace juce

/*
 * Constructs the plug-in window, takes it apart again and follows its size and host scale. Member
 * initialisers make the parts that need the processor and preferences, then build() runs a fixed
 * table of steps that ends with the first tick and the timer. tearDown() serves both the
 * destructor and a construction that fails midway, so it has to cope with a partly built editor.
 * The processor outlives the window, which is why its job queues are emptied on the way in and
 * released on the way out.
 */
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"

#include "gui/controls/base/KilnControl.h"
#include "gui/editor/window/KilnEditorWindowSize.h"
#include "gui/editor/frame/KilnDrawingPath.h"
#include "gui/editor/frame/KilnGLXProbe.h"
#include "gui/editor/window/KilnWindowManagerAtoms.h"
#include "gui/foundation/drawing/KilnSharedDrawing.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace juce
{
namespace
{
constexpr int tickPeriodMs = 16;
constexpr int layerBottomY = 380;

void reportDrawingPathOnce (const std::string& sentence)
{
    // The flag is shared by the whole process: with several editors open just the first sentence
    // is printed, even if a later one differs. exchange() lets a single caller see false.
    static std::atomic<bool> reported { false };
    if (! reported.exchange (true))
        std::fprintf (stderr, "%s\n", sentence.c_str());
}
} // namespace

// Members initialise in declaration order, not in the order written here. gpuMode reads
// preferences, and the layouts ask preferenceRoom for language and dark mode, so those
// declarations must stay ahead of their users. The toolbars, modal stack and preset controller
// passed to preferenceRoom are still null at this point and must not be used before build() fills
// them.
KilnAudioProcessorEditor::KilnAudioProcessorEditor (KilnAudioProcessor& owner)
    : AudioProcessorEditor (owner),
      processor (owner),
      gpuMode (int (preferences.gpuAcceleration.getValue())),
      lookAndFeel (getSharedLookAndFeel()),
      dspUsage (owner.getProcessingUsage()),
      gpuUsage (owner.getRenderUsage()),
      sketchHost (owner, gpuMode == 1),
      preferenceRoom (owner, preferences, controlRoom,
                      { *this, lookAndFeel->getLookAndFeel(), sketchHost, mainLayout, advancedLayout, hud, bannerToolbar, mainToolbar,
                        taskButtons, modalStack, presetController },
                      *this, KilnEditorSeams::systemDarkMode),
      mainLayout (int (preferenceRoom.getEditorLanguage()), preferenceRoom.getResolvedDarkMode(), false),
      advancedLayout (int (preferenceRoom.getEditorLanguage()), preferenceRoom.getResolvedDarkMode(), true)
{
    // before the host, or the harness, gives the editor a window
    kilnEnsureWindowManagerAtoms();
    // C++ does not run the destructor of an object whose constructor throws, so the teardown is
    // called by hand before the members are destroyed.
    try
    {
        build();
    }
    catch (...)
    {
        tearDown();
        throw;
    }
}

KilnAudioProcessorEditor::~KilnAudioProcessorEditor()
{
    tearDown();
}

//==============================================================================
// Construction: the steps that the member initialisers take (the bases, the
// preferences, the look and feel, the load records, the context, the sketch
// host, the preference room with the system appearance, and the layouts)
// come first; build() takes
// the rest in this order.
void KilnAudioProcessorEditor::build()
{
    using Step = KilnEditorBuildStep;
    using E = KilnAudioProcessorEditor;
    // The order matters. Controls come after the modal stack exists but before its signals are
    // connected; the HUD is connected once the controls are built; stale jobs are discarded before
    // a drawing path is chosen; and the tick starts last, when everything it may touch is in
    // place.
    const std::pair<Step, void (E::*)()> steps[] = {
        { Step::sharedDrawing, &E::takeSharedDrawing },
        { Step::layers, &E::buildLayers },
        { Step::tooltips, &E::buildTooltips },
        { Step::focusRing, &E::buildFocusRing },
        { Step::lookAndFeel, &E::applyLookAndFeelPreferences },
        { Step::desktopListeners, &E::listenToDesktop },
        { Step::modalStack, &E::buildModalStack },
        { Step::midiMapListener, &E::listenForMidiMapChanges },
        { Step::controls, &E::buildControls },
        { Step::modalSignals, &E::connectModalStack },
        { Step::sketchSettings, &E::writeSketchSettings },
        { Step::advancedPane, &E::openAdvancedPaneAsStored },
        { Step::undoAvailability, &E::connectUndoAvailability },
        { Step::parameterValues, &E::showParameterValues },
        { Step::hudValues, &E::connectHUDValues },
        { Step::keyboardFocusMode, &E::applyKeyboardFocusMode },
        { Step::locks, &E::showStoredLocks },
        { Step::midiMap, &E::takeStoredMidiMap },
        { Step::valueAnimation, &E::configureValueAnimation },
        { Step::hostTempo, &E::assumeDefaultTempo },
        { Step::openGLConfiguration, &E::configureOpenGL },
        { Step::staleJobsDiscarded, &E::discardStaleEditorJobs },
        { Step::drawingPath, &E::attachOpenGLWhereUsable },
        { Step::firstTick, &E::runFirstTick },
        { Step::ticking, &E::startTicking },
    };
    for (const auto& [step, buildStep] : steps)
    {
        (this->*buildStep)();
        // An optional hook, called after each completed step; an exception thrown from it takes
        // the same teardown path as one from the step.
        if (KilnEditorSeams::afterConstructionStep != nullptr)
            KilnEditorSeams::afterConstructionStep (step);
    }
}

void KilnAudioProcessorEditor::takeSharedDrawing()
{
    // The once-flag belongs to the processor, so reopening the editor keeps the drawing already
    // taken.
    std::call_once (processor.sharedDrawingOnce, [this] { processor.sharedDrawing = getSharedDrawing(); });
    // A static local is initialised once per process, so the lookup is installed by the first
    // editor alone. The comma expression supplies the true that the variable needs.
    static const bool receiverInstalled = (KilnTransportReceiver::setLookup (&transportReceiverOf), true);
    ignoreUnused (receiverInstalled);
}

// KilnTransportReceiver is a private base, so the conversion from the editor compiles only inside
// the class; this function hands it to outside callers.
KilnTransportReceiver* KilnAudioProcessorEditor::transportReceiverOf (KilnAudioProcessorEditor* editor)
{
    return editor;
}

void KilnAudioProcessorEditor::buildLayers()
{
    // The layers let clicks through themselves while their children still receive them, so a layer
    // lying over another does not block it.
    for (auto* layer : { &advancedPaneLayer, &rootLayer, &mainLayer, &sidebarLayer, &bottomLayer })
        layer->setInterceptsMouseClicks (false, true);
    mainLayer.setBounds (0, 0, 391, 350);
    // The sidebar begins where the main layer ends, at 391, and reaches 391 + 62 = 453. These are
    // unscaled coordinates; resized() scales the root layer.
    sidebarLayer.setBounds (391, 0, 62, KilnEditorWindowSize::baseHeight);
    advancedPaneLayer.setBounds (KilnEditorWindowSize::closedWidth, 0, 256, KilnEditorWindowSize::baseHeight);
    bottomLayer.setBounds (0, layerBottomY, 391, 22);
    // Painted into the render pass's background, never shown as components.
    for (auto* layout : { &mainLayout, &advancedLayout })
        layout->setBounds (0, 0, KilnEditorWindowSize::openWidth, KilnEditorWindowSize::baseHeight);
    sketchHost.applyKeyboardFocusMode (int (preferences.doubleClickKeyEntry.getValue()));
    rootLayer.getScaffold()->forceLayer = true;
}

void KilnAudioProcessorEditor::buildModalStack()
{
    // The host base is private too, so the conversion is made here, where it is accessible, and
    // not inside make_unique.
    KilnEditorModalStack::Host& host = *this;
    modalStack = std::make_unique<KilnEditorModalStack> (host, preferences.tooltips.getValue());
}

void KilnAudioProcessorEditor::connectModalStack()
{
    modalStack->connectSignals();
}

void KilnAudioProcessorEditor::buildTooltips()
{
    tooltips = std::make_unique<KilnEditorTooltips> (*this);
    presetController = processor.getPresetController();
}

void KilnAudioProcessorEditor::buildFocusRing()
{
    focusRingParent = std::make_shared<KilnFocusRingParent>();
}

void KilnAudioProcessorEditor::applyLookAndFeelPreferences()
{
    preferenceRoom.applyColourScheme();
    lookAndFeel->getLookAndFeel().uiScalePercent.store (preferences.uiScale.getValue());
}

void KilnAudioProcessorEditor::listenToDesktop()
{
    Desktop::getInstance().addFocusChangeListener (this);
    preferenceRoom.followSystemAppearance();
    // tearDown() reads this flag to undo both registrations; a build that failed before this step
    // leaves it false and they are skipped.
    desktopListening = true;
}

void KilnAudioProcessorEditor::listenForMidiMapChanges()
{
    processor.midiMapChanged.connect (this, &KilnAudioProcessorEditor::reloadMidiMap);
}

void KilnAudioProcessorEditor::writeSketchSettings()
{
    auto& settings = sketchHost.settings;
    settings.language.set (int (preferenceRoom.getEditorLanguage()));
    settings.darkMode.set (preferenceRoom.getResolvedDarkMode());
    settings.metering.set (preferences.metering.getValue() ? 1 : 0);
    settings.keyboardFocusMode.set (int (preferences.doubleClickKeyEntry.getValue()));
    settings.granularity.set (int (preferences.granularity.getValue()));
    settings.colourScheme.set (-1);
    if (KilnEditorSeams::sketchHostReady != nullptr)
        KilnEditorSeams::sketchHostReady (sketchHost);
}

bool KilnAudioProcessorEditor::initialAdvancedPaneState()
{
    auto& state = processor.getPluginState();
    // When present, this attribute decides alone: a stored 0 keeps the pane closed even if the
    // preference says to open it.
    if (state.hasAttribute (KilnPluginState::advancedPaneOpenAttribute))
        return state.getAttribute (KilnPluginState::advancedPaneOpenAttribute).getIntValue() != 0;
    // This one can only open the pane; a 0 falls through to the preference.
    if (state.getAttribute (KilnPluginState::advancedPaneIsOpenAttribute).getIntValue() != 0)
        return true;
    return preferences.alwaysOpenAdvPane.getValue();
}

void KilnAudioProcessorEditor::openAdvancedPaneAsStored()
{
    advancedPane.setOpen (initialAdvancedPaneState(), true);
}

void KilnAudioProcessorEditor::connectHUDValues()
{
    hud->valueChosen.connect (this, &KilnAudioProcessorEditor::hudValueChanged);
}

void KilnAudioProcessorEditor::applyKeyboardFocusMode()
{
    // With double-click entry the editor neither wants keyboard focus nor takes it on a click; the
    // other modes enable both.
    const bool doubleClickEntry = preferences.doubleClickKeyEntry.getValue() == KilnUserPrefs::DoubleClickKeyEntry::doubleClick;
    setWantsKeyboardFocus (! doubleClickEntry);
    setMouseClickGrabsKeyboardFocus (! doubleClickEntry);
}

void KilnAudioProcessorEditor::showParameterValues()
{
    controlRoom.pushParameterValues();
}

void KilnAudioProcessorEditor::showStoredLocks()
{
    controlRoom.applyParameterLockStates (controlRoom.readParameterLockStates());
}

void KilnAudioProcessorEditor::takeStoredMidiMap()
{
    midiMap = processor.getPluginState().getMidiMap();
}

void KilnAudioProcessorEditor::configureValueAnimation()
{
    animatedValue.setRatio (0.001f);
    animatedValue.setDuration (500.0f);
}

void KilnAudioProcessorEditor::assumeDefaultTempo()
{
    // Gives the tempo record a value before the first tick runs.
    hostTempo.update (120.0);
}

void KilnAudioProcessorEditor::configureOpenGL()
{
    // JUCE expects the renderer, version and pixel format to be set before the context is
    // attached, so this step must stay ahead of attachOpenGLWhereUsable().
    openGLContext.setRenderer (&renderPass);
    openGLContext.setOpenGLVersionRequired (OpenGLContext::openGL3_2);
    // JUCE must not paint the components into the context itself, since the render pass composes
    // the window.
    openGLContext.setComponentPaintingEnabled (false);
    openGLContext.setMultisamplingEnabled (true);
    // Eight bits per colour channel, eight of alpha, a 16-bit depth buffer and no stencil, with
    // four samples per pixel set below.
    OpenGLPixelFormat format (8, 8, 16, 0);
    format.multisamplingLevel = 4;
    openGLContext.setPixelFormat (format);
    // Without continuous repainting a pass runs when one is asked for, not on every refresh.
    openGLContext.setContinuousRepainting (false);
}

void KilnAudioProcessorEditor::attachOpenGLWhereUsable()
{
    const auto& probe = kilnDisplayGL();
    // getenv() returns null when the variable is unset, and the choice then rests on the probe.
    const auto path = kilnChooseDrawingPath (probe, std::getenv (kilnDrawingPathVariable));
    drawingPathReason = path.reason;
    if (path.openGL)
    {
        if (path.forced || probe.software)
            reportDrawingPathOnce ("Swivel: the editor draws with OpenGL: " + path.reason);
        openGLContext.attachTo (*this);
    }
    else if (path.forced || probe.usable)
    {
        // A deliberate choice, not a failure: said once on stderr, no notice.
        reportDrawingPathOnce ("Swivel: the editor draws in software: " + path.reason);
        drawWithoutOpenGL (path.reason, false);
    }
    else
        drawWithoutOpenGL (path.reason);
}

void KilnAudioProcessorEditor::discardStaleEditorJobs()
{
    // The queues live in the processor, so jobs may remain from before this editor; they are
    // dropped before a tick or pass can run them.
    processor.editorTimerQueue.discardPending();
    processor.editorRenderQueue.discardPending();
}

void KilnAudioProcessorEditor::runFirstTick()
{
    timerCallback();
}

void KilnAudioProcessorEditor::startTicking()
{
    startTimer (tickPeriodMs);
}

//==============================================================================
void KilnAudioProcessorEditor::tearDown()
{
    // Ticks stop first, so that none runs while the parts it uses are being taken away.
    stopTimer();
    passScheduler.stopFollowingDisplayRefresh();
    if (desktopListening)
    {
        Desktop::getInstance().removeFocusChangeListener (this);
        preferenceRoom.stopFollowingSystemAppearance();
        desktopListening = false;
    }
    // Detaching waits for a running pass; the context's closing then
    // releases the GPU objects while every member still exists.
    openGLContext.detach();
    // Stops the drawing path without OpenGL as well, so that neither kind of pass is left when the
    // queues are released.
    cpuFrame.stop();
    // Only now can no pass register as consumer again.
    processor.editorTimerQueue.unregisterConsumer();
    processor.editorRenderQueue.unregisterConsumer();
    // Closes every open JUCE popup menu in the process, not just this editor's, before the
    // components go.
    PopupMenu::dismissAllActiveMenus();
    // Counts down so that a removal does not shift the indices still to visit. Removing detaches a
    // child without deleting it; the members that own the components free them later.
    for (int i = rootLayer.getNumChildComponents(); --i >= 0;)
        rootLayer.removeChildComponent (i);
    removeAllChildren();
}

//==============================================================================
void KilnAudioProcessorEditor::resized()
{
    // Children keep unscaled coordinates: at a scale of 1.5, the sidebar's x of 391 appears at
    // 586.5.
    rootLayer.setTransform (AffineTransform::scale (uiScale.load()));
    unscaledWidth.store (getWidth());
}

void KilnAudioProcessorEditor::setScaleFactor (float newScale)
{
    // An unchanged factor does nothing, and since the stored one starts at 1, so does a first call
    // with 1.
    if (newScale == hostScaleFactor)
        return;
    hostScaleFactor = newScale;
    AudioProcessorEditor::setScaleFactor (newScale);
}
} // namespace juce

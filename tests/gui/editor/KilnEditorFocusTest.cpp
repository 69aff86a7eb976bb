// The editor's Tab order over the parameter controls, the focused parameter
// handed to the processor and the sketch host, MIDI-learn mode with its
// overlay, and pictures of the overlay, the pane and the zoom buttons.

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/editor/tasks/KilnMidiLearnOverlay.h"
#include "model/presets/KilnPresetController.h"

#include "ExpectedOpenGL.h"
#include "EditorPicture.h"
#include "FrameCapture.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/SyntheticMouse.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using juce::KilnAudioProcessorEditor;
using juce::KilnEditorSeams;
using swivel_test::EditorHarness;
using swivel_test::pumpUntil;
using Editor = KilnAudioProcessorEditor;
using Stack = KilnEditorModalStack;
namespace Prefs = juce::KilnUserPrefs;

constexpr int fromNoControl = -1; ///< the focus on no control
constexpr int noneFound = -1;     ///< no component found

class EditorFocus : public ::testing::Test
{
protected:
    // Valid only after openEditor() or buildEditor(), since it dereferences the harness's editor.
    Editor& editor() { return *harness.editor; }
    juce::KilnAudioProcessor& processor() { return *harness.processor; }
    // The index is the parameter's. An index out of range throws, but the list can also hold null
    // entries, which loops over it must skip and which must not be asked for here.
    KilnControl& control (int index) { return *editor().getControlRoom().getControls().at (size_t (index)); }

    // Counts the children themselves instead of trusting the pointer the MIDI-learn object keeps,
    // so an overlay left behind by an earlier switch would show.
    int overlaysOnRootLayer()
    {
        int count = 0;
        for (auto* child : editor().getRootLayer().getChildren())
            count += dynamic_cast<KilnMidiLearnOverlay*> (child) != nullptr ? 1 : 0;
        return count;
    }

    // Declared before the harness, so it is set up first and outlives the editor and processor.
    TempConfigHome configHome;
    EditorHarness harness { swivel_test::TestSignal::silence, false };
};
} // namespace

//==============================================================================
TEST_F (EditorFocus, TabWalksTheRowsSkippingWhatCannotTakeTheFocus)
{
    harness.openEditor();
    enum class Dim
    {
        // Nothing is dimmed.
        no,
        // The preset browser is showing and the controls whose info.pane is 0 are dimmed.
        browser,
        // Each control is dimmed, so no start may find a target.
        everything
    };
    // Forward from 0 leads to 1 with the pane closed but to 17 with it open, and back from 1 leads
    // to 0 or to 27. The pane's controls are therefore walked between 0 and 1, entered at 17 and
    // left at 27.
    const struct
    {
        bool paneOpen;
        Dim dim;
        // With fromNoControl the walk starts at the editor itself. The rows expect 1 going forward
        // and 27 going back, or nothing when that one control is unavailable: with the browser
        // showing, forward finds none although 0 could still take the focus.
        int start;
        bool forward;
        int expected;
    } cases[] {
        { false, Dim::no, 16, true, 0 }, // Phase Pan Mult to Master On/Off
        { false, Dim::no, 0, true, 1 },  // ... which wraps to Master Pan
        { true, Dim::no, 0, true, 17 },
        { true, Dim::no, 21, true, 25 }, // Flip L/R to Stereo Width ...
        { true, Dim::no, 25, true, 22 }, // ... to Level Pan Law
        { false, Dim::no, 1, false, 0 },
        { true, Dim::no, 1, false, 27 },
        { true, Dim::no, 17, false, 0 },
        { false, Dim::browser, 0, true, 0 }, // every other row dimmed or in the closed pane
        { true, Dim::browser, 27, true, 0 },
        { true, Dim::browser, 0, false, 27 },
        { false, Dim::no, fromNoControl, true, 1 },
        { false, Dim::no, fromNoControl, false, noneFound },
        { true, Dim::no, fromNoControl, false, 27 },
        { true, Dim::browser, fromNoControl, true, noneFound },
        { true, Dim::everything, 5, true, noneFound },
        { true, Dim::everything, fromNoControl, false, noneFound },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "pane " << c.paneOpen << ", dim " << int (c.dim) << ", from " << c.start
                                         << (c.forward ? " forward" : " back"));
        // All cases share one editor, so each sets the pane, the modal and the dimming of every
        // control anew, leaving nothing over from the row before.
        editor().getAdvancedPane().setOpen (c.paneOpen, false);
        editor().getModalStack().showModal (c.dim == Dim::browser ? Stack::PresetBrowser : Stack::NoModal, {});
        for (const auto& each : editor().getControlRoom().getControls())
            if (each != nullptr)
                each->setDimmed (c.dim == Dim::everything || (c.dim == Dim::browser && each->info.pane == 0));
        auto traverser = editor().createKeyboardFocusTraverser();
        juce::Component* start = c.start == fromNoControl ? static_cast<juce::Component*> (&editor()) : &control (c.start);
        auto* found = c.forward ? traverser->getNextComponent (start) : traverser->getPreviousComponent (start);
        const auto* foundControl = dynamic_cast<KilnControl*> (found);
        EXPECT_EQ (found == nullptr ? noneFound : int (foundControl->parameterIndex), c.expected);
        if (c.start == fromNoControl)
        {
            // A null start has to behave like a start at the editor.
            EXPECT_EQ (traverser->getNextComponent (nullptr), traverser->getNextComponent (&editor()));
        }
    }
}

TEST_F (EditorFocus, TheTabKeyMovesTheFocusAndEveryFocusReachesTheProcessorAndTheSketchHost)
{
    harness.openEditor();
    auto& sketchHost = editor().getSketchHost();
    // The desktop tells its focus listeners asynchronously.
    const auto focusReported = [&] (int index) {
        // The focus reaches two places, the processor's learn target and the sketch host's pending
        // index, and both must agree before the test goes on.
        return pumpUntil ([&] { return processor().midiLearnTarget.load() == index && sketchHost.pendingFocusIndex.load() == index; });
    };
    control (16).grabKeyboardFocus();
    ASSERT_TRUE (control (16).hasKeyboardFocus (false));
    EXPECT_TRUE (focusReported (16));
    // Reads the flag and clears it in one step, so that the next check can only be met by a new
    // focus change.
    EXPECT_TRUE (sketchHost.focusIndexChanged.exchange (false));

    // Sent through the window's peer to take the path of a real key press. With the pane closed,
    // 16 is the last control and Tab leads to 0.
    control (16).getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_TRUE (control (0).hasKeyboardFocus (false));
    EXPECT_TRUE (focusReported (0));
    EXPECT_TRUE (sketchHost.focusIndexChanged.exchange (false));

    // A dialog's own focus (its Dismiss button) is on no parameter.
    editor().getModalStack().showModal (Stack::PresetDialog, KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::newPreset));
    // The dialog must hold the focus before the report is awaited. While no component has it the
    // pointer is null, which isParentOf answers with false.
    ASSERT_TRUE (pumpUntil ([&] { return editor().getModalStack().getModalViewer().isParentOf (juce::Component::getCurrentlyFocusedComponent()); }));
    EXPECT_TRUE (focusReported (-1));
    EXPECT_TRUE (sketchHost.focusIndexChanged.load());
}

TEST_F (EditorFocus, NoFileDragIsTaken)
{
    harness.buildEditor();
    const juce::StringArray one { "/tmp/one.json" }, two { "/tmp/one.json", "/tmp/two.json" };
    EXPECT_FALSE (editor().isInterestedInFileDrag (two));
    EXPECT_FALSE (editor().isInterestedInFileDrag (one)); // this product's sketch takes no files
    // The drop is delivered even though the drag was refused; the test asks only that the call
    // returns.
    editor().filesDropped ({}, 10, 10);
}

TEST_F (EditorFocus, WithTheFocusOnNoParameterMidiLearnLearnsNothing)
{
    harness.openEditor();
    editor().getMidiLearn().toggleMidiLearn();
    // Sends one silent block with a controller message on channel 1, value 64, at its first
    // sample. It calls processBlock from the test's own thread, so it takes the callback lock to
    // stay apart from other holders of that lock.
    const auto feedController = [this] (int number) {
        juce::AudioBuffer<float> buffer (2, EditorHarness::blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, number, 64), 0);
        const juce::ScopedLock lock (processor().getCallbackLock());
        processor().processBlock (buffer, midi);
    };
    editor().grabKeyboardFocus();
    // The learn target must have become -1 before controller 20 is sent, or the message could
    // still be learned for an earlier focus.
    ASSERT_TRUE (pumpUntil ([&] { return processor().midiLearnTarget.load() == -1; }));
    feedController (20);
    control (3).grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return processor().midiLearnTarget.load() == 3; }));
    feedController (21);
    // The learned mapping shows up in the plug-in state only after some delay. Waiting for the
    // second controller also gives a wrongly learned first one time to appear.
    ASSERT_TRUE (pumpUntil ([&] { return ! processor().getPluginState().getMidiMap().empty(); }));
    const auto map = processor().getPluginState().getMidiMap();
    // Exactly one entry may exist: controller 21, the second half of the key, mapped to parameter
    // 3. Controller 20 came while no parameter had the focus.
    ASSERT_EQ (map.size(), 1u);
    EXPECT_EQ (map.begin()->first.second, 21);
    EXPECT_EQ (map.begin()->second, 3u);
}

TEST_F (EditorFocus, MidiLearnOnOffOnLeavesOneOverlayAndTheButtonFlashesUntilItStops)
{
    harness.openEditor();
    auto& flash = editor().getBannerToolbar().getItem (ForgeTaskButtonId::MidiLearn).getPainter().animations[KilnTextButton::Painter::flashAnimation];
    // The second switch-on matters most: an overlay not removed by the switch-off would make the
    // count 2.
    for (const bool on : { true, false, true })
    {
        SCOPED_TRACE (on);
        editor().getMidiLearn().toggleMidiLearn();
        EXPECT_EQ (editor().getMidiLearn().isMidiLearnOn(), on);
        // The state is mirrored in the processor, the sketch host and each control, and all of
        // them must follow within the call, since nothing is pumped before these checks.
        EXPECT_EQ (processor().midiLearnActive.load(), on);
        EXPECT_EQ (editor().getSketchHost().midiLearnActive.load(), on);
        for (const auto& each : editor().getControlRoom().getControls())
        {
            if (each != nullptr)
            {
                EXPECT_EQ (each->midiLearnActive, on);
            }
        }
        EXPECT_EQ (overlaysOnRootLayer(), on ? 1 : 0);
        EXPECT_EQ (editor().getMidiLearn().getMidiLearnOverlay() != nullptr, on);
        if (on)
        {
            // Longer than one flash: it runs on until learning stops.
            const auto passes = editor().getRenderPass().getCompletedPasses() + editor().getCPUFrame().getPasses();
            // Passes of the OpenGL and CPU paths are added up, so the wait works whichever of them
            // is drawing.
            ASSERT_TRUE (pumpUntil ([&] { return editor().getRenderPass().getCompletedPasses() + editor().getCPUFrame().getPasses() > passes + 40; }));
            EXPECT_TRUE (flash.active.load());
        }
        else
        {
            // The flash may take a while to end after learning stops, so this is awaited and not
            // checked at once.
            EXPECT_TRUE (pumpUntil ([&] { return ! flash.active.load(); }));
        }
    }
    // The loop ends with learning on, so the overlay exists here.
    auto* overlay = editor().getMidiLearn().getMidiLearnOverlay();
    auto& rootLayer = editor().getRootLayer();
    // JUCE paints children in order, so the last child lies in front of all the others.
    EXPECT_EQ (rootLayer.getChildComponent (rootLayer.getNumChildComponents() - 1), overlay);
    EXPECT_FALSE (overlay->getWantsKeyboardFocus());
    // Both start as true, so the checks hold only if the call clears them: the overlay lets clicks
    // through to the controls beneath.
    bool selfClicks = true, childClicks = true;
    overlay->getInterceptsMouseClicks (selfClicks, childClicks);
    EXPECT_FALSE (selfClicks || childClicks);
    // Opening or closing the pane must leave the overlay covering the whole root layer.
    for (const bool open : { true, false })
    {
        editor().getAdvancedPane().setOpen (open, false);
        EXPECT_EQ (overlay->getBounds(), rootLayer.getLocalBounds());
    }
}

TEST_F (EditorFocus, WhileLearningAControlTakesNoValueFromMouseKeysOrWheel)
{
    {
        // The inner scope ends the registry's life before the editor is opened, so the preference
        // is already set when the editor is built.
        Prefs::PrefRegistry preferences;
        preferences.doubleClickKeyEntry.setValue (Prefs::DoubleClickKeyEntry::doubleClick);
    }
    harness.openEditor();
    auto& pan = control (KilnParam::MasterPan);
    auto& parameter = processor().getKilnParameter (int (KilnParam::MasterPan));
    // Wheel input is enabled explicitly; otherwise the wheel check could pass without learning
    // mode having any part in it.
    pan.scrollEnabled.store (true);
    editor().getMidiLearn().toggleMidiLearn();
    EXPECT_FALSE (pan.getMouseClickGrabsKeyboardFocus());
    // Clicks must not grab the focus while learning, as checked above, but the control can still
    // be given it, which the key press below needs.
    pan.grabKeyboardFocus();
    const float before = parameter.getValue();

    swivel_test::Mouse mouse { pan, {} };
    const auto centre = pan.getLocalBounds().getCentre().toFloat();
    mouse.press (centre, 1000);
    // Drags 40 pixels upwards, far enough to count as a drag and not a plain click.
    mouse.dragTo (centre + juce::Point<float> (0.0f, -40.0f));
    mouse.release (centre + juce::Point<float> (0.0f, -40.0f), true);
    EXPECT_EQ (parameter.getValue(), before) << "mouse";
    pan.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (parameter.getValue(), before) << "key";
    juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    pan.mouseWheelMove (swivel_test::mouseEventOn (pan, centre, {}, 2000, centre, 2000), wheel);
    EXPECT_EQ (parameter.getValue(), before) << "wheel";

    editor().getMidiLearn().toggleMidiLearn();
    // The counter-check: the same wheel movement changes the value once learning is off, so the
    // earlier standstill was due to learning mode.
    pan.mouseWheelMove (swivel_test::mouseEventOn (pan, centre, {}, 3000, centre, 3000), wheel);
    EXPECT_NE (parameter.getValue(), before);
}

//==============================================================================
namespace
{
class EditorFocusPictures : public ::testing::Test
{
protected:
    // The hook is shared by the whole process, so TearDown clears it again to keep later tests
    // from reporting their frames to the capture.
    void SetUp() override { KilnEditorSeams::frameDrawn = &swivel_test::FrameCapture::onFrameDrawn; }
    void TearDown() override { KilnEditorSeams::frameDrawn = nullptr; }

    // Writes one picture of an editor built with the given theme and scale, after `show` has put
    // it in the wanted state. For learning pictures it then checks the overlay's glow in the image
    // itself.
    void picture (const std::string& name, bool dark, int scalePercent, bool learning, const std::function<void (Editor&)>& show)
    {
        const auto image = swivel_test::writeEditorPicture (
            name,
            [&] (Prefs::PrefRegistry& preferences) {
                preferences.darkMode.setValue (dark ? Prefs::DarkMode::on : Prefs::DarkMode::off);
                preferences.uiScale.setValue (scalePercent);
            },
            show);
        if (! learning || ! image.isValid())
            return;
        // The frame glows pink along every edge.
        const int w = image.getWidth(), h = image.getHeight();
        // One point at the middle of each edge, one pixel in from the border. An image of 800 by
        // 600 is read at (400, 1), (400, 598), (1, 300) and (798, 300).
        for (const auto point : { juce::Point<int> { w / 2, 1 }, { w / 2, h - 2 }, { 1, h / 2 }, { w - 2, h / 2 } })
        {
            const auto pixel = image.getPixelAt (point.x, point.y);
            // Red must exceed green by more than 40, so a red of 200 passes with a green of 159
            // but not 160. A grey pixel has equal parts and fails in either theme.
            EXPECT_GT (int (pixel.getRed()), int (pixel.getGreen()) + 40) << point.toString() << ": " << pixel.toDisplayString (true);
        }
    }
};
} // namespace

TEST_F (EditorFocusPictures, TheMidiLearnOverlayThePaneAndTheZoomButtons)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    const auto learn = [] (Editor& editor) { editor.getMidiLearn().toggleMidiLearn(); };
    // Each theme is taken at 100 and at 200 per cent, since the edge check has to hold for all
    // four combinations.
    picture ("midi-learn-light-scale-1", false, 100, true, learn);
    picture ("midi-learn-dark-scale-1", true, 100, true, learn);
    picture ("midi-learn-light-scale-2", false, 200, true, learn);
    picture ("midi-learn-dark-scale-2", true, 200, true, learn);
    picture ("advanced-controls-opened", false, 100, false, [] (Editor& editor) { editor.getTaskActions().taskStripButtonClicked (1, unsigned (ForgeTaskButtonId::AdvancedControls)); });
    picture ("zoom-80-zoom-out-dimmed", false, 100, false, [] (Editor& editor) {
        editor.getTaskActions().taskButtonCommandClicked (ForgeTaskButtonId::ZoomOut);
        // State 0 is the dimmed button: after the command-click there is no further step down to
        // offer.
        EXPECT_EQ (editor.getBannerToolbar().getItem (ForgeTaskButtonId::ZoomOut).getState(), 0u);
    });
}

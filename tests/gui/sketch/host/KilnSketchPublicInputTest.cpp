/*
 * Drives the sketch host's input handling directly, without opening an editor. Test layers get in
 * through the host's sketchFactory, which has to be set before setAudioParams, where the sketch is
 * built. A mouse event passes through the host to the layer, which answers with a parameter
 * change; the host snaps it and sets it on the processor's parameter inside a gesture that
 * GestureCounter counts. The remaining tests follow what crosses over at a frame, namely settings,
 * hidden layers and the focus ring, and how keys from sketch controls find their layer.
 */
#include "gui/controls/sketchcontrol/KilnSketchControl.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "gui/sketch/LYRSketch.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterTable.h"

#include "HostMouseEvent.h"
#include "gui/sketch/PlainTestArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/** A layer of area 0 over the whole window, naming no parameter, that takes
    every event, appends a change of `parameter` to `value` with the event's
    modifiers to every press and drag, and shows a crosshair cursor. */
class HostInputLayer : public LYRSketch
{
public:
    HostInputLayer() : LYRSketch (0)
    {
        // The layer changes a copy of its own and points info at it, leaving the shared area
        // record as it was. As info then points into the object itself, the layer must not be
        // copied; the tests share it by pointer.
        ownInfo = swivel_test::plainTestArea (
            *info, { 0, 0, float (KilnSketchPublic::width), float (KilnSketchPublic::height) });
        info = &ownInfo;
        setDrawLayer (0, [] (SkCanvas*) {});
    }

    bool handleMouse (int kind, const juce::MouseEvent& event, std::vector<KilnSketchParameterChange>& changes) override
    {
        // Moves and releases are taken too, but change nothing. The raw modifier flags go along
        // because the host picks the snapping mode from them; the last field marks them as
        // recorded.
        if (kind == KilnSketchAbstract::mouseDown || kind == KilnSketchAbstract::mouseDrag)
            changes.push_back ({ parameter, value, unsigned (event.mods.getRawFlags()), true });
        return true;
    }

    std::optional<juce::MouseCursor> getMouseCursor() override { return juce::MouseCursor::CrosshairCursor; }
    // The ring test looks for the 4, 30 and 2 of these values in what the host publishes.
    FocusRing getFocusRing() override { return { 4.0f, 6.0f, 30.0f, 10.0f, 2.0f }; }

    KilnSketchInfo ownInfo;
    unsigned parameter = 0;
    float value = 0.5f;
};

/** A layer of area 3 that lists parameter `listed` among its controlled
    parameters and takes every key its bound controls send. */
class KeyTakingLayer : public LYRSketch
{
public:
    explicit KeyTakingLayer (unsigned listed) : LYRSketch (3)
    {
        ownInfo = *info;
        ownInfo.controlledParameters = { listed };
        info = &ownInfo;
    }

    // Counts the key and takes it in one expression: the incremented count is above 0.
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return ++keys > 0; }

    KilnSketchInfo ownInfo;
    int keys = 0;
};

/** A sketch that binds its layers to the sketch controls it is given. */
struct BindingSketch : KilnSketchAbstract
{
    using KilnSketchAbstract::KilnSketchAbstract;

    // Each layer is offered the whole list and picks its own controls in bindControls.
    void setControls (std::vector<std::shared_ptr<KilnSketchBoundControl>> controls) override
    {
        for (const auto& layer : getLayerSketches())
            layer->bindControls (controls);
    }
};

/** Counts the gesture begins and ends a parameter reports to its host. */
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // The conditional yields the counter itself, not a copy, so the increment lands in the member.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
    int begins = 0;
    int ends = 0;
};

/** A host whose sketch is one HostInputLayer, with a gesture counter on the
    layer's parameter. */
struct SketchHostInput : ::testing::Test
{
    SketchHostInput()
    {
        // The factory hands over the fixture's own layer, so a test can change its value or read
        // its state while the sketch is using it.
        host.sketchFactory = [this] (const KilnSketchAbstract::Setup& setup, const ForgeSketchAudioParams&,
                                     const std::shared_ptr<MeterMessaging>&) {
            auto sketch = std::make_unique<KilnSketchAbstract> (setup);
            sketch->addSketch (layer);
            return sketch;
        };
        host.setAudioParams ({}, ForgeSketchAudioParams::defaultRecord());
        processor.getKilnParameter (int (layer->parameter)).addListener (&gestures);
    }

    // The gesture counter is destroyed before the processor, so it has to leave the parameter's
    // listeners first. The layer's parameter must still be the one it was added to.
    ~SketchHostInput() override { processor.getKilnParameter (int (layer->parameter)).removeListener (&gestures); }

    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return swivel_test::hostMouseEvent (host, at, { 20.0f, 20.0f }, mods);
    }

    // The drag event still runs under the state at the press; the second state applies to the
    // release alone.
    void drag (bool learnAtPress, bool learnAtRelease)
    {
        host.midiLearnActive = learnAtPress;
        host.handleMouseEvent (KilnSketchAbstract::mouseDown, event ({ 20, 20 }));
        host.handleMouseEvent (KilnSketchAbstract::mouseDrag, event ({ 30, 20 }));
        host.midiLearnActive = learnAtRelease;
        host.handleMouseEvent (KilnSketchAbstract::mouseUp, event ({ 30, 20 }));
    }

    float parameterValue() { return processor.getKilnParameter (int (layer->parameter)).getValue(); }

    // Declared before the host, which is constructed on it and therefore has to be destroyed
    // first.
    juce::KilnAudioProcessor processor;
    KilnSketchPublic host { processor, false };
    std::shared_ptr<HostInputLayer> layer = std::make_shared<HostInputLayer>();
    GestureCounter gestures;
};
} // namespace

TEST (SketchHostSnapping, TheModeFollowsTheModifiersAndTheGranularitySetting)
{
    using M = juce::ModifierKeys;
    const unsigned left = M::leftButtonModifier;
    struct Case
    {
        const char* what;
        bool hasModifiers;
        unsigned modifiers;
        int granularity;
        KilnGranularity mode;
    };
    // Shift and alt trade places with the granularity setting: shift gives coarse at 0 and
    // standard at 1, alt the reverse. Command alone stays fine, and together with shift it gives
    // standard at 0. In the first case shift is set but not marked as recorded, so it has no
    // effect.
    const std::vector<Case> cases {
        { "none recorded", false, unsigned (M::shiftModifier), 0, KilnGranularity::fine },
        { "a button only", true, left, 0, KilnGranularity::fine },
        { "command", true, left | M::commandModifier, 1, KilnGranularity::fine },
        { "shift, standard", true, left | M::shiftModifier, 0, KilnGranularity::coarse },
        { "shift, coarse", true, left | M::shiftModifier, 1, KilnGranularity::standard },
        { "alt, standard", true, unsigned (M::altModifier), 0, KilnGranularity::standard },
        { "alt, coarse", true, unsigned (M::altModifier), 1, KilnGranularity::coarse },
        { "shift and command, standard", true, unsigned (M::shiftModifier | M::commandModifier), 0,
          KilnGranularity::standard },
    };
    for (const auto& c : cases)
        EXPECT_EQ (KilnSketchPublic::snappingModeFor ({ 0, 0.5f, c.modifiers, c.hasModifiers }, c.granularity), c.mode)
            << c.what;
}

TEST_F (SketchHostInput, ADragSetsTheSnappedValueInsideOneGestureAndOverridesTheCursorWhileEngaged)
{
    layer->value = 0.437f;
    host.settings.granularity.set (0);
    const auto cursorBefore = host.getMouseCursor();
    host.handleMouseEvent (KilnSketchAbstract::mouseEnter, event ({ 20, 20 }, {}));
    EXPECT_EQ (host.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
    drag (false, false);
    // The press and the drag each bring a change, yet both must fall into one gesture.
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    const auto snapped = snapNormalisedValue (layer->parameter, KilnParameterTable::records()[layer->parameter],
                                              KilnGranularity::fine, 0.437f);
    EXPECT_NEAR (parameterValue(), snapped.normalised, 1e-6f);

    host.handleMouseEvent (KilnSketchAbstract::mouseExit, event ({ 800, 20 }, {}));
    EXPECT_EQ (host.getMouseCursor(), cursorBefore) << "the saved cursor comes back";
}

TEST_F (SketchHostInput, MidiLearnKeepsParametersAndGesturesButEveryBegunGestureEnds)
{
    struct Case
    {
        const char* what;
        bool learnAtPress, learnAtRelease;
        int begins, ends;
        bool valueChanged;
    };
    // The state at the press decides: learning then means that no gesture begins, so the release
    // has none to end even if learning is off by that time. A gesture already begun must end
    // although learning has started meanwhile.
    const std::vector<Case> cases {
        { "learning throughout", true, true, 0, 0, false },
        { "learning switched on during the drag", false, true, 1, 1, true },
        { "learning switched off during the drag", true, false, 0, 0, false },
    };
    for (const auto& c : cases)
    {
        const float before = parameterValue();
        // Picks a value well across the middle from the current one, 0.9 for 0.5 or 0.1 for 0.8,
        // so that snapping does not lead back to the old value.
        layer->value = before > 0.5f ? 0.1f : 0.9f;
        // Assignment clears the counts but keeps the object's address, so it remains registered as
        // a listener.
        gestures = {};
        drag (c.learnAtPress, c.learnAtRelease);
        EXPECT_EQ (gestures.begins, c.begins) << c.what;
        EXPECT_EQ (gestures.ends, c.ends) << c.what;
        EXPECT_EQ (parameterValue() != before, c.valueChanged) << c.what;
    }
}

TEST_F (SketchHostInput, TheProductSketchTakesNoFilesNorKeysFromSketchControls)
{
    KilnSketchPublic productHost (processor, false);
    productHost.setAudioParams ({}, ForgeSketchAudioParams::defaultRecord());
    // Without a sketch the refusals below would prove nothing.
    ASSERT_TRUE (productHost.hasSketch());
    const juce::StringArray files { "/tmp/one.wav" };
    EXPECT_FALSE (productHost.isInterestedInFileDrag (files));
    const float before = processor.getKilnParameter (0).getValue();
    productHost.filesDropped (files, 10, 10);
    EXPECT_EQ (processor.getKilnParameter (0).getValue(), before);

    juce::Component control;
    EXPECT_FALSE (productHost.keyForwarder.keyPressed (juce::KeyPress (juce::KeyPress::leftKey), &control));
    EXPECT_FALSE (productHost.keyForwarder.keyStateChanged (false, &control));
}

TEST_F (SketchHostInput, AFocusLossWinsOverARingTheRenderPassHandedOverLate)
{
    host.settings.keyboardFocusMode.set (0);
    host.renderSketch ({ nullptr, 1.0f, true });
    host.handleMouseEvent (KilnSketchAbstract::mouseDown, event ({ 20, 20 }));
    host.handleMouseEvent (KilnSketchAbstract::mouseUp, event ({ 20, 20 }));
    // The click gives the layer the focus; without it no ring could appear later, so the test
    // stops here if this fails.
    ASSERT_EQ (host.getSketch()->getFocusedLayer(), 0u);
    EXPECT_EQ (host.getRingData()->load()->outset, KilnSketchPublic::focusRingOutset);

    std::vector<uint32_t> pixels (size_t (KilnSketchPublic::width * KilnSketchPublic::height));
    const auto surface = SkSurface::MakeRasterDirect (
        SkImageInfo::Make (KilnSketchPublic::width, KilnSketchPublic::height, kBGRA_8888_SkColorType,
                           kPremul_SkAlphaType),
        pixels.data(), size_t (KilnSketchPublic::width) * 4);
    // Set by hand, as the host is in no window that could give it the keyboard focus.
    host.focusShown = true;
    host.compositeSketch (*surface->getCanvas());
    host.publishFocusRing();
    auto ring = *host.getRingData()->load();
    EXPECT_TRUE (ring.visible);
    EXPECT_EQ (ring.x, 4.0f);
    EXPECT_EQ (ring.width, 30.0f);
    EXPECT_EQ (ring.cornerRadius, 2.0f);

    // The render pass hands a ring over; the focus goes before the tick publishes it.
    host.renderSketch ({ nullptr, 1.0f, true });
    host.compositeSketch (*surface->getCanvas());
    // The frame before has already handed over a visible ring, which the next publishFocusRing()
    // must not show.
    host.focusLost (juce::Component::focusChangedDirectly);
    host.publishFocusRing();
    EXPECT_FALSE (host.getRingData()->load()->visible);
    EXPECT_EQ (host.getSketch()->getFocusedLayer(), KilnSketchAbstract::noLayer);
    // A further frame must not bring the ring back either, now that no layer has the focus.
    host.compositeSketch (*surface->getCanvas());
    host.publishFocusRing();
    EXPECT_FALSE (host.getRingData()->load()->visible) << "a ring after the focus went";
}

TEST_F (SketchHostInput, SettingsAndHiddenLayersReachTheSketchAtTheNextFrame)
{
    host.renderSketch ({ nullptr, 1.0f, true });
    host.settings.language.set (4);
    host.settings.darkMode.set (1);
    // The setters only store the values; the layer sees them when renderSketch runs, so a frame
    // never changes its settings halfway.
    EXPECT_NE (layer->language, 4) << "not before the frame";
    host.renderSketch ({ nullptr, 1.0f, true });
    EXPECT_EQ (layer->language, 4);
    EXPECT_TRUE (layer->dark);

    host.setControlHidden (0, 3, true);
    EXPECT_TRUE (host.hiddenLayers.hasNewData());
    host.renderSketch ({ nullptr, 1.0f, true });
    EXPECT_TRUE (layer->hiddenByParameters);
    // The frame above took the pending data, so new data here could only come from this repeated
    // call.
    host.setControlHidden (0, 3, true);
    EXPECT_FALSE (host.hiddenLayers.hasNewData()) << "the same hidden value set twice publishes once";
    host.setControlHidden (0, 3, false);
    host.renderSketch ({ nullptr, 1.0f, true });
    EXPECT_FALSE (layer->hiddenByParameters);
}

TEST (SketchHostControls, SketchControlsReachTheLayersListingTheirParameterWithTheirKeys)
{
    juce::KilnAudioProcessor processor;
    // A copy of the records, in which parameters 14 and 15 are made controls of area 3; the table
    // the processor and other tests use stays unchanged.
    auto table = KilnParameterTable::records();
    table[14].controlClass = 12;
    table[14].sketchId = 3;
    table[15].controlClass = 12;
    table[15].sketchId = 3;
    KilnSketchPublic host (processor, false);
    std::vector<std::shared_ptr<KilnSketchControl>> controls;
    for (const unsigned index : { 14u, 15u })
    {
        controls.push_back (
            std::make_shared<KilnSketchControl> (&processor.getKilnParameter (int (index)), index, &host, table));
        // The host must know the controls before setAudioParams builds the sketch, as they are
        // bound to the layers there.
        host.sketchControls.push_back (controls.back());
        host.controlMap[index] = controls.back().get();
    }
    // Lists 14 but not 15, so that the second control shows what happens to keys no layer claims.
    auto listing = std::make_shared<KeyTakingLayer> (14);
    host.sketchFactory = [listing] (const KilnSketchAbstract::Setup& setup, const ForgeSketchAudioParams&,
                                    const std::shared_ptr<MeterMessaging>&) {
        auto sketch = std::make_unique<BindingSketch> (setup);
        sketch->addSketch (listing);
        return sketch;
    };
    host.setAudioParams ({}, ForgeSketchAudioParams::defaultRecord());

    ASSERT_EQ (listing->boundControls.size(), 1u);
    EXPECT_EQ (listing->boundControls[0]->getBoundParameterIndex(), 14u);
    EXPECT_EQ (&listing->boundControls[0]->getFocusComponent(), controls[0].get());
    const juce::KeyPress key ('a');
    // The component passed along decides the route: the forwarder looks for a layer bound to that
    // control. The count of 1 at the end confirms that the refused key never reached the layer.
    EXPECT_TRUE (host.keyForwarder.keyPressed (key, controls[0].get()));
    EXPECT_FALSE (host.keyForwarder.keyPressed (key, controls[1].get())) << "no layer lists parameter 15";
    EXPECT_EQ (listing->keys, 1);
}

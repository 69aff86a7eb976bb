/*
 * Sends hand-made mouse and key events into a sketch and checks which layer gets them, in whose
 * coordinates, and what focus, parameter changes, gestures and held keys follow. The test layers
 * of a sketch write into one shared log, so the order of events between layers can be compared as
 * a list of strings. The mouse fixture builds the two layers and collects changes and gesture
 * marks over a whole test; the key fixture extends it with a simulated keyboard and a map of
 * controls. Key tests first press the mouse on a layer, because arrow keys go to the layer that
 * has the focus.
 */
#include "gui/sketch/KilnSketchAbstract.h"
#include "gui/sketch/KilnSketchBoundControl.h"
#include "gui/sketch/LYRSketch.h"

#include "gui/sketch/PlainTestArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
/** A layer of area 0 moved to test bounds, naming no parameter, that logs
    the events it receives ("<name>:<kind>@x,y|downX,downY"), answers presses
    and appends the changes it is told to. */
class RoutingLayer : public LYRSketch
{
public:
    RoutingLayer (std::string layerName, KilnRectF bounds, std::vector<std::string>& eventLog)
        : LYRSketch (0), name (std::move (layerName)), log (eventLog)
    {
        // The base constructor has set info for area 0. It is copied with the new bounds first and
        // redirected afterwards; from then on a test can edit ownInfo, even after the layer was
        // added, and the sketch sees the change.
        ownInfo = swivel_test::plainTestArea (*info, bounds);
        info = &ownInfo;
        // Gives the layer one draw layer that paints nothing, so that there is something for the
        // hidden-layers case to hide.
        setDrawLayer (0, [] (SkCanvas*) {});
    }

    // Event and press position are logged as the layer receives them, so the log shows the
    // translation. The changes are appended whatever the answer is, one for each entry of
    // changesPerEvent.
    bool handleMouse (int kind, const juce::MouseEvent& event, std::vector<KilnSketchParameterChange>& changes) override
    {
        log.push_back (name + ":" + std::to_string (kind) + "@" + std::to_string (event.x) + ","
                       + std::to_string (event.y) + "|" + std::to_string (event.getMouseDownX()) + ","
                       + std::to_string (event.getMouseDownY()));
        for (const unsigned index : changesPerEvent)
            changes.push_back ({ index, 0.5f, 0, false });
        return answer;
    }

    void collectArrowKeyControls (const KilnKeyHandler::HeldKey&, std::vector<unsigned>& controls) override
    {
        controls.insert (controls.end(), arrowControls.begin(), arrowControls.end());
    }

    // The position is relative to the layer; the ring test expects the layer's own position added
    // to it.
    FocusRing getFocusRing() override { return { 1.0f, 2.0f, 30.0f, 10.0f, 2.5f }; }

    KilnSketchInfo ownInfo;
    std::string name;
    // Refers to the test's vector, which has to exist for as long as events are sent to the layer.
    std::vector<std::string>& log;
    // An index may be listed twice to make one event report two changes of the same parameter.
    std::vector<unsigned> changesPerEvent;
    std::vector<unsigned> arrowControls;
    bool answer = true;
};

/** A bound control that counts the arrow keys and key releases it takes. */
struct CountingBoundControl : KilnSketchBoundControl
{
    explicit CountingBoundControl (unsigned parameter) : index (parameter) {}
    unsigned getBoundParameterIndex() const override { return index; }
    juce::Component& getFocusComponent() override { return component; }
    void handleArrowKey (const KilnKeyHandler::HeldKey&) override { ++arrows; }
    // The count is at least 1 after the increment, so the key release is reported as handled.
    bool handleKeyUp (const KilnKeyHandler::HeldKey&) override { return ++releases > 0; }

    unsigned index;
    juce::Component component;
    int arrows = 0;
    int releases = 0;
};

/** A sketch with two overlapping routing layers: "low" (added first, below)
    at (100, 100, 200, 100) and "top" at (150, 120, 50, 50). */
struct SketchRouting : ::testing::Test
{
    SketchRouting()
    {
        low = std::make_shared<RoutingLayer> ("low", KilnRectF { 100, 100, 200, 100 }, log);
        top = std::make_shared<RoutingLayer> ("top", KilnRectF { 150, 120, 50, 50 }, log);
        // With equal order numbers the layers are numbered as they are added: low is 0 and top is
        // 1. These are the numbers that the engaged, focused and hit layer are compared with.
        sketch.addSketch (low);
        sketch.addSketch (top);
    }

    // Both points are window coordinates. The times are fixed, with the press 100 ms before the
    // event, and the dragged flag stays false even for drags, so kind and positions carry the
    // meaning.
    juce::MouseEvent event (juce::Point<float> at, juce::Point<float> pressedAt, int clicks = 1)
    {
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 at,
                 {},
                 0.0f,
                 0.0f,
                 0.0f,
                 0.0f,
                 0.0f,
                 &origin,
                 &origin,
                 juce::Time (1000),
                 pressedAt,
                 juce::Time (900),
                 clicks,
                 false };
    }

    /** A move, enter or exit: the press position is the pointer's. */
    bool send (int kind, juce::Point<float> at, int clicks = 1) { return send (kind, at, at, clicks); }

    // Changes and marks pile up over the calls of a test, unlike the log, which takeLog empties.
    bool send (int kind, juce::Point<float> at, juce::Point<float> pressedAt, int clicks = 1)
    {
        return sketch.dispatchMouseEvent (kind, event (at, pressedAt, clicks), changes, marks);
    }

    // Hands out the log and leaves it empty, so the next check sees just the events sent in
    // between.
    std::vector<std::string> takeLog() { return std::exchange (log, {}); }

    KilnSketchAbstract sketch { { 709, 402, false } };
    std::vector<std::string> log;
    std::shared_ptr<RoutingLayer> low, top;
    juce::Component origin;
    std::vector<KilnSketchAbstract::ParameterChange> changes;
    std::vector<KilnSketchAbstract::GestureMark> marks;
};

using Kind = KilnSketchAbstract::MouseKind;
using Log = std::vector<std::string>;
} // namespace

TEST_F (SketchRouting, EventsReachTheTopmostLayerTranslatedWithExitThenEnterBetweenLayers)
{
    // The steps run in order on one sketch, and each starts with the layer that the step before
    // left engaged.
    struct Step
    {
        int kind;
        juce::Point<float> at;
        bool handled;
        Log expected;
        unsigned engaged;
    };
    // The number after the name is the kind: 0 enter, 1 exit, 2 down, 4 move. At (160, 130) both
    // layers lie under the pointer and top wins: low gets its exit at 160 - 100 = 60, 130 - 100 =
    // 30, then top its enter and move at (10, 10). The move to (20, 20) hits nothing and returns
    // false, yet low still gets its exit, with negative coordinates. A window exit over a layer
    // that is not engaged sends enter and exit as a pair.
    const std::vector<Step> steps {
        { Kind::mouseEnter, { 110, 105 }, true, { "low:0@10,5|10,5" }, 0 },
        { Kind::mouseMove, { 120, 105 }, true, { "low:4@20,5|20,5" }, 0 },
        { Kind::mouseMove, { 160, 130 }, true, { "low:1@60,30|60,30", "top:0@10,10|10,10", "top:4@10,10|10,10" }, 1 },
        { Kind::mouseDown, { 161, 131 }, true, { "top:2@11,11|11,11" }, 1 },
        { Kind::mouseMove, { 250, 150 }, true, { "top:1@100,30|100,30", "low:0@150,50|150,50", "low:4@150,50|150,50" }, 0 },
        { Kind::mouseMove, { 20, 20 }, false, { "low:1@-80,-80|-80,-80" }, KilnSketchAbstract::noLayer },
        { Kind::mouseMove, { 30, 20 }, false, {}, KilnSketchAbstract::noLayer },
        { Kind::mouseExit, { 160, 130 }, true, { "top:0@10,10|10,10", "top:1@10,10|10,10" }, KilnSketchAbstract::noLayer },
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const auto& step = steps[i];
        EXPECT_EQ (send (step.kind, step.at), step.handled) << "step " << i;
        EXPECT_EQ (takeLog(), step.expected) << "step " << i;
        EXPECT_EQ (sketch.getEngagedLayer(), step.engaged) << "step " << i;
    }
}

TEST_F (SketchRouting, ADragLeavingThePressedLayerStaysWithItAndAnUnhandledAnswerStillCountsAsHit)
{
    top->answer = false;
    send (Kind::mouseDown, { 160, 130 });
    // Drops the enter and the down that the press caused, leaving the log to the drag and the
    // release.
    takeLog();
    EXPECT_TRUE (send (Kind::mouseDrag, { 400, 300 }, { 160, 130 })) << "the press position decides the hit";
    EXPECT_TRUE (send (Kind::mouseUp, { 400, 300 }, { 160, 130 }));
    // Kind 5 is a drag and 3 a release. The pointer at (400, 300) is outside both layers, but the
    // events stay with top at 400 - 150 = 250, 300 - 120 = 180, with no exit in between.
    EXPECT_EQ (takeLog(), (Log { "top:5@250,180|10,10", "top:3@250,180|10,10" }));
}

TEST_F (SketchRouting, LayersNamingAParameterOrAllHiddenOrInAClosedPaneAreNeverHit)
{
    struct Case
    {
        const char* what;
        std::function<void (RoutingLayer&)> change;
    };
    const std::vector<Case> cases {
        { "names a parameter", [] (RoutingLayer& layer) { layer.ownInfo.parameter = 3; } },
        { "all draw layers hidden", [] (RoutingLayer& layer) { layer.setLayersHidden (true); } },
        { "advanced pane closed", [] (RoutingLayer& layer) { layer.ownInfo.inAdvancedPane = true; } },
    };
    for (const auto& testCase : cases)
    {
        // A new sketch for each case keeps one change from carrying over into the next. Its pane
        // starts closed, which is what the last case relies on.
        std::vector<std::string> caseLog;
        KilnSketchAbstract caseSketch ({ 709, 402, false });
        auto below = std::make_shared<RoutingLayer> ("low", KilnRectF { 100, 100, 200, 100 }, caseLog);
        auto above = std::make_shared<RoutingLayer> ("top", KilnRectF { 150, 120, 50, 50 }, caseLog);
        testCase.change (*above);
        caseSketch.addSketch (below);
        caseSketch.addSketch (above);
        // Point (160, 130) lies in both layers, so when the upper one refuses the hit, the lower
        // one, number 0, takes it.
        EXPECT_EQ (caseSketch.hitLayer (event ({ 160, 130 }, { 160, 130 })), 0u) << testCase.what;
    }
}

TEST_F (SketchRouting, SlidingPaneLayersAreHitAtTheirShiftedPlaceOnlyInsideThePaneStrip)
{
    const auto& pane = KilnPluginInfo::get().advancedPaneBounds;
    top->ownInfo.inAdvancedPane = true;
    top->ownInfo.placement = KilnSketchAbstract::slidingPlacement;
    top->ownInfo.bounds = { 10, 120, 50, 50 }; // at paneOffset + 10 in the window
    sketch.paneOpen = true;
    // The layer now spans 10 to 60 pixels right of the pane's right edge. The point at 20 is
    // inside the layer's shifted bounds but outside the strip, so the strip has to reject it.
    sketch.paneOffset = pane.x + pane.width;
    const juce::Point<float> beyond { pane.x + pane.width + 20.0f, 130.0f };
    EXPECT_EQ (sketch.hitLayer (event (beyond, beyond)), KilnSketchAbstract::noLayer)
        << "slid out of the pane's strip";
    // The layer now starts at pane.x + 20 + 10, so the point at pane.x + 40 is 10 pixels into it,
    // and 130 - 120 = 10 pixels down.
    sketch.paneOffset = pane.x + 20.0f;
    const juce::Point<float> inside { pane.x + 40.0f, 130.0f };
    EXPECT_EQ (sketch.hitLayer (event (inside, inside)), 1u);
    send (Kind::mouseMove, inside);
    EXPECT_EQ (takeLog(), (Log { "top:0@10,10|10,10", "top:4@10,10|10,10" }));
}

TEST_F (SketchRouting, EachTouchedParameterGetsOneGestureFromItsFirstChangeToTheMouseUp)
{
    top->changesPerEvent = { 4, 4 };
    send (Kind::mouseDown, { 160, 130 });
    // Parameter 7 is first touched in the middle of the drag and begins its gesture there.
    // Parameter 4 already has an open one and must not begin a second.
    top->changesPerEvent = { 7, 4 };
    send (Kind::mouseDrag, { 170, 130 }, { 160, 130 });
    send (Kind::mouseDrag, { 180, 130 }, { 160, 130 });
    // Without changes on the release, the count stays at 4 from the press and 2 from each of the
    // two drags.
    top->changesPerEvent = {};
    EXPECT_EQ (sketch.getOpenGestures(), (std::vector<unsigned> { 4, 7 }));
    send (Kind::mouseUp, { 180, 130 }, { 160, 130 });
    std::vector<std::pair<unsigned, bool>> actual;
    for (const auto& mark : marks)
        actual.emplace_back (mark.index, mark.begin);
    // The gestures end at the mouse up in the order in which they began.
    EXPECT_EQ (actual, (std::vector<std::pair<unsigned, bool>> { { 4, true }, { 7, true }, { 4, false }, { 7, false } }));
    EXPECT_EQ (changes.size(), 8u) << "the press sends enter and down, two changes each";
    EXPECT_TRUE (sketch.getOpenGestures().empty());
}

TEST_F (SketchRouting, APressFocusesByASingleOrADoubleClickPerPreference)
{
    // The focus fields hold layer numbers, 0 for low, 1 for top, or none. The tested press goes to
    // top in each case.
    struct Case
    {
        bool doubleClickFocus;
        bool handled;
        bool fromSketchControl;
        unsigned focusedBefore;
        int clicks;
        unsigned focusedAfter;
    };
    constexpr unsigned none = KilnSketchAbstract::noLayer;
    // With single-click focus a handled press focuses top; an unhandled one, or one from a sketch
    // control, leaves no focus. With double-click focus a single click takes the focus from
    // another layer but keeps it on top itself. A double click moves it to top, unless top leaves
    // the press unhandled: then low keeps it.
    const std::vector<Case> cases {
        { false, true, false, none, 1, 1 },
        { false, false, false, none, 1, none },
        { false, true, true, none, 1, none },
        { true, true, false, 0, 1, none },
        { true, true, false, 1, 1, 1 },
        { true, true, false, 0, 2, 1 },
        { true, false, false, 0, 2, 0 },
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto& c = cases[i];
        sketch.doubleClickFocus = c.doubleClickFocus;
        top->answer = c.handled;
        sketch.isSketchControl = [&c] (const juce::Component*) { return c.fromSketchControl; };
        sketch.clearFocusedLayer();
        // The earlier focus is produced by a real press under single-click settings; afterwards
        // the case's own settings are put back.
        if (c.focusedBefore != none)
        {
            const auto previous = c.focusedBefore == 0 ? low : top;
            // The layer to focus first can be top itself, whose answer belongs to the case, so it
            // is saved and restored around the extra press.
            const bool previousAnswer = previous->answer;
            previous->answer = true;
            sketch.doubleClickFocus = false;
            sketch.isSketchControl = nullptr;
            send (Kind::mouseDown, c.focusedBefore == 0 ? juce::Point<float> { 110, 105 } : juce::Point<float> { 160, 130 });
            previous->answer = previousAnswer;
            sketch.doubleClickFocus = c.doubleClickFocus;
            sketch.isSketchControl = [&c] (const juce::Component*) { return c.fromSketchControl; };
        }
        send (Kind::mouseDown, { 160, 130 }, c.clicks);
        EXPECT_EQ (sketch.getFocusedLayer(), c.focusedAfter) << "case " << i;
    }
}

TEST_F (SketchRouting, TheFocusRingIsTheFocusedLayersInWindowPixels)
{
    // A width of 0 stands for no ring, both before the first focus and after it is cleared.
    EXPECT_EQ (sketch.focusedLayerRing().width, 0.0f);
    send (Kind::mouseDown, { 160, 130 });
    const auto ring = sketch.focusedLayerRing();
    // Top's position plus the layer's own ring offset: 150 + 1 = 151 and, for y, 120 + 2 = 122.
    EXPECT_EQ (ring.x, 151.0f);
    EXPECT_EQ (ring.y, 122.0f);
    EXPECT_EQ (ring.width, 30.0f);
    EXPECT_EQ (ring.cornerSize, 2.5f);
    sketch.clearFocusedLayer();
    EXPECT_EQ (sketch.focusedLayerRing().width, 0.0f);
}

namespace
{
/** The routing sketch with controls for parameters 2 and 5 (none for 9). */
struct SketchKeys : SketchRouting
{
    SketchKeys()
    {
        // The map starts empty and is searched at each call, so a test can add controls between
        // two key presses. An index without a control gives null.
        sketch.controlLookup = [this] (unsigned index) -> KilnSketchBoundControl* {
            const auto found = controls.find (index);
            return found != controls.end() ? found->second.get() : nullptr;
        };
        // The set down plays the part of the keyboard: the sketch asks it whether a key is still
        // held.
        sketch.setKeyStateQuery ([this] (int keyCode) { return down.contains (keyCode); });
        // Parameter 9 gets no control in these tests, so it checks that such an entry is passed
        // over.
        top->arrowControls = { 2, 9, 5 };
        low->arrowControls = { 5 };
    }

    void focus (juce::Point<float> at) { send (Kind::mouseDown, at); }

    bool press (int keyCode, juce::ModifierKeys modifiers = {}, juce::juce_wchar character = 0)
    {
        // The key counts as held before the sketch hears of the press, as on a real keyboard.
        down.insert (keyCode);
        return sketch.keyPressed (juce::KeyPress (keyCode, modifiers, character), &origin);
    }

    bool release (int keyCode)
    {
        // keyStateChanged does not say which key moved, so the key must be gone from the set
        // before the sketch asks.
        down.erase (keyCode);
        return sketch.keyStateChanged (false, &origin);
    }

    std::map<unsigned, std::unique_ptr<CountingBoundControl>> controls;
    std::set<int> down;
};
} // namespace

TEST_F (SketchKeys, ArrowKeysStepTheFocusedLayersControlsAndTheirReleaseReachesEveryTaker)
{
    controls[2] = std::make_unique<CountingBoundControl> (2);
    controls[5] = std::make_unique<CountingBoundControl> (5);
    EXPECT_FALSE (press (juce::KeyPress::upKey)) << "no layer has the focus";
    focus ({ 160, 130 });
    EXPECT_TRUE (press (juce::KeyPress::upKey));
    EXPECT_EQ (sketch.getHeldArrowKeys().at (juce::KeyPress::upKey), (std::vector<unsigned> { 2, 5 }));
    // The up key stays in the set from here on, so the release counted for control 2 comes from
    // the press of the left key and not from the key state.
    focus ({ 110, 105 });
    EXPECT_TRUE (press (juce::KeyPress::leftKey));
    EXPECT_EQ (controls[2]->releases, 1) << "a press releases every held key";
    EXPECT_TRUE (release (juce::KeyPress::leftKey));
    EXPECT_EQ (controls[2]->arrows, 1);
    EXPECT_EQ (controls[5]->arrows, 2);
    // One release for the up key, when left was pressed, and one for the left key itself. Control
    // 2 belongs to top alone and saw just the first.
    EXPECT_EQ (controls[5]->releases, 2);
    EXPECT_TRUE (sketch.getHeldArrowKeys().empty());
}

TEST_F (SketchKeys, KeysTakenOnlyWhenAControlTookThemAndTabNeedsTheFocusParametersControl)
{
    focus ({ 160, 130 });
    EXPECT_FALSE (press (juce::KeyPress::upKey)) << "no control for any listed parameter";
    EXPECT_TRUE (sketch.getHeldArrowKeys().empty());
    controls[2] = std::make_unique<CountingBoundControl> (2);
    // Control 2 could now take an arrow key, but a letter is not offered as one.
    EXPECT_FALSE (press ('a', {}, 'a'));
    EXPECT_FALSE (press (juce::KeyPress::tabKey)) << "the layer names no focus parameter";
    top->ownInfo.shownParameter = 2;
    EXPECT_FALSE (press (juce::KeyPress::tabKey)) << "the control has no focus order to move along";
    EXPECT_TRUE (press (juce::KeyPress::escapeKey));
}

// The sketch control against a recording target: forwarded events reach the
// target in its coordinates with the control as their origin (double clicks
// and the wheel stay), the marker's rounded rectangle decides hits (none
// without a usable marker or while hidden), the ring follows the marker, the
// tooltip shows the value only when asked to, a press's focus rule in an
// editor's window, and the drawing without and with a marker.

#include "gui/controls/sketchcontrol/KilnSketchControl.h"
#include "gui/foundation/focus/KilnFocusRingPainter.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"
#include "platform/skia/core/SkRRect.h"
#include "product/KilnParameterIndex.h"
#include "support/FocusableEditor.h"
#include "support/HostWindow.h"
#include "support/JuceGuiEnvironment.h"
#include "support/MessagePump.h"
#include "support/ParameterHost.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
constexpr unsigned sketchIndex = KilnParam::StereoWidth;

/** A sketch host stand-in that records what reaches it. */
struct RecordingTarget : juce::Component
{
    struct Seen
    {
        std::string kind;
        juce::Point<float> position;
        juce::Component* eventComponent = nullptr;
        juce::Component* originalComponent = nullptr;
    };

    void record (const char* kind, const juce::MouseEvent& e) { seen.push_back ({ kind, e.position, e.eventComponent, e.originalComponent }); }
    void mouseMove (const juce::MouseEvent& e) override { record ("move", e); }
    void mouseEnter (const juce::MouseEvent& e) override { record ("enter", e); }
    void mouseExit (const juce::MouseEvent& e) override { record ("exit", e); }
    void mouseDown (const juce::MouseEvent& e) override { record ("down", e); }
    void mouseDrag (const juce::MouseEvent& e) override { record ("drag", e); }
    void mouseUp (const juce::MouseEvent& e) override { record ("up", e); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { record ("double", e); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override { record ("wheel", e); }

    std::vector<Seen> seen;
};

class SketchControl : public ::testing::Test
{
protected:
    // Control and target are siblings with different origins, (100, 50) and (20, 10), so
    // forwarding has to shift a position by (80, 40). The target is added second and so starts in
    // front of the control; the focus test relies on this when it checks that a press brings the
    // control forward.
    SketchControl()
    {
        editor.setSize (400, 300);
        editor.addAndMakeVisible (control);
        editor.addAndMakeVisible (target);
        control.setBounds (100, 50, 120, 60);
        target.setBounds (20, 10, 300, 200);
    }

    ~SketchControl() override
    {
        editor.removeAllChildren();
    }

    juce::MouseEvent eventAt (juce::Point<float> position, int clicks = 1)
    {
        return mouseEventOn (control, position, juce::ModifierKeys::leftButtonModifier, 1000, position, 1000, clicks);
    }

    // Members are built in this order and destroyed in reverse: JUCE is up before the first
    // component and outlives them, and the control, which is given pointers to the parameter and
    // the target, goes first.
    juce::ScopedJuceInitialiser_GUI juceInit;
    ParameterHost processor;
    FocusableEditor editor { processor };
    RecordingTarget target;
    KilnSketchControl control { &processor.at (sketchIndex), sketchIndex, &target };
};
} // namespace

TEST_F (SketchControl, ForwardedEventsReachTheTargetInItsCoordinatesButNotDoubleClicksAndTheWheel)
{
    const juce::Point<float> at { 5.0f, 7.0f };
    control.mouseEnter (eventAt (at));
    control.mouseMove (eventAt (at));
    control.mouseDown (eventAt (at));
    control.mouseDrag (eventAt (at));
    control.mouseUp (eventAt (at));
    control.mouseDoubleClick (eventAt (at, 2));
    control.mouseWheelMove (eventAt (at), {});
    control.mouseExit (eventAt (at));

    const std::vector<std::string> expected { "enter", "move", "down", "drag", "up", "exit" };
    // Has to stop the test on a mismatch, since the loop below indexes the recorded list by the
    // expected one's length.
    ASSERT_EQ (target.seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i]);
        const auto& seen = target.seen[i];
        EXPECT_EQ (seen.kind, expected[i]);
        // (5, 7) on the control becomes (85, 47) on the target. The event component changes with
        // it, while the original component still tells where the event began.
        EXPECT_EQ (seen.position, at + juce::Point<float> (80.0f, 40.0f)) << "the control's (100, 50) less the target's (20, 10)";
        EXPECT_EQ (seen.eventComponent, &target);
        EXPECT_EQ (seen.originalComponent, &control);
    }
}

TEST_F (SketchControl, TheMarkersRoundedRectangleDecidesHitsAndCarriesTheRing)
{
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 30, 20 }, std::pair { 60, 30 } })
        EXPECT_FALSE (control.hitTest (x, y)) << "no marker: no hit at " << x << ", " << y;

    control.setMarker ({ 10, 10, 40, 20 }, 5.0f);
    // The marker covers x 10 to 50 and y 10 to 30. (11, 11) is 4 px from the corner circle's
    // centre both ways, 5.7 px in all and beyond the radius of 5. (48, 12) is measured from the
    // right-hand circle's centre (45, 15): 4.2 px, a hit. The last three points each lie 2 px
    // beyond one edge: left, right and bottom.
    const struct
    {
        int x, y;
        bool hits;
    } points[] = {
        { 30, 20, true },  // the centre
        { 11, 11, false }, // the corner cut away by the rounding
        { 12, 12, true },  // inside the rounding: 4.2 px from the corner circle's centre (15, 15), radius 5
        { 48, 12, true },
        { 30, 12, true },
        { 8, 20, false },
        { 52, 20, false },
        { 30, 32, false },
    };
    for (const auto& p : points)
        EXPECT_EQ (control.hitTest (p.x, p.y), p.hits) << p.x << ", " << p.y;

    const auto ring = control.getRingData()->load();
    EXPECT_TRUE (ring->visible);
    EXPECT_EQ (ring->x, 10.0f);
    EXPECT_EQ (ring->y, 10.0f);
    EXPECT_EQ (ring->width, 40.0f);
    EXPECT_EQ (ring->height, 20.0f);
    EXPECT_EQ (ring->cornerRadius, 5.0f);
    EXPECT_EQ (ring->outset, 2.0f);
    EXPECT_EQ (ring->colour[3], 1.0f);

    auto& painter = static_cast<KilnSketchControl::ControlPainter&> (*control.painter);
    // The marker stays set, so the miss comes from this flag alone; with hiddenBlocksHits off the
    // same point hits again while the painter is still hidden.
    painter.hidden = true;
    EXPECT_FALSE (control.hitTest (30, 20)) << "hidden";
    control.hiddenBlocksHits = false;
    EXPECT_TRUE (control.hitTest (30, 20)) << "hidden, but hits allowed";
}

// A comparison with NaN is false, so a hit test that merely turned away points beyond an edge
// would accept everything. A negative size swaps the edges: read backwards, the last marker spans
// x 10 to 50 and y -10 to 10, which is why the grid starts above zero.
TEST_F (SketchControl, AMarkerWithANaNOrNegativeSizeRefusesEveryPoint)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const KilnRectF marker : { KilnRectF { 10, 10, nan, 20 }, KilnRectF { 10, 10, 40, nan }, KilnRectF { 10, 10, -40, 20 },
                                    KilnRectF { 50, 10, -40, -20 } })
    {
        control.setMarker (marker, 5.0f);
        for (int x = 0; x < 60; x += 3)
            for (int y = -30; y < 40; y += 3)
                ASSERT_FALSE (control.hitTest (x, y)) << marker.width << " x " << marker.height << " at " << x << ", " << y;
    }
}

TEST_F (SketchControl, TheTooltipShowsTheValueOnlyWhenAskedTo)
{
    control.tooltipsEnabled = true;
    control.needsRedraw (true);
    const juce::String name (control.info.name);
    EXPECT_EQ (control.getStoredTooltip(), name);

    control.mouseEnter (eventAt ({ 5, 5 }));
    EXPECT_TRUE (control.isTooltipShown());
    EXPECT_EQ (control.getTooltip(), name);
    control.mouseDown (eventAt ({ 5, 5 }));
    EXPECT_FALSE (control.isTooltipShown()) << "a press hides it";
    control.mouseExit (eventAt ({ 5, 5 }));

    control.showValueInTooltip = true;
    control.needsRedraw (true);
    const float plain = processor.at (sketchIndex).getPlainValue();
    EXPECT_EQ (control.getStoredTooltip(), name + ": " + processor.at (sketchIndex).getTextWithUnit (static_cast<KilnLanguage::Language> (0), plain));
    EXPECT_TRUE (control.getStoredTooltip().startsWith (name + ": "));

    // The earlier press has already hidden the tooltip, so this checks that an enter does not
    // bring it up again; no redraw comes in between.
    control.tooltipsEnabled = false;
    control.mouseEnter (eventAt ({ 5, 5 }));
    EXPECT_FALSE (control.isTooltipShown()) << "the preference is off";
}

TEST_F (SketchControl, APressTakesTheFocusByTheFocusModeAndOtherwiseTheEditorDoes)
{
    HostWindow window (editor);
    // In JUCE a component has to be showing to take the keyboard focus, so the checks below would
    // mean nothing without this.
    ASSERT_TRUE (pumpUntil ([this] { return control.isShowing(); }));

    control.mouseDown (eventAt ({ 5, 5 }));
    EXPECT_TRUE (control.hasKeyboardFocus (false)) << "single-click mode";
    EXPECT_EQ (editor.getIndexOfChildComponent (&control), editor.getNumChildComponents() - 1) << "brought to the front";

    control.keyboardFocusMode = 1;
    // Drops the focus won by the first press; otherwise it could be mistaken for the result of the
    // next one.
    control.giveAwayKeyboardFocus();
    control.mouseDown (eventAt ({ 5, 5 }));
    EXPECT_TRUE (editor.hasKeyboardFocus (false)) << "a single click in the double-click mode";
    control.mouseDown (eventAt ({ 5, 5 }, 2));
    EXPECT_TRUE (control.hasKeyboardFocus (false)) << "a double click";
    window.removeFromDesktop();
}

TEST_F (SketchControl, WithoutAMarkerNothingIsDrawnAndWithOneTheValueTextIsClippedToIt)
{
    control.needsRedraw (true);
    auto& painter = static_cast<KilnSketchControl::ControlPainter&> (*control.painter);
    // A copy, used for all three drawings, so that the rectangle with its radius and the hidden
    // flag are what differs between them. The text is checked first: without it an empty canvas
    // would prove nothing.
    const auto data = painter.data.staged();
    ASSERT_NE (data.text, nullptr);

    RasterCanvas empty (120, 60);
    painter.drawControl (empty.canvas(), data);
    EXPECT_LT (empty.inkBounds().right, 0) << "no drawing rectangle: nothing drawn";

    // Stored in the painter directly, with no marker set on the control, because the drawing reads
    // this rectangle. It spans x 20 to 80 and y 20 to 42, the limits checked below.
    painter.drawRect.store ({ 20, 20, 60, 22 });
    painter.cornerRadius = 4.0f;
    RasterCanvas drawn (120, 60);
    painter.drawControl (drawn.canvas(), data);
    const auto ink = drawn.inkBounds();
    EXPECT_GE (ink.left, 20);
    EXPECT_LE (ink.right, 80);
    EXPECT_GE (ink.top, 20) << "clipped to the rectangle";
    EXPECT_LE (ink.bottom, 42);
    EXPECT_GT (ink.right, ink.left) << "the value text is drawn";

    painter.hidden = true;
    RasterCanvas hidden (120, 60);
    painter.drawControl (hidden.canvas(), data);
    EXPECT_LT (hidden.inkBounds().right, 0);
}

TEST_F (SketchControl, PictureOfAMarkerWithItsRingAndValueText)
{
    auto& painter = static_cast<KilnSketchControl::ControlPainter&> (*control.painter);
    painter.customDraw = [] (SkCanvas* canvas, KilnSketchControl::ControlPainter* self) {
        const auto r = self->drawRect.load();
        SkPaint fill;
        fill.setAntiAlias (true);
        fill.setColor (self->parameterColour (0));
        // Has to follow setColor, which sets the alpha as well; 0x40 is 64 of 255, about a
        // quarter.
        fill.setAlpha (0x40); // the value text is in the parameter's colour
        const float radius = self->cornerRadius.load();
        canvas->drawRRect (SkRRect::MakeRectXY (SkRect::MakeXYWH (r[0], r[1], r[2], r[3]), radius, radius), fill);
    };
    // Two separate settings: this one places the drawing, the marker on the next line places the
    // hit area and the ring. Equal values make the ring surround what is drawn.
    painter.drawRect.store ({ 24, 16, 72, 28 });
    control.setMarker ({ 24, 16, 72, 28 }, 6.0f);

    for (const int scheme : { 0, 1 })
    {
        control.setLanguage ({ 0, scheme }, true);
        control.needsRedraw (true);
        // The 120 x 60 control with 10 units of space on each side is 140 x 80, doubled for the
        // picture. The scale comes before the translation, so the 10 units are doubled too.
        RasterCanvas sheet (2 * 140, 2 * 80);
        sheet.canvas()->clear (scheme == 1 ? 0xff1a1a1a : 0xfff7f7f7);
        sheet.canvas()->scale (2, 2);
        sheet.canvas()->translate (10, 10);
        // Plays a running animation to its end on scratch canvases, so the sheet receives one
        // settled picture and not several frames on top of each other. The limit of 40 keeps an
        // endless animation from hanging the test.
        for (int frame = 0; frame < 40 && painter.isAnimating(); ++frame)
        {
            RasterCanvas scratch (120, 60);
            painter.paint (scratch.canvas());
        }
        painter.paint (sheet.canvas());

        KilnFocusRingParent parent;
        parent.setFocusedRing (control.getRingData(), &control);
        parent.updateShownRing (control.getRingData());
        // The ring's painter leaves a margin around what it draws, so its origin is moved back by
        // that much to put the ring on the control.
        sheet.canvas()->translate (-static_cast<float> (KilnFocusRingParent::margin), -static_cast<float> (KilnFocusRingParent::margin));
        parent.getPainter().paint (sheet.canvas());

        sheet.writePng (std::string ("sketch-control-") + (scheme == 1 ? "dark" : "light") + "-x2");
        EXPECT_GT (sheet.inkBounds().right, 0);
    }
}

// The slider's pointer input on Master Pan and the Amount sliders: clicks
// around every click zone (plain and with Ctrl), a press on the thumb that
// never jumps and a drag that follows it, whole finest steps in fine mode, a
// modifier change mid-drag, one gesture per press, the glide, the turned
// thumb's hit area and focus ring, and tracks without a length.

#include "SliderFixture.h"

#include "gui/controls/stepping/KilnNextValue.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "support/JuceGuiEnvironment.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace swivel_test;

namespace
{
// Held during a press or a drag, this selects the fine granularity.
const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);

class SliderInput : public SliderFixture
{
protected:
    /** The plain value at a pointer position on the slider's track, clamped. */
    static float valueUnder (const KilnSlider& slider, float along)
    {
        const auto& t = slider.geometry.track;
        // Vertical tracks count from the bottom, hence the 1 minus. On Master Pan's track, 301 px
        // from x 45, the position 215.5 gives 170.5 / 301 = 0.566, a plain value of about 13.3.
        // The track must have a length, or this divides by zero.
        const float n = slider.geometry.horizontal ? (along - t.x) / t.width : 1.0f - (along - t.y) / t.height;
        return parameterFromNormalised (slider.parameterIndex, std::clamp (n, 0.0f, 1.0f));
    }

    /** A point `along` the slider's axis on the middle of its track. */
    static juce::Point<float> onTrack (const KilnSlider& slider, float along)
    {
        const auto& t = slider.geometry.track;
        return slider.geometry.horizontal ? juce::Point<float> (along, t.y + t.height / 2.0f)
                                          : juce::Point<float> (t.x + t.width / 2.0f, along);
    }

    /** The thumb's centre as drawn. */
    static juce::Point<float> thumbCentreOf (const KilnSlider& slider)
    {
        // getThumbCentre() answers in the parent's coordinates; the slider's position is taken off
        // because the presses and hit tests here use the slider's own.
        return slider.getThumbCentre() - slider.getPosition().toFloat();
    }
};
} // namespace

TEST_F (SliderInput, EveryProductSliderBuildsItsThumbFromItsDescriptor)
{
    for (const unsigned index : productSliders)
    {
        SCOPED_TRACE (index);
        // 0.3 rather than the middle, so that a reversed axis shows: the horizontal thumb sits 0.3
        // from the left, a vertical one 0.7 from the top.
        auto slider = makeSlider (index, parameterFromNormalised (index, 0.3f));
        const bool masterPan = index == KilnParam::MasterPan;
        EXPECT_EQ (slider->geometry.thumbWidth, masterPan ? 45.0f : 40.0f);
        EXPECT_EQ (slider->geometry.thumbHeight, 20.0f);
        EXPECT_EQ (slider->options.textEntryKind, 1) << "numbers";
        EXPECT_TRUE (slider->options.gestureOnMouseDown);
        EXPECT_FALSE (slider->tapOptions.tapEnabled);
        EXPECT_EQ (slider->getRingData()->load()->outset, 3.0f);

        // Settled where the value puts it, and drawn around that centre.
        const auto centre = thumbCentreOf (*slider);
        const auto& track = slider->geometry.track;
        EXPECT_NEAR (masterPan ? centre.x : centre.y, masterPan ? track.x + 0.3f * track.width : track.y + 0.7f * track.height, 1e-3f);
        EXPECT_NEAR (masterPan ? centre.y : centre.x, masterPan ? track.y + track.height / 2 : track.x + track.width / 2, 1e-3f);
        EXPECT_TRUE (slider->isInHitArea (centre));
    }
}

TEST_F (SliderInput, AClickStrictlyInsideAZoneSetsItsValueAndElsewhereTheThumbCentreMovesToThePointer)
{
    // Seven positions for each zone: a pixel outside each end, on each end, half a pixel inside
    // each end, and the middle. The ends themselves count as outside.
    for (const unsigned index : { (unsigned) KilnParam::MasterPan, (unsigned) KilnParam::LevelPanAmt })
        for (const auto& zone : KilnParameterTable::records()[index].tickMarks)
            for (const bool withCtrl : { false, true })
                for (const float along : { zone.start - 1.0f, zone.start, zone.start + 0.5f, (zone.start + zone.end) / 2.0f,
                                           zone.end - 0.5f, zone.end, zone.end + 1.0f })
                {
                    SCOPED_TRACE (testing::Message() << "parameter " << index << " zone " << zone.value << " at " << along
                                                     << (withCtrl ? " with Ctrl" : ""));
                    // Started at the far end, so the press never lands on the thumb.
                    const float far = index == KilnParam::MasterPan ? (zone.value <= 0 ? 100.0f : -100.0f)
                                                                    : (zone.value >= 50 ? 0.0f : 100.0f);
                    auto slider = makeSlider (index, far);
                    // The host's counts run on through all the cases, so each case compares with
                    // its own start.
                    const int beginsBefore = processor.host.begins[static_cast<int> (index)];
                    Mouse mouse { *slider, {} };
                    mouse.press (onTrack (*slider, along), 1000, withCtrl ? ctrl : juce::ModifierKeys());
                    mouse.release (onTrack (*slider, along), false);

                    const bool inside = along > zone.start && along < zone.end;
                    // With Ctrl held, even a press inside a zone is treated as an ordinary track
                    // click, at fine granularity.
                    if (inside && ! withCtrl)
                    {
                        EXPECT_EQ (plainOf (index), zone.value);
                    }
                    else
                    {
                        const auto mode = withCtrl ? KilnGranularity::fine : KilnGranularity::standard;
                        EXPECT_NEAR (plainOf (index), valueUnder (*slider, along), 0.1f);
                        // Snapping a value that is already on the grid returns it unchanged, so
                        // equality shows that it fits the mode's steps without repeating their
                        // sizes here.
                        EXPECT_EQ (plainOf (index), snapPlainValue (index, mode, plainOf (index))) << "on the step grid";
                    }
                    EXPECT_EQ (processor.host.begins[static_cast<int> (index)] - beginsBefore, 1);
                    EXPECT_EQ (processor.host.begins[static_cast<int> (index)], processor.host.ends[static_cast<int> (index)]);
                }
}

TEST_F (SliderInput, APressOnTheThumbNeverJumpsAndTheDragFollowsThePointerInOneGesture)
{
    // The grab offset must not leak into the value: 3 px on Master Pan would be 2 units, well over
    // the 0.5 allowed. Two of the drags also stray across the axis, by 6 px and 3 px, which has to
    // be ignored. On an Amount, 32.4 of 162 px downwards is 20 of 100, so 50 becomes 30.
    const struct
    {
        unsigned index;
        float start;
        juce::Point<float> grab; ///< from the thumb's centre
        juce::Point<float> drag; ///< from the press
        float expected;
    } cases[] = {
        { KilnParam::MasterPan, 0.0f, { 3.0f, 2.0f }, { 30.0f, 6.0f }, 20.0f },      // 30 of 301 px over 200
        { KilnParam::MasterPan, 0.0f, { -4.0f, -1.0f }, { -60.0f, 0.0f }, -40.0f },  // 60 px to the left
        { KilnParam::LevelPanAmt, 50.0f, { 5.0f, 4.0f }, { 3.0f, -81.0f }, 100.0f }, // 81 of 162 px upwards
        { KilnParam::PhasePanAmt, 50.0f, { -6.0f, -3.0f }, { 0.0f, 32.4f }, 30.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        auto slider = makeSlider (c.index, c.start);
        const auto pressAt = thumbCentreOf (*slider) + c.grab;
        // A press beside the thumb would count as a track click and move the value, so the case
        // would test something else.
        ASSERT_TRUE (slider->isInHitArea (pressAt));

        const int key = static_cast<int> (c.index);
        auto& host = processor.host;
        const int beginsBefore = host.begins[key], endsBefore = host.ends[key], changesBefore = host.changes[key];
        Mouse mouse { *slider, {} };
        mouse.press (pressAt, 1000);
        EXPECT_EQ (plainOf (c.index), c.start) << "the press does not move the value";
        mouse.dragTo (pressAt + c.drag);
        EXPECT_NEAR (plainOf (c.index), c.expected, 0.5f);
        mouse.release (pressAt + c.drag, true);

        EXPECT_EQ (host.begins[key] - beginsBefore, 1) << "one gesture";
        EXPECT_EQ (host.ends[key] - endsBefore, 1);
        // Just more than before: how many changes a drag reports is not fixed here.
        EXPECT_GT (host.changes[key], changesBefore);
    }
}

TEST_F (SliderInput, FineModeMovesByWholeFinestStepsOneForEachTwoStepLengths)
{
    // n = round (offset / max (2 x step length, 1)), then the anchor moves to
    // the pointer. From 50 a finest step is 1: 1.505 px on Master Pan, 1.62 px
    // on an Amount, so the first step comes after two pixels. Below 10 Master
    // Pan steps by 0.1, shorter than half a pixel: every pixel is a step.
    const struct
    {
        unsigned index;
        float start;
        // Master Pan from 50, dividing by 2 x 1.505 = 3.01: 2 px is round (0.66) = 1, value 51,
        // anchor at 2. 3 px is 1 from there: no step, and the anchor stays. 5 px is 3 from the
        // anchor, one step to 52; 11 px is 6 further, two steps to 54. 10 px gives no step, 9 px
        // is -2 and one step back. -20 px is -29 from there, ten steps down to 43.
        std::vector<std::pair<float, float>> pixelsAndValues; ///< total offset along the axis, value
    } cases[] = {
        { KilnParam::MasterPan, 50.0f, { { 1, 50 }, { 2, 51 }, { 3, 51 }, { 5, 52 }, { 11, 54 }, { 10, 54 }, { 9, 53 }, { -20, 43 } } },
        { KilnParam::LevelPanAmt, 50.0f, { { 1, 50 }, { 2, 51 }, { 4, 52 }, { 5, 52 }, { 12, 54 }, { 1, 51 }, { -3, 50 } } },
        { KilnParam::MasterPan, 0.0f, { { 1, 0.1f }, { 5, 0.5f }, { -3, -0.3f } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.index << " from " << c.start);
        auto slider = makeSlider (c.index, c.start);
        const auto pressAt = thumbCentreOf (*slider);
        Mouse mouse { *slider, {} };
        mouse.press (pressAt, 1000, ctrl);
        for (const auto& [pixels, value] : c.pixelsAndValues)
        {
            SCOPED_TRACE (pixels);
            // Offsets are measured from the press, not from the previous row, and a positive one
            // means a larger value on either axis; on a vertical slider that is upwards, where y
            // falls.
            const auto to = slider->geometry.horizontal ? pressAt.translated (pixels, 0) : pressAt.translated (0, -pixels);
            mouse.dragTo (to, ctrl);
            EXPECT_NEAR (plainOf (c.index), value, 1e-4f);
        }
        mouse.release (pressAt, true);
    }
}

TEST_F (SliderInput, AModifierChangeMidDragNeverMakesTheValueJump)
{
    auto slider = makeSlider (KilnParam::MasterPan, 0.0f);
    const auto pressAt = thumbCentreOf (*slider);
    Mouse mouse { *slider, {} };
    mouse.press (pressAt, 1000);

    enum Change
    {
        none,
        oneFineStep, // two pixels at one step per 1.505 px: round (2 / 3.01) = 1
        thirtyPixels // 30 of 301 px over 200, within a standard step
    };
    // Offsets from the press. At 31 and 34 the modifier changes together with a move of 1 px; that
    // pixel is swallowed and its end becomes the new anchor, so 33 counts as 2 px and 64 as 30 px.
    const struct
    {
        float dx;
        bool fine;
        Change change; ///< since the previous row
    } rows[] = {
        { 30, false, thirtyPixels },
        { 31, true, none }, // Ctrl pressed: anchored again
        { 33, true, oneFineStep },
        { 34, false, none }, // Ctrl released: anchored again
        { 64, false, thirtyPixels },
        { 63, true, none },
    };
    float previous = 0.0f;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.dx);
        mouse.dragTo (pressAt.translated (row.dx, 0), row.fine ? ctrl : juce::ModifierKeys());
        const float now = plainOf (KilnParam::MasterPan);
        // The expected fine step is looked up from the previous value, because its size depends on
        // where the value stands.
        if (row.change == none)
            EXPECT_EQ (now, previous) << "no jump";
        else if (row.change == oneFineStep)
            EXPECT_EQ (now - previous, fineStepFrom (KilnParam::MasterPan, KilnStepDirection::up, previous).step);
        else
            EXPECT_NEAR (now - previous, 30.0f * 200.0f / 301.0f, 1.1f);
        previous = now;
        slider->setDisplayedValue (parameter (KilnParam::MasterPan).getValue()); // the editor's tick
    }
    mouse.release (pressAt, true);
    // Anchoring again does not end the gesture: both counts stay at one across the modifier
    // changes.
    EXPECT_EQ (processor.host.begins[KilnParam::MasterPan], 1);
    EXPECT_EQ (processor.host.ends[KilnParam::MasterPan], 1);
}

TEST_F (SliderInput, AShownValueThumbGrowsToItsTextWhileShiftIsHeldOrTextIsTyped)
{
    // A copy, so the changed draw style stays within this test.
    auto table = KilnParameterTable::records();
    table[KilnParam::DelayPanAmt].drawStyle = 10;
    auto slider = makeSlider (KilnParam::DelayPanAmt, 50.0f, table);
    auto& painter = static_cast<KilnSlider::ControlPainter&> (*slider->painter);
    EXPECT_EQ (slider->getThumb().width, 40.0f) << "square";
    EXPECT_EQ (slider->getThumb().height, 40.0f);
    EXPECT_EQ (slider->getRingData()->load()->outset, 2.0f);
    EXPECT_TRUE (slider->getStoredTooltip().startsWith (juce::String (slider->info.name) + ": "));

    // Settles first, so that the final size is read. The width depends on the text and is merely
    // required to differ from 40; the height is fixed at 19.
    const auto grown = [&] {
        settleSlider (*slider);
        const auto thumb = slider->getThumb();
        return painter.showValue.load() && thumb.width != 40.0f && thumb.height == 19.0f;
    };
    Mouse mouse { *slider, {} };
    const auto centre = thumbCentreOf (*slider);
    mouse.press (centre, 1000, juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (grown()) << slider->getThumb().width << " x " << slider->getThumb().height;
    mouse.release (centre, false);
    EXPECT_TRUE (painter.showValue.load()) << "kept after the release in the single-click mode";

    // Called directly, as the test puts the slider in no window that could take the focus away.
    slider->focusLost (juce::Component::focusChangedDirectly);
    settleSlider (*slider);
    EXPECT_FALSE (painter.showValue.load());
    EXPECT_EQ (slider->getThumb().width, 40.0f);

    slider->typedText.set ("7");
    EXPECT_TRUE (grown()) << "typing shows it";
    slider->typedText.set ("");
    EXPECT_FALSE (painter.showValue.load());
}

TEST_F (SliderInput, TheThumbGlidesOverAHundredMillisecondsAndFiftyWhileDragging)
{
    auto slider = makeSlider (KilnParam::MasterPan, 0.0f);
    parameter (KilnParam::MasterPan).setValue (1.0f);
    slider->setDisplayedValue (1.0f);
    slider->needsRedraw (true);
    EXPECT_EQ (slider->painter->animations.at (KilnControl::Painter::valueChange).getDuration(), 100.0f);
    const float gliding = slider->getThumb().centreX();
    // The thumb starts at the track's middle, 45 + 150.5 = 195.5, and heads for its end, 45 + 301
    // = 346; after one redraw it must lie strictly between the two.
    EXPECT_GT (gliding, 195.5f);
    EXPECT_LT (gliding, 346.0f) << "on its way, not there yet";
    settleSlider (*slider);
    EXPECT_FLOAT_EQ (slider->getThumb().centreX(), 346.0f);

    Mouse mouse { *slider, {} };
    // Taken after settling, so the press lands on the thumb and starts a drag. The shorter
    // duration is read before the release, while that drag is still going on.
    const auto pressAt = thumbCentreOf (*slider);
    mouse.press (pressAt, 1000);
    mouse.dragTo (pressAt.translated (-30, 0));
    slider->setDisplayedValue (parameter (KilnParam::MasterPan).getValue());
    slider->needsRedraw (true);
    EXPECT_EQ (slider->painter->animations.at (KilnControl::Painter::valueChange).getDuration(), 50.0f);
    mouse.release (pressAt, true);
}

TEST_F (SliderInput, HoverClicksAndTheFocusRingFollowMasterPansTurnedThumb)
{
    auto slider = makeSlider (KilnParam::MasterPan, 0.0f); // thumb centre (195.5, 40)
    // y grows downwards, so the negative angle lifts the right end: 20 px along the thumb is about
    // (209.9, 26.1).
    const double tilt = -44.0 * 3.14159265358979323846 / 180.0;
    const auto alongThumb = [tilt] (double pixels) {
        return juce::Point<float> (static_cast<float> (195.5 + pixels * std::cos (tilt)), static_cast<float> (40.0 + pixels * std::sin (tilt)));
    };
    EXPECT_TRUE (slider->isInHitArea (alongThumb (20.0)));
    // 20 px to the right is within the unturned half width of 22.5. In the turned thumb's own axes
    // the point is 14.4 px along and 13.9 px across, beyond the half height of 10.
    EXPECT_FALSE (slider->isInHitArea ({ 215.5f, 40.0f })) << "inside the unturned thumb only";

    // A press at the end of the turned thumb grabs it; beside it, it does not.
    Mouse mouse { *slider, {} };
    mouse.press (alongThumb (20.0), 1000);
    mouse.release (alongThumb (20.0), false);
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 0.0f);
    mouse.press ({ 215.5f, 40.0f }, 2000);
    mouse.release ({ 215.5f, 40.0f }, false);
    EXPECT_NEAR (plainOf (KilnParam::MasterPan), 13.3f, 0.5f) << "a track click: 20 px to the right";

    // The click changed the value, but the ring follows the thumb as shown, so the new value has
    // to be shown first.
    showValueOf (*slider);
    const auto ring = slider->getRingData()->load();
    const auto thumb = slider->getThumb();
    EXPECT_EQ (ring->x, thumb.x);
    EXPECT_EQ (ring->width, thumb.width);
    EXPECT_EQ (ring->height, thumb.height);
    EXPECT_EQ (ring->outset, 3.0f);
    // The thumb's centre has to map onto itself, which holds only when the ring turns about that
    // centre. mat10 of a rotation is the sine of its angle, here about -0.695.
    float cx = thumb.centreX(), cy = thumb.centreY();
    ring->transform.transformPoint (cx, cy);
    EXPECT_NEAR (cx, thumb.centreX(), 1e-3f);
    EXPECT_NEAR (cy, 40.0f, 1e-3f);
    EXPECT_NEAR (ring->transform.mat10, static_cast<float> (std::sin (tilt)), 1e-5f) << "the ring is turned with the thumb";
}

TEST_F (SliderInput, ATrackWithoutALengthChangesNothingAndADragWithoutAPressIsIgnored)
{
    for (const bool horizontal : { true, false })
    {
        SCOPED_TRACE (horizontal);
        const unsigned index = horizontal ? KilnParam::MasterPan : KilnParam::SpectralPanAmt;
        auto table = KilnParameterTable::records();
        (horizontal ? table[index].activeArea.width : table[index].activeArea.height) = 0.0f;
        // Without zones a click cannot take a zone's value, so what remains is the mapping from
        // pixels to values over a track whose length is zero.
        table[index].tickMarks.clear();
        auto slider = makeSlider (index, 50.0f, table);
        const float before = parameter (index).getValue();

        for (const auto modifiers : { juce::ModifierKeys(), ctrl })
        {
            Mouse mouse { *slider, {} };
            mouse.press ({ 300.0f, 60.0f }, 1000, modifiers);
            mouse.dragTo ({ 200.0f, 20.0f }, modifiers);
            mouse.dragTo ({ 10.0f, 150.0f }, modifiers);
            mouse.release ({ 10.0f, 150.0f }, true);
            EXPECT_EQ (parameter (index).getValue(), before);
            EXPECT_TRUE (std::isfinite (parameter (index).getValue()));
        }
    }

    // A normal track again: the missing press is now the unusual part, and neither the value nor
    // the gesture count may change.
    auto slider = makeSlider (KilnParam::MasterPan, 0.0f);
    const int begins = processor.host.begins[KilnParam::MasterPan];
    Mouse mouse { *slider, {} };
    EXPECT_NO_THROW (mouse.dragTo ({ 300.0f, 40.0f }));
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 0.0f);
    EXPECT_EQ (processor.host.begins[KilnParam::MasterPan], begins);
}

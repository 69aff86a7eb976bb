// The control painter on a raster canvas: the disabled look through one
// opacity layer (none for control style 3), the tap pulse, the hover
// brackets fading in, the lock marker, the backgrounds and labels read again
// only on a change of language, scheme or markers, the value text, and
// lookups in product data that lacks an entry.

#include "ControlFixture.h"
#include "gui/controls/base/KilnLockHatch.h"
#include "gui/foundation/KilnDisplayText.h"
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "product/KilnParameterConversions.h"
#include "support/ControlRaster.h"
#include "support/SyntheticMouse.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace swivel_test;

namespace
{
// The pixel and region coordinates used below are tied to this parameter's geometry, so a change
// to its box in the product table moves boxX and boxY, the label region and the lock hatch figures
// as well.
constexpr unsigned width = KilnParam::StereoWidth; // box {8, 10, 112, 29} in a 128 x 65 control
constexpr unsigned glide = KilnParam::PanGlideTime;

/** A pixel inside the drawn background of Stereo Width's box. */
constexpr int boxX = 30, boxY = 12;

// The tests change a control's state, ask for a redraw and then paint into a raster. They check
// both the staged record the painter received and the pixels it made of it, because a right record
// can still be drawn wrongly.
class ControlPainter : public ControlFixture
{
protected:
    /** A control for `index` whose painter has run its first-frame
        animations out, as after the editor's first ticks. */
    std::unique_ptr<RecordingControl> settledControl (unsigned index, const KilnParameterTable::Records& table = KilnParameterTable::records())
    {
        // Tests that pass a changed table keep it in a local declared before the control, so the
        // table outlives the control whether or not the control holds on to a reference.
        auto control = makeControl (index, {}, {}, table);
        // The enabled state is refreshed and the redraw requested before the animations settle, so
        // that a transition set off by either call is run out too and cannot tint the first pixels
        // a test reads.
        control->refreshEnabledState();
        control->needsRedraw (true);
        settleAnimations (*control->painter);
        return control;
    }

    static void showDisabled (KilnControl& control, bool disabled)
    {
        // The flag is written straight into the control, as if the parameter had switched it off.
        // The two calls that follow carry it through to the painter, so their order matters: first
        // the derived state, then the redraw.
        control.disabledBy[KilnParam::MasterOnOff].store (disabled);
        control.updateDisabledState();
        control.needsRedraw (true);
    }

    /** Paints one frame per editor tick, `frames` times; returns the last. */
    static std::unique_ptr<RasterCanvas> paintFrames (KilnControl& control, int frames)
    {
        // The result stays null when frames is 0, so callers must ask for at least one frame
        // before they dereference it.
        std::unique_ptr<RasterCanvas> last;
        for (int frame = 0; frame < frames; ++frame)
        {
            last = paintControl (control);
            control.needsRedraw (false);
        }
        return last;
    }
};

KilnParameterTable::Records tableWith (unsigned index, const std::function<void (KilnParameterInfo&)>& change)
{
    // The records are copied, so a change made for one test never reaches the shared table that
    // the other tests read.
    auto table = KilnParameterTable::records();
    change (table[index]);
    return table;
}
} // namespace

// This control comes from makeControl and not from settledControl, since the point is the very
// first paint: the disabled amount must be 1 at once, with no frames in between. An amount of 1
// leaves 0.4 of the opacity, which is an alpha of 102.
TEST_F (ControlPainter, TheFirstFrameShowsTheDisabledLookWithoutAnimation)
{
    auto control = makeControl (width);
    control->disabledBy[KilnParam::MasterOnOff].store (true);
    control->updateDisabledState();
    control->needsRedraw (true);

    const auto raster = paintControl (*control);
    EXPECT_FLOAT_EQ (control->painter->data.staged().disabledAmount, 1.0f);
    EXPECT_NEAR (raster->alpha (boxX, boxY), std::lround (0.4 * 255), 2);
}

TEST_F (ControlPainter, ADisabledControlIsDrawnThroughOneLayerAndItsTextFainter)
{
    auto control = settledControl (width);
    control->updateValueText();
    control->needsRedraw (true);
    // This is the baseline: the background alone is opaque at this pixel, so any lower alpha
    // further down comes from the disabled look.
    EXPECT_EQ (paintControl (*control)->alpha (boxX, boxY), 255);

    showDisabled (*control, true);
    // The text is laid out again after the control is disabled because its fainter alpha is stored
    // in the laid-out line. The layer's 0.4 is a separate factor, which is why one is checked in
    // the pixels and the other in the staged text.
    control->updateValueText();
    control->needsRedraw (true);
    const auto raster = paintControl (*control);
    EXPECT_NEAR (raster->alpha (boxX, boxY), std::lround (0.4 * 255), 2) << "1 - 0.6 of the opaque background";
    const auto& text = control->painter->data.staged().text;
    ASSERT_NE (text, nullptr);
    EXPECT_FLOAT_EQ (text->lines[0].alpha, 0.75f);

    showDisabled (*control, false);
    EXPECT_EQ (paintControl (*control)->alpha (boxX, boxY), 255) << "the disabled look jumps back";
}

// The disabled amount still reaches 1 for this style. Only the layer is left out, so the staged
// record says disabled while the background stays opaque.
TEST_F (ControlPainter, ControlStyleThreeGetsNoOpacityLayer)
{
    const auto table = tableWith (width, [] (KilnParameterInfo& row) { row.drawStyle = 3; });
    auto control = settledControl (width, table);
    showDisabled (*control, true);
    EXPECT_FLOAT_EQ (control->painter->data.staged().disabledAmount, 1.0f);
    EXPECT_EQ (paintControl (*control)->alpha (boxX, boxY), 255);
}

TEST_F (ControlPainter, ATapDipsTheOpacityByThePulse)
{
    auto control = settledControl (width);
    // The pulse is restarted after the other animations have settled, so it is the only thing that
    // can change the opacity in the frames below.
    control->painter->animations[KilnControl::Painter::tapPulse].restart();

    // 90 ms at 60 frames per second: progress 0, 0.185, 0.37 ...
    const float step = control->painter->animations[KilnControl::Painter::tapPulse].step.load();
    // No redraw is requested between these frames, so it is painting itself that moves the pulse
    // on. Frame 0 has progress 0 and full opacity. Frame 1 has progress 0.185, whose root is 0.43,
    // and sin (0.43 pi) is 0.976, so the opacity falls to 0.512, an alpha of about 131. The root
    // puts the deepest point at a quarter of the time, which makes the dip quick and the return
    // slow.
    for (int frame = 0; frame < 4; ++frame)
    {
        const float progress = std::min (1.0f, static_cast<float> (frame) * step);
        const auto raster = paintControl (*control);
        const double expected = 1.0 - 0.5 * std::sin (M_PI * std::sqrt (progress));
        EXPECT_NEAR (raster->alpha (boxX, boxY), std::lround (expected * 255), 2) << "frame " << frame;
    }
}

TEST_F (ControlPainter, HoverBracketsFadeInOverHalfASecondAndMarkersOffHidesThem)
{
    auto control = settledControl (width);
    const auto frame = control->info.hoverMarkFrame;
    const int x = static_cast<int> (frame.x) + 2, y = static_cast<int> (frame.y);
    // The sum takes in the rows on both sides of the frame's top edge, so a thin line that
    // straddles the edge is counted whole, however its cover is split between the two rows.
    const auto bracketAlpha = [&] (const RasterCanvas& raster) { return alphaSum (raster, x, y - 1, x + 1, y + 1); };

    EXPECT_EQ (bracketAlpha (*paintControl (*control)), 0);
    control->mouseEnter (pointerEntering (*control));
    // The frames add up: 3 leave the fade under way, and the next 31 bring it to 34, past the 30
    // that half a second takes at 60 frames per second. The full strength is 0.65 of 255, about
    // 166.
    const int early = bracketAlpha (*paintFrames (*control, 3));
    const int full = bracketAlpha (*paintFrames (*control, 31));
    EXPECT_GT (early, 0);
    EXPECT_LT (early, full);
    EXPECT_NEAR (full, std::lround (0.65 * 255), 3);

    // The pointer has not left the control, so it is the switched-off markers alone that take the
    // hover look out of the staged record.
    control->setLanguage ({ 0, 0 }, false);
    EXPECT_FALSE (control->painter->data.staged().hover);
    EXPECT_EQ (bracketAlpha (*paintControl (*control)), 0);
}

TEST_F (ControlPainter, ALockedParameterShowsItsMarkerAndThePowerParameterNever)
{
    for (const unsigned index : { width, unsigned (KilnParam::MasterOnOff) })
    {
        SCOPED_TRACE (index);
        // The strip is compared with its own unlocked sum, so ink that is in the margin anyway
        // does not count as a marker. The threshold asks for more than four opaque pixels' worth
        // of added ink.
        auto control = settledControl (index);
        // The margin strip left of the inner rectangle, clear of its edge.
        const int strip = static_cast<int> (control->info.activeArea.x) - 1;
        const int bottom = static_cast<int> (control->info.bounds.height);
        const int unlocked = alphaSum (*paintControl (*control), 0, 0, strip, bottom);

        control->setLocked (true);
        control->needsRedraw (true);
        const int locked = alphaSum (*paintControl (*control), 0, 0, strip, bottom);
        if (index == KilnParam::MasterOnOff)
            EXPECT_EQ (locked, unlocked);
        else
            EXPECT_GT (locked, unlocked + 255 * 4);
    }
}

TEST (LockHatch, TicksAboutTwoAndAHalfPixelsApartWithCornerMarks)
{
    // Stereo Width: margin 10, so ticks 6 long; the sides 65 - 12 = 53 long
    // in round(53 / 2.5) = 21 sections, the top 128 - 12 = 116 in 46.
    const auto hatch = buildLockHatch (128, 65, { 8, 10, 112, 29 });
    // A side cut into 21 sections has 20 ticks between them, and a top cut into 46 has 45. Both
    // occur twice, which gives 130 ticks. The ends get no tick because the corner marks stand
    // there.
    const int ticks = 2 * 20 + 2 * 45;
    const int cornerMarks = 4 * 2; // at 5.5 and 3
    // A tick is a move and a line, and a corner mark a move and two lines, so the path holds 130 *
    // 2 + 8 * 3 = 284 verbs.
    EXPECT_EQ (hatch.countVerbs(), ticks * 2 + cornerMarks * 3);
    EXPECT_EQ (hatch.getBounds(), SkRect::MakeWH (128, 65));
}

TEST_F (ControlPainter, LabelsAreReadAgainOnlyWhenLanguageSchemeOrMarkersChange)
{
    auto control = settledControl (width);
    // The change runs before the counter is read, so only nodes parsed by the paint are counted,
    // not those the change itself might parse. The expectations below build on each other: each
    // one starts from the language, scheme and markers the previous one left.
    const auto readsFor = [&] (auto change) {
        change();
        const auto before = parsedNodeCount();
        paintControl (*control);
        return parsedNodeCount() - before;
    };

    EXPECT_EQ (readsFor ([] {}), 2u) << "background and labels on the first paint";
    EXPECT_EQ (readsFor ([] {}), 0u);
    EXPECT_EQ (readsFor ([&] { control->setLanguage ({ 0, 0 }, true); }), 2u);
    EXPECT_EQ (readsFor ([&] { control->setLanguage ({ 0, 0 }, true); }), 0u) << "the same language";
    EXPECT_EQ (readsFor ([&] { control->setLanguage ({ 0, 1 }, true); }), 2u) << "the dark scheme";
    EXPECT_EQ (readsFor ([&] { control->setLanguage ({ 0, 1 }, false); }), 2u) << "markers off";

    // The region lies below the value box, which ends at y 39, so the background and the value
    // text cannot add to the label's ink.
    const auto labelInk = [&] {
        const auto raster = paintControl (*control);
        return alphaSum (*raster, 8, 41, 120, 63);
    };
    control->setLanguage ({ 0, 0 }, true);
    EXPECT_GT (labelInk(), 0) << "the English label";
    control->setLanguage ({ static_cast<int> (KilnLanguage::Language::Korean), 0 }, true);
    EXPECT_EQ (labelInk(), 0) << "a language without an entry shows no label";
}

TEST_F (ControlPainter, TypedTextIsUpperCasedWithSharpAndFlatGlyphsAndABlinkingCaret)
{
    KilnControl::Options options;
    options.textEntryKind = 3;
    auto control = makeControl (width, options);
    const auto sharp = unitToSymbolText ("#", 0).toStdString();
    const auto flat = unitToSymbolText ("b", 0).toStdString();

    // The cases fix where an accidental is recognised: a sign right after a note letter becomes a
    // glyph, while a first character does not. So "#" alone stays as typed, and in "bb" the first
    // letter is the note and the second the flat.
    const struct
    {
        const char* typed;
        std::string shown;
    } cases[] = { { "c#4", "C" + sharp + "4" }, { "eb3", "E" + flat + "3" }, { "#", "#" }, { "bb", "B" + flat }, { "1.5k", "1.5K" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        control->typedText.set (c.typed);
        control->updateValueText();
        const auto& line = control->painter->data.staged().text->lines[0];
        ASSERT_EQ (line.runs.size(), 2u) << "the text and the caret";
        EXPECT_EQ (line.runs[0].text, c.shown);
        EXPECT_EQ (line.runs[1].text, "|");
    }

    // The caret shows for 33 layouts and hides for 33.
    control->caretPhase.store (0.0f);
    // The layouts above have moved the phase on, hence the reset to 0. A hidden caret keeps its
    // run and gets a transparent colour, so the number of runs never depends on the blink. 66
    // layouts make one whole period, and the tolerance of 1 allows for rounding at the switch.
    int shownLayouts = 0;
    for (int layout = 0; layout < 66; ++layout)
    {
        control->updateValueText();
        shownLayouts += (control->painter->data.staged().text->lines[0].runs[1].style.colour >> 24) != 0;
    }
    EXPECT_NEAR (shownLayouts, 33, 1);
}

TEST_F (ControlPainter, TheUnitIsSmallerFainterAndTheNumberBoxesUseTheParameterColour)
{
    KilnLookAndFeel lookAndFeel;
    const KilnControl::LookAndFeelMethods methods (lookAndFeel);
    for (const unsigned index : { 17u, 18u, 24u, 25u, 26u, 27u })
    {
        SCOPED_TRACE (index);
        parameter (index).setValue (0.3f);
        auto control = settledControl (index);
        // The displayed value is set along with the parameter, so that the text is built for the
        // same 0.3 the parameter holds.
        control->setDisplayedValue (0.3f);
        control->updateValueText();
        const auto& runs = control->painter->data.staged().text->lines[0].runs;
        ASSERT_FALSE (runs.empty());
        EXPECT_EQ (runs[0].style.colour, methods.getControlColour (*control));
        if (control->info.unit == nullptr)
            continue; // the gains show the number only
        // With a unit there are three runs, and the space between is set at a quarter of the
        // number's size to keep the unit close. The unit's alpha of 153 is 0.6 of 255.
        ASSERT_EQ (runs.size(), 3u) << "value, space and unit";
        EXPECT_EQ (runs[1].text, " ");
        EXPECT_FLOAT_EQ (runs[1].style.size, runs[0].style.size / 4);
        EXPECT_EQ (runs[2].style.fontId, 4);
        EXPECT_EQ (runs[2].style.colour >> 24, 153u) << "0.6 alpha";
        EXPECT_LE (runs[2].bounds.height(), runs[0].bounds.height());
    }
    EXPECT_EQ (KilnControl::valueTextColour (KilnParameterTable::records()[1], 0, false), 0xffffffffu) << "a slider";
}

TEST_F (ControlPainter, AValueLabelUsesTheFirstStyleWhenThereIsNoSecond)
{
    parameter (glide).setValue (0.0f);
    auto control = settledControl (glide);
    // The case depends on the product data having a single style for this parameter. If a second
    // one were added, this stops the test before it passes without covering the fallback.
    ASSERT_EQ (control->info.textStyles.size(), 1u);
    EXPECT_NO_THROW (control->updateValueText());
    const auto& runs = control->painter->data.staged().text->lines[0].runs;
    ASSERT_FALSE (runs.empty());
    EXPECT_EQ (runs[0].text, "Min");
    EXPECT_EQ (runs[0].style.fontId, control->info.textStyles[0].fontId);
}

TEST_F (ControlPainter, ADescriptorWithoutItsTextStyleShowsNoTextAndSaysSoOnce)
{
    const auto table = tableWith (width, [] (KilnParameterInfo& row) { row.textStyles.clear(); });
    auto control = settledControl (width, table);

    // Capturing starts once the control is set up, so the one message has to come from the calls
    // below. Two layouts and a paint must yield a single line, which shows that the failure is
    // remembered and not reported per frame.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW (control->updateValueText());
    EXPECT_NO_THROW (control->updateValueText());
    EXPECT_NO_THROW (paintControl (*control));
    const auto message = testing::internal::GetCapturedStderr();
    EXPECT_EQ (control->painter->data.staged().text, nullptr);
    EXPECT_NE (message.find ("Stereo Width"), std::string::npos) << message;
    EXPECT_EQ (std::count (message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F (ControlPainter, ALookupThatFailsWhilePaintingLeavesTheControlUndrawnAndSaysSoOnce)
{
    // A grouped control whose sketch area the product does not have.
    const auto table = tableWith (width, [] (KilnParameterInfo& row) {
        row.controlClass = 12;
        row.sketchId = 99;
    });
    auto control = settledControl (width, table);
    // A locked Stereo Width normally has ink even in its margin, so an empty raster shows that the
    // whole paint was given up and not just the part whose lookup failed. inkBounds reports a
    // right edge of -1 for a raster without ink.
    control->setLocked (true);
    control->needsRedraw (true);

    testing::internal::CaptureStderr();
    std::unique_ptr<RasterCanvas> first, second;
    EXPECT_NO_THROW (first = paintControl (*control));
    EXPECT_NO_THROW (second = paintControl (*control));
    const auto message = testing::internal::GetCapturedStderr();
    EXPECT_EQ (first->inkBounds().right, -1) << "nothing drawn";
    EXPECT_EQ (second->inkBounds().right, -1);
    EXPECT_EQ (std::count (message.begin(), message.end(), '\n'), 1) << message;
}

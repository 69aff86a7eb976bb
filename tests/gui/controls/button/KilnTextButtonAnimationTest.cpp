// The text button's two animations traced frame by frame (painted on raster
// canvases, ticked as the editor's timer does): the flash's brightness curve
// with one, repeated and endless flashes, stopped mid-way, and full
// brightness published once a flash has ended between two ticks; the change
// animation's colour fade and the label's swell about its centre; setState
// on the current state replaying the change animation only.

#include "support/JuceGuiEnvironment.h"

#include "ButtonRaster.h"

#include <cmath>

using namespace swivel_test;

namespace
{
// The curve over one run, with p from 0 to 1: full brightness at both ends and 0.35 at p = 0.5,
// where the cosine is zero. At p = 0.25 the squared cosine is 0.5, which gives 0.675.
float expectedBrightness (float p)
{
    const float c = std::cos (3.14159265358979f * p);
    return 0.35f + 0.65f * c * c;
}

// Follows one button's flash and counts the frames, the finished signals and the lowest brightness
// seen. The connected lambda captures this, so a trace must stay where it was built for as long as
// the button can emit.
struct FlashTrace
{
    explicit FlashTrace (KilnTextButton& b) : button (b)
    {
        button.flashFinished.connect ([this] (unsigned kind) {
            // 3 is the kind word settledButton() gives to its buttons.
            EXPECT_EQ (kind, 3u);
            ++finished;
        });
    }

    const KilnTextButton::Painter::Data& published() { return button.getPainter().data.staged(); }
    AnimatedValue& flash() { return button.getPainter().animations[KilnTextButton::Painter::flashAnimation]; }

    /** One editor tick, checking the brightness against the curve, then one frame. */
    void tickAndFrame()
    {
        // Both values are read before the tick, because the tick derives the brightness from the
        // progress as it stands and the paint below moves that progress on. A running flash must
        // ask for a redraw; one that is not running may answer either way.
        const bool running = flash().active.load();
        const float p = flash().progress.load();
        EXPECT_TRUE (button.needsRedraw (false) || ! running);
        if (running)
        {
            EXPECT_NEAR (published().brightness, expectedBrightness (p), 1e-6f) << "at p " << p;
            lowest = std::min (lowest, published().brightness);
        }
        paintButton (button);
        ++frames;
    }

    KilnTextButton& button;
    int finished = 0;
    int frames = 0;
    float lowest = 1.0f;
};
} // namespace

TEST (TextButtonAnimation, OneFlashDimsTo35PercentAndBackIn500MsAndEndsOnce)
{
    auto button = settledButton (1, 40, 40);
    FlashTrace trace (*button);
    button->flash();
    ASSERT_EQ (trace.flash().progress.load(), 0.0f) << "no first-frame suppression";

    // The limit on frames keeps a flash that never ends from hanging the test.
    while (trace.flash().active.load() && trace.frames < 100)
        trace.tickAndFrame();
    EXPECT_NEAR (trace.frames, 31, 1) << "30 frames of 1/60 s, and the frame that ends it";
    // The tolerance is tight enough that a frame must land almost exactly on p = 0.5. With 30
    // steps to a run, the fifteenth does.
    EXPECT_NEAR (trace.lowest, 0.35f, 1e-6f);

    // The signal and the return to full brightness come from the tick, not from the paint that
    // ended the run. The second tick below shows that the end is reported once.
    EXPECT_TRUE (button->needsRedraw (false)) << "the tick that finds it ended";
    EXPECT_EQ (trace.published().brightness, 1.0f);
    EXPECT_EQ (trace.finished, 1);
    button->needsRedraw (false);
    EXPECT_EQ (trace.finished, 1);
}

TEST (TextButtonAnimation, AFlashEndingOrStoppedBetweenTwoTicksLeavesFullBrightness)
{
    for (const bool stopped : { false, true })
    {
        SCOPED_TRACE (stopped ? "stopped" : "ended");
        auto button = settledButton (1, 40, 40);
        FlashTrace trace (*button);
        button->flash();
        // Ten of 30 frames bring p to about 1/3, where the squared cosine is 0.25 and the
        // brightness 0.35 + 0.65 x 0.25 = 0.51, under the 0.6 checked below.
        for (int i = 0; i < 10; ++i)
            trace.tickAndFrame();
        button->needsRedraw (false);
        ASSERT_LT (trace.published().brightness, 0.6f);

        if (stopped)
            button->stopFlash();
        // Forty frames are more than the 20 or so left of the run, so the flash ends here whether
        // or not it was stopped.
        for (int i = 0; i < 40; ++i)
            paintButton (*button); // the render thread runs on, no tick comes
        ASSERT_FALSE (trace.flash().active.load());

        button->needsRedraw (false);
        EXPECT_EQ (trace.published().brightness, 1.0f);
        EXPECT_EQ (trace.finished, 1);
    }
}

TEST (TextButtonAnimation, RepeatsRunTheirCountAndAnEndlessFlashRunsUntilAStopEndsItAtTheNextFrame)
{
    {
        auto button = settledButton (1, 40, 40);
        FlashTrace trace (*button);
        // The argument counts the repeats after the first run, so 1 gives two runs of about 31
        // frames each.
        button->flash (1);
        while (trace.flash().active.load() && trace.frames < 200)
            trace.tickAndFrame();
        EXPECT_NEAR (trace.frames, 62, 2) << "two runs";
        button->needsRedraw (false);
        EXPECT_EQ (trace.finished, 1) << "one finished flash";
    }

    auto button = settledButton (1, 40, 40);
    FlashTrace trace (*button);
    button->flash (KilnTextButton::untilStopped);
    // Two hundred frames are more than six runs, enough to show that no count ends this flash.
    for (int i = 0; i < 200; ++i)
        trace.tickAndFrame();
    EXPECT_TRUE (trace.flash().active.load());
    EXPECT_EQ (trace.finished, 0);

    trace.tickAndFrame();
    button->stopFlash();
    // A stop takes two frames and a tick: the first frame puts the progress at 1, the second
    // clears the active flag, and the tick then publishes full brightness and emits the signal.
    paintButton (*button);
    EXPECT_EQ (trace.flash().progress.load(), 1.0f) << "the stop ends the run at the next frame";
    paintButton (*button);
    EXPECT_FALSE (trace.flash().active.load());
    button->needsRedraw (false);
    EXPECT_EQ (trace.published().brightness, 1.0f);
    EXPECT_EQ (trace.finished, 1);

    button->stopFlash(); // nothing running: the next flash is not cut short
    button->flash();
    paintButton (*button);
    // One frame moves p to about 1/30. A stop request left over from the idle call would have put
    // it at 1 instead.
    EXPECT_GT (trace.flash().progress.load(), 0.0f);
    EXPECT_LT (trace.flash().progress.load(), 0.1f);
}

TEST (TextButtonAnimation, TheStateChangeFadesTheFillFrameByFrame)
{
    auto button = settledButton (2, 20, 20);
    button->setShape (KilnTextButton::rectangle);
    ASSERT_EQ (paintButton (*button).alpha (10, 10), 0);

    button->setState (1, KilnTextButton::Animation::replay);
    button->needsRedraw (false);
    const float coefficient = button->getPainter().animations[KilnTextButton::Painter::changeAnimation].coefficient.load();
    float amount = 0.0f;
    for (int frame = 0; frame < 8; ++frame)
    {
        // The distance left to 1 shrinks by the coefficient on each frame. With a coefficient of
        // 0.8 the amounts would be 0.2, 0.36 and 0.488. It is stepped before the paint because the
        // first frame already shows one step of the fade.
        amount = 1.0f + coefficient * (amount - 1.0f);
        const auto raster = paintButton (*button);
        EXPECT_NEAR (raster.alpha (10, 10), 0x66 * amount, 1.5) << "frame " << frame;
    }
    settleButton (*button);
    EXPECT_EQ (paintButton (*button).alpha (10, 10), 0x66) << "fill of the other states";
}

TEST (TextButtonAnimation, TheLabelSwellsAndReturnsAboutItsCentre)
{
    auto button = settledButton (2, 44, 20);
    button->setShape (KilnTextButton::rectangle);
    // A transparent fill for the on state leaves only the glyphs to count as ink, so the bounds
    // measure the label and not the button.
    button->setSlotColour (KilnTextButton::fillOn, 0);
    button->setText ("WW", KilnTextStyle (0, 0xff000000, 1, 0xff111111, 0, 14), false);
    button->resized();
    const auto rest = paintButton (*button).inkBounds();
    ASSERT_GT (rest.right, rest.left);

    button->setState (1, KilnTextButton::Animation::replay);
    button->needsRedraw (false);
    int widest = 0;
    for (int frame = 0; frame < 8; ++frame)
    {
        const auto ink = paintButton (*button).inkBounds();
        widest = std::max (widest, ink.right - ink.left);
        // Comparing midpoints allows the label to change width but not to drift to one side.
        EXPECT_NEAR ((ink.left + ink.right) / 2.0, (rest.left + rest.right) / 2.0, 1.0) << "frame " << frame;
    }
    EXPECT_GT (widest, rest.right - rest.left + 2) << "it swells";
    // No settling comes before this frame, so the swell must be over by the ninth frame after the
    // change.
    const auto after = paintButton (*button).inkBounds();
    EXPECT_EQ (after.right - after.left, rest.right - rest.left) << "and returns";
}

TEST (TextButtonAnimation, SetStateOnTheCurrentStateReplaysTheChangeAnimationOnly)
{
    auto button = settledButton (2, 20, 20);
    button->setText ("A", KilnTextStyle (0, 0xff000000, 1, 0xff111111, 0, 12), false);
    button->needsRedraw (false);
    settleButton (*button);
    // Keeps the label object's address, so that a replay which published a new label with the same
    // text would still be noticed.
    const auto label = button->getPainter().label.load();
    const bool onBefore = button->getPainter().data.staged().on;

    button->setState (0, KilnTextButton::Animation::replay);
    auto& change = button->getPainter().animations[KilnTextButton::Painter::changeAnimation];
    EXPECT_TRUE (change.active.load());
    EXPECT_EQ (change.progress.load(), 0.0f);
    EXPECT_EQ (button->getPainter().label.load(), label);
    EXPECT_EQ (button->getPainter().data.staged().on, onBefore);

    // With two states the valid indices are 0 and 1. All three calls go past them and must leave
    // both the state and the published label as they were.
    button->setState (2, KilnTextButton::Animation::replay);
    button->setStateText (2, "B", KilnTextStyle (0, 0xff000000, 1, 0xff111111, 0, 12), false);
    button->setButtonData (5, std::make_shared<KilnButtonData>(), false);
    EXPECT_EQ (button->getState(), 0u) << "states beyond the count are ignored";
    EXPECT_EQ (button->getPainter().label.load(), label);
}

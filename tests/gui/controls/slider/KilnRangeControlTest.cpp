// The range control over two host parameters in an editor in a desktop
// window, driven through the window's peer: a press in the band moves
// neither value and a drag moves both, the band and ring follow the thumbs,
// disabling either parameter makes it ignore the mouse (also after its own
// enablement changes) and the lower one fades it, the arrows step both
// thumbs, Tab, Shift+Tab and the backquote reach the sliders, Escape and a
// focus given from code go on to the editor.

#include "SliderFixture.h"

#include "gui/controls/slider/KilnRangeControl.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"
#include "support/FocusableEditor.h"
#include "support/HostWindow.h"
#include "support/JuceGuiEnvironment.h"
#include "support/MessagePump.h"

#include <memory>

using namespace swivel_test;

namespace
{
constexpr unsigned lowerIndex = rangeLowerIndex;
constexpr unsigned upperIndex = rangeUpperIndex;

class RangeControl : public ::testing::Test
{
protected:
    RangeControl()
    {
        // Set before the control is made, and settled by the tick at the end, so each test starts
        // with the thumbs at -50 and 75 and the band between them.
        processor.at (lowerIndex).setValue (parameterToNormalised (lowerIndex, -50.0f));
        processor.at (upperIndex).setValue (parameterToNormalised (upperIndex, 75.0f));
        range = std::make_unique<KilnRangeControl> (&processor.at (lowerIndex), lowerIndex, &processor.at (upperIndex),
                                                    upperIndex, table);
        range->setBounds (0, 0, 391, 80);
        // The range and both sliders ask keyHeld instead of the real keyboard, because the focus
        // may sit on any of them when a key arrives.
        range->getLowerSlider().setKeyStateQuery ([this] (int) { return keyHeld; });
        range->getUpperSlider().setKeyStateQuery ([this] (int) { return keyHeld; });
        range->setKeyStateQuery ([this] (int) { return keyHeld; });
        editor.setSize (391, 80);
        editor.addAndMakeVisible (*range);
        window = std::make_unique<HostWindow> (editor);
        pumpUntil ([this] { return range->isShowing(); });
        tick();
    }

    ~RangeControl() override
    {
        // The window goes first, while the editor it shows still exists; then the range is
        // detached from the editor.
        window.reset();
        editor.removeChildComponent (range.get());
    }

    /** The editor's tick: the values shown, the thumbs settled, the band published. */
    void tick()
    {
        for (auto* slider : { &range->getLowerSlider(), &range->getUpperSlider() })
        {
            slider->setDisplayedValue (slider->parameter->getValue());
            settleSlider (*slider);
        }
        // Comes last because the band and the ring take their ends from the thumbs' centres:
        // published earlier, they would join the places where the thumbs were before.
        range->needsRedraw (true);
    }

    juce::ComponentPeer& peer() { return *window->getPeer(); }

    void pointer (juce::Point<float> at, juce::ModifierKeys modifiers)
    {
        time += 20;
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, modifiers,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    void press (juce::Point<float> at)
    {
        // The peer is told positions and buttons, not kinds of events. The move without a button
        // puts the pointer there first, so the button appearing at the same spot reads as a press
        // and not as a drag.
        pointer (at, {});
        pointer (at, juce::ModifierKeys::leftButtonModifier);
    }

    void release (juce::Point<float> at) { pointer (at, {}); }

    void click (juce::Point<float> at)
    {
        press (at);
        release (at);
        time += 1000; // never a double click
    }

    bool key (const juce::KeyPress& pressed)
    {
        // Set before the press is delivered and cleared before the key-up, so that whatever
        // handles the key-up finds no key down and can close the gesture.
        keyHeld = true;
        const bool taken = peer().handleKeyPress (pressed);
        keyHeld = false;
        peer().handleKeyUpOrDown (false);
        return taken;
    }

    float plain (unsigned index) { return processor.at (index).getPlainValue(); }

    /** A point in the band between the two thumbs' hit areas. */
    const juce::Point<float> inBand { 200.0f, 40.0f };

    juce::ScopedJuceInitialiser_GUI juceInit;
    ParameterHost processor;
    const KilnParameterTable::Records table = rangeTestTable();
    FocusableEditor editor { processor };
    std::unique_ptr<KilnRangeControl> range;
    std::unique_ptr<HostWindow> window;
    bool keyHeld = false;
    int64_t time = 100000;
};
} // namespace

TEST_F (RangeControl, APressInTheBandMovesNeitherValueAndADragMovesBoth)
{
    ASSERT_NE (window->getPeer(), nullptr);
    EXPECT_EQ (range->getComponentAt (inBand.toInt()), range.get()) << "the band is the range control's own";
    press (inBand);
    EXPECT_TRUE (range->isPressed());
    EXPECT_EQ (plain (lowerIndex), -50.0f);
    EXPECT_EQ (plain (upperIndex), 75.0f);

    pointer (inBand.translated (30, 0), juce::ModifierKeys::leftButtonModifier);
    // Both thumbs travel the same 30 of 301 px, but on scales of 200 and 100 units: -50 becomes
    // about -30.1 and 75 about 85.
    EXPECT_NEAR (plain (lowerIndex), -50.0f + 30.0f * 200.0f / 301.0f, 0.15f);
    EXPECT_NEAR (plain (upperIndex), 75.0f + 30.0f * 100.0f / 301.0f, 0.15f);
    release (inBand.translated (30, 0));
    EXPECT_FALSE (range->isPressed());

    for (const unsigned index : { lowerIndex, upperIndex })
    {
        // Counted since the fixture was built: press, drag and release together make a single
        // gesture for each parameter.
        EXPECT_EQ (processor.host.begins[static_cast<int> (index)], 1) << index;
        EXPECT_EQ (processor.host.ends[static_cast<int> (index)], 1) << index;
    }
}

TEST_F (RangeControl, TheBandAndRingJoinTheThumbsAndVanishWhenTheyCross)
{
    // Held by reference, so the check after the second tick reads the newly published band.
    const auto& band = range->getPainter().data.staged();
    const auto lower = range->getLowerSlider().getThumbCentre(), upper = range->getUpperSlider().getThumbCentre();
    EXPECT_FLOAT_EQ (band.left, lower.x);
    EXPECT_FLOAT_EQ (band.right, upper.x);
    EXPECT_FLOAT_EQ (band.top, 40.0f - 5.5f);
    EXPECT_FLOAT_EQ (band.bottom, 40.0f + 5.5f);
    EXPECT_LT (lower.y, band.top) << "the lower thumb above the band";
    EXPECT_GT (upper.y, band.bottom) << "the upper thumb below it";
    auto ring = range->getRingData()->load();
    EXPECT_TRUE (ring->visible);
    EXPECT_FLOAT_EQ (ring->width, upper.x - lower.x);
    EXPECT_EQ (ring->outset, 2.5f);

    // Crossing is a matter of thumb positions, not of plain values: 60 is still less than 75, but
    // the lower scale has 200 units on the track and the upper one 100, so the lower thumb ends up
    // further right.
    processor.at (lowerIndex).setValue (parameterToNormalised (lowerIndex, 60.0f)); // right of the upper thumb
    tick();
    EXPECT_FALSE (range->getRingData()->load()->visible);
    EXPECT_EQ (band.right, band.left) << "no width";
}

TEST_F (RangeControl, DisablingEitherParameterMakesItIgnoreTheMouseAndTheLowerFadesIt)
{
    bool self = false, children = false;
    // Each round enables its parameter again before the next, which shows that a single disabled
    // parameter is enough, whichever of the two it is.
    for (auto* slider : { &range->getUpperSlider(), &range->getLowerSlider() })
    {
        SCOPED_TRACE (slider->parameterIndex);
        slider->parameter->setEnabled (false);
        slider->refreshEnabledState();
        range->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_FALSE (children);

        // The component base takes clicks again whenever it is enabled: the rule still holds.
        range->setEnabled (false);
        range->setEnabled (true);
        range->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);

        click (inBand);
        // A total since the fixture was built; zero is right because nothing is clicked in this
        // test while the range takes clicks.
        EXPECT_EQ (processor.host.begins[static_cast<int> (slider->parameterIndex)], 0);

        slider->parameter->setEnabled (true);
        slider->refreshEnabledState();
        range->getInterceptsMouseClicks (self, children);
        EXPECT_TRUE (self);
        EXPECT_TRUE (children);
    }

    range->getLowerSlider().parameter->setEnabled (false);
    range->getLowerSlider().refreshEnabledState();
    // The fade advances with the redraws, and 30 of them bring it to its end. JUCE keeps a
    // component's alpha in 8 bits, and 0.4 x 255 is exactly 102.
    for (int frame = 0; frame < 30; ++frame)
        range->needsRedraw (true);
    EXPECT_FLOAT_EQ (range->getAlpha(), 102.0f / 255.0f) << "1 - 0.6 as an 8-bit alpha";
}

TEST_F (RangeControl, WithTheFocusTheArrowsStepBothThumbsAndTabShiftTabAndBackquoteReachTheSliders)
{
    click (inBand);
    ASSERT_TRUE (range->hasKeyboardFocus (false)) << "a click gives the focus";
    KilnFocusRingParent ringParent;
    EXPECT_EQ (ringParent.followFocus (editor), range->getRingData()) << "the ring parent finds the band's ring";
    auto& host = processor.host;
    // Taken after the click, so that a gesture opened by the click itself cannot count towards the
    // two keys below.
    const int lowerBegins = host.begins[lowerIndex], upperBegins = host.begins[upperIndex];

    EXPECT_TRUE (key (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (plain (lowerIndex), -49.0f);
    EXPECT_EQ (plain (upperIndex), 76.0f);
    // Lets both sliders show their new values before the next key, as in a running editor.
    tick();
    EXPECT_TRUE (key (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (plain (lowerIndex), -50.0f);
    EXPECT_EQ (plain (upperIndex), 75.0f);
    EXPECT_EQ (host.begins[lowerIndex] - lowerBegins, 2) << "one gesture per key";
    EXPECT_EQ (host.begins[upperIndex] - upperBegins, 2);
    EXPECT_EQ (host.ends[lowerIndex], host.begins[lowerIndex]) << "each closed on its key-up";
    EXPECT_EQ (host.ends[upperIndex], host.begins[upperIndex]);

    const struct
    {
        juce::KeyPress key;
        KilnSlider* reaches;
    } moves[] = {
        { juce::KeyPress (juce::KeyPress::tabKey), &range->getUpperSlider() },
        { juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0), &range->getLowerSlider() },
        { juce::KeyPress ('`', {}, '`'), &range->getLowerSlider() },
    };
    for (const auto& move : moves)
    {
        SCOPED_TRACE (move.key.getTextDescription());
        // The row before left the focus on a slider, so the band is clicked again. It still lies
        // under the same point, since the two arrow keys cancelled each other out.
        click (inBand);
        ASSERT_TRUE (range->hasKeyboardFocus (false));
        EXPECT_TRUE (key (move.key));
        EXPECT_TRUE (move.reaches->hasKeyboardFocus (false));
    }
}

TEST_F (RangeControl, EscapeAndAFocusGivenFromCodeGoOnToTheEditor)
{
    click (inBand);
    ASSERT_TRUE (range->hasKeyboardFocus (false));
    EXPECT_TRUE (key (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (editor.hasKeyboardFocus (false));

    // Unlike the click above, this focus change has no mouse behind it; the range hands it on, so
    // the editor has the focus afterwards.
    range->grabKeyboardFocus();
    EXPECT_TRUE (editor.hasKeyboardFocus (false));
    EXPECT_FALSE (range->hasKeyboardFocus (false));
}

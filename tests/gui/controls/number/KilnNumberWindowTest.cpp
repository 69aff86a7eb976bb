// A trim in a real window on the (virtual) display, dragged through the X
// server's test extension: the press leaves the value, the drag moves it by
// the distance over the drag length, in one gesture the host hears.

#include "NumberFixture.h"

#include "support/MessagePump.h"
#include "support/XTestInput.h"

#include <chrono>

namespace
{
using swivel_test::pumpUntil;

constexpr unsigned trim = KilnParam::LeftTrim;

/** Leaves the display as it was: the pointer in a corner, no button down. */
struct LeaveInputAlone
{
    swivel_test::XTestInput& input;

    ~LeaveInputAlone()
    {
        input.button (1, false);
        input.moveTo (1279, 799);
    }
};
} // namespace

TEST (KilnNumberWindow, ARealDragOnATrimMovesItFromWhereItWas)
{
    swivel_test::XTestInput input;
    if (! input.isAvailable())
        GTEST_SKIP() << "no display with the XTest extension";
    const LeaveInputAlone leaveInputAlone { input };

    swivel_test::ParameterHost processor;
    auto& parameter = processor.at (trim);
    parameter.setValue (0.5f);
    KilnNumberControl control (&parameter, trim);
    const auto& bounds = control.info.bounds;
    control.setBounds (0, 0, static_cast<int> (bounds.width), static_cast<int> (bounds.height));
    control.setDisplayedValue (parameter.getValue());

    juce::Component window;
    window.setBounds (100, 100, control.getWidth(), control.getHeight());
    window.addAndMakeVisible (control);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }));

    const auto origin = control.getScreenPosition();
    const int row = origin.y + static_cast<int> (control.box.y + control.box.height / 2);
    const int startX = origin.x + static_cast<int> (control.box.x) + 10;
    input.moveTo (startX, row);
    ASSERT_TRUE (pumpUntil ([&] { return control.isMouseOver(); }));
    input.button (1, true);
    ASSERT_TRUE (pumpUntil ([&] { return control.mouse.buttonDown; }));
    EXPECT_EQ (parameter.getValue(), 0.5f) << "the press does not jump";

    // A quarter of the drag length to the right: a quarter of the range up.
    const int quarter = static_cast<int> (control.getDragLength() / 4);
    for (const int step : { 1, 2, 3, 4 })
        input.moveTo (startX + quarter * step / 4, row);
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (parameter.getValue() - 0.75f) < 0.01f; })) << parameter.getValue();
    input.button (1, false);
    ASSERT_TRUE (pumpUntil ([&] { return ! control.mouse.buttonDown; }));
    EXPECT_EQ (processor.host.begins[trim], 1);
    EXPECT_EQ (processor.host.ends[trim], 1);

    window.removeFromDesktop();
}

// A control in a real window on the (virtual) display, driven through the X
// server's test extension: a press, a drag, a wheel notch and a held arrow
// key reach it through JUCE's own event path, each as one gesture the host
// hears.

#include "InputFixture.h"
#include "product/KilnParameterIndex.h"
#include "support/MessagePump.h"
#include "support/XTestInput.h"

#include <chrono>

namespace
{
using swivel_test::pumpUntil;

using swivel_test::keyboard;
using swivel_test::mouse;
constexpr unsigned pan = KilnParam::MasterPan;

/** Leaves the display as it was, whatever the test did: the pointer in a
    corner, no button or key down (the next suites share the display). */
struct LeaveInputAlone
{
    swivel_test::XTestInput& input;

    ~LeaveInputAlone()
    {
        input.button (1, false);
        input.key ("Up", false);
        input.moveTo (1279, 799);
    }
};

/** Lets the display deliver what it has for a while. */
void pumpFor (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    pumpUntil ([&] { return std::chrono::steady_clock::now() >= end; });
}
} // namespace

TEST (KilnControlWindow, APressDragWheelAndHeldKeyArriveThroughTheXServer)
{
    swivel_test::XTestInput input;
    if (! input.isAvailable())
        GTEST_SKIP() << "no display with the XTest extension";
    const LeaveInputAlone leaveInputAlone { input };

    swivel_test::ParameterHost processor;
    auto& host = processor.host;
    auto& parameter = processor.at (pan);
    KilnControl::Options options;
    options.gestureOnMouseDown = true;
    swivel_test::DragControl control (&parameter, pan, options, {});
    control.setBounds (0, 0, 391, 80);
    control.scrollEnabled = true;

    juce::Component window;
    window.setBounds (100, 100, 391, 80);
    window.addAndMakeVisible (control);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }));
    pumpFor (std::chrono::milliseconds (100));

    const auto origin = control.getScreenPosition();
    const auto moveTo = [&] (int x) { input.moveTo (origin.x + x, origin.y + 40); };

    // Press, drag 30 pixels (19.9 % of Master Pan's 301) and release.
    moveTo (100);
    ASSERT_TRUE (pumpUntil ([&] { return control.isMouseOver(); }));
    input.button (1, true);
    ASSERT_TRUE (pumpUntil ([&] { return control.mouse.buttonDown; }));
    EXPECT_EQ (parameter.getOpenGestureCount (mouse), 1);
    for (const int x : { 110, 120, 130 })
        moveTo (x);
    ASSERT_TRUE (pumpUntil ([&] { return parameter.getPlainValue() == 20.0f; })) << parameter.getPlainValue();
    input.button (1, false);
    ASSERT_TRUE (pumpUntil ([&] { return ! control.mouse.buttonDown; }));
    EXPECT_EQ (host.begins[pan], 1);
    EXPECT_EQ (host.ends[pan], 1);
    EXPECT_TRUE (control.hasKeyboardFocus (false)) << "the click took the focus";
    control.setDisplayedValue (parameter.getValue());

    // One notch up: a drag of 5 pixels, 3.3 %, in a gesture of its own.
    input.button (4, true);
    input.button (4, false);
    ASSERT_TRUE (pumpUntil ([&] { return parameter.getPlainValue() == 23.0f; })) << parameter.getPlainValue();
    EXPECT_EQ (host.begins[pan], 2);
    EXPECT_EQ (host.ends[pan], 2);
    control.setDisplayedValue (parameter.getValue());

    // The Up key held, then released: one keyboard gesture.
    input.key ("Up", true);
    ASSERT_TRUE (pumpUntil ([&] { return parameter.getOpenGestureCount (keyboard) == 1; }));
    pumpFor (std::chrono::milliseconds (50));
    input.key ("Up", false);
    ASSERT_TRUE (pumpUntil ([&] { return parameter.getOpenGestureCount (keyboard) == 0; }));
    EXPECT_GE (parameter.getPlainValue(), 24.0f);
    EXPECT_EQ (host.begins[pan], 3);
    EXPECT_EQ (host.ends[pan], 3);
    EXPECT_TRUE (control.getHeldKeys().empty());

    window.removeFromDesktop();
}

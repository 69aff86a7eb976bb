/*
 * Checks that the scale reported for a component is its own transform times the primary display's
 * scale, and exactly zero for a null pointer, a component outside a desktop window or one without
 * width.
 */
#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/KilnDisplayText.h"

namespace
{
TEST (GetDisplayScaleForComponent, NullOrOffScreenGivesZero)
{
    EXPECT_EQ (getDisplayScaleForComponent (nullptr), 0.0f);

    juce::Component offScreen;
    offScreen.setSize (100, 50);
    EXPECT_EQ (getDisplayScaleForComponent (&offScreen), 0.0f);
}

TEST (GetDisplayScaleForComponent, IncludesTransformsAndTheDisplayScale)
{
    juce::Component window, child;
    window.setBounds (20, 20, 400, 300);
    child.setBounds (10, 10, 100, 50);
    window.addAndMakeVisible (child);
    window.addToDesktop (0);

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto displayScale = static_cast<float> (display->scale);

    EXPECT_FLOAT_EQ (getDisplayScaleForComponent (&child), displayScale);

    child.setTransform (juce::AffineTransform::scale (2.0f));
    EXPECT_FLOAT_EQ (getDisplayScaleForComponent (&child), 2.0f * displayScale);

    // A width of zero is enough to give 0, although the height is still 50 and the 2x transform
    // still applies.
    child.setSize (0, 50);
    EXPECT_EQ (getDisplayScaleForComponent (&child), 0.0f);

    window.removeFromDesktop();
}
} // namespace

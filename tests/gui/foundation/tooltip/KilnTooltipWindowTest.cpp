// The editor's tooltip window: made without a parent, not opaque, after
// 700 ms; clicks in its outer margin pass through; a tip shown on the
// display is placed and drawn by the framework's look and feel.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/foundation/tooltip/KilnTooltipWindow.h"
#include "support/JuceImagePng.h"
#include "support/MessagePump.h"

#include <string>

namespace
{
struct HitCase
{
    // In the window's own coordinates, so x = -1 lies just outside its left edge.
    int x, y;
    bool hit;
};
} // namespace

TEST (TooltipWindow, IsADesktopWindowThatIsNotOpaque)
{
    KilnTooltipWindow window;
    EXPECT_EQ (window.getParentComponent(), nullptr);
    EXPECT_FALSE (window.isOpaque());
}

TEST (TooltipWindow, TheOuterMarginLetsClicksThroughAndTheInsideBehavesAsJucesDefault)
{
    KilnTooltipWindow window;
    window.setSize (100, 40);
    // The margin is 12 pixels on every side: at 100 by 40 the inside spans x 12 to 87 and y 12 to
    // 27, and the cases probe both sides of those edges.
    for (const auto& c : std::initializer_list<HitCase> {
             { 11, 20, false },
             { 88, 20, false },
             { 50, 28, false },
             { 50, 11, false },
             { -1, 20, false },
             { 12, 12, true },
             { 87, 27, true },
             { 50, 20, true } })
        EXPECT_EQ (window.hitTest (c.x, c.y), c.hit) << c.x << ", " << c.y;

    // Letting clicks through to its children only: hit where a child is.
    juce::Component child;
    child.setBounds (40, 10, 20, 20);
    window.addAndMakeVisible (child);
    // The window itself now takes no clicks, so (20, 20) misses although it is inside. The child
    // covers y 10 to 29, yet (45, 28) misses too, because the margin is applied before children
    // count.
    window.setInterceptsMouseClicks (false, true);
    for (const auto& c : std::initializer_list<HitCase> { { 45, 15, true }, { 20, 20, false }, { 45, 28, false } })
        EXPECT_EQ (window.hitTest (c.x, c.y), c.hit) << c.x << ", " << c.y;

    // Small windows have no inside at all.
    window.setSize (24, 60);
    // 24 minus two margins of 12 leaves a width of 0, so even the middle misses.
    EXPECT_FALSE (window.hitTest (12, 30));
}

TEST (TooltipWindow, ShowsTheTipPlacedAndDrawnByTheLookAndFeelInBothSchemes)
{
    const auto wrapper = getSharedLookAndFeel();
    auto& lookAndFeel = wrapper->getLookAndFeel();
    const juce::String tip ("Places the signal between the speakers");
    for (const auto& [scheme, name, background] :
         { std::tuple { KilnColourSchemes::light, "tooltip-window-light", 0xFFF2F2F2u },
           std::tuple { KilnColourSchemes::dark, "tooltip-window-dark", 0xFF383838u } })
    {
        lookAndFeel.setColourScheme (scheme);
        KilnTooltipWindow window;
        window.displayTip ({ 300, 200 }, tip);
        // The message loop has to run for the window to appear; the bounds and pixels below depend
        // on that.
        ASSERT_TRUE (swivel_test::pumpUntil ([&] { return window.isShowing(); })) << name;

        const auto display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint ({ 300, 200 })->userArea;
        EXPECT_EQ (window.getBounds(), lookAndFeel.getTooltipBounds (tip, { 300, 200 }, display)) << name;
        // Pins the offset itself, 8 right of and 18 below the requested point; the check above
        // only compares with the look and feel's own answer.
        EXPECT_EQ (window.getPosition(), juce::Point<int> (308, 218)) << name;

        // At scale 2 the pixels read below lie about one unit in from opposite corners, clear of
        // the text.
        const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (swivel_test::writeJuceImagePng (image, name));
        EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), background) << name;
        EXPECT_EQ (image.getPixelAt (image.getWidth() - 3, image.getHeight() - 3).getARGB(), background) << name;

        window.hideTip();
    }
    // The look and feel is shared, so the dark scheme of the last pass would otherwise stay on for
    // its other users.
    lookAndFeel.setColourScheme (KilnColourSchemes::light);
}

// The editor's toolbars and task strip: every button of the task-button
// layout at its rectangle in its toolbar, its click signals, the main
// toolbar's preset name, undo availability and compare slot, the banner's
// menu items and zoom display; and a picture of the main and banner
// toolbars, light and dark at scale 2, written into png/ here.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/toolbars/KilnBannerToolbar.h"
#include "gui/toolbars/KilnMainToolbar.h"
#include "gui/toolbars/KilnTaskButtons.h"
#include "product/KilnPluginInfo.h"
#include "support/RasterCanvas.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using Id = ForgeTaskButtonId;

// Window coordinates. The three areas meet without overlap: the strip starts at x 391 where the
// other two end, the main toolbar ends at y 380 where the banner starts, and strip and banner both
// end at y 402.
const juce::Rectangle<int> taskStripBounds { 391, 0, 62, 402 }, mainToolbarBounds { 0, 350, 391, 30 }, bannerBounds { 0, 380, 391, 22 };

// Toolbar 0 is the task strip, 1 the main toolbar and 2 the banner. A set is returned so that the
// comparison does not depend on the order of the layout rows.
std::set<Id> layoutColumn (int toolbar)
{
    std::set<Id> ids;
    for (const auto& [id, row] : KilnPluginInfo::get().taskButtonLayout)
        if (row.toolbar == toolbar)
            ids.insert (id);
    return ids;
}

/** Every button's bounds and kind word against its layout row, the row's
    position made relative to `origin`. */
template <typename Buttons>
void expectButtonsAtLayout (const Buttons& buttons, int toolbar, juce::Point<int> origin, const juce::Component& owner)
{
    // Collects the ids really built. The loop alone would pass for a toolbar with no buttons;
    // comparing this set with the layout at the end finds missing and surplus ones.
    std::set<Id> built;
    for (const auto& [id, button] : buttons)
    {
        built.insert (id);
        const auto& row = KilnPluginInfo::get().taskButton (id).bounds;
        SCOPED_TRACE (testing::Message() << "button " << static_cast<int> (id));
        // Layout rows are in window coordinates and button bounds are relative to the toolbar. A
        // strip button with a row at x 402 is expected at 402 - 391 = 11.
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (int (row.x) - origin.x, int (row.y) - origin.y, int (row.width), int (row.height)));
        EXPECT_EQ (button->getKindWord(), static_cast<unsigned> (id));
        EXPECT_EQ (button->getParentComponent(), &owner);
        EXPECT_TRUE (button->isVisible());
        EXPECT_FALSE (button->getWantsKeyboardFocus());
    }
    EXPECT_EQ (built, layoutColumn (toolbar));
}

// Calls mouseDown on the button directly, with no search for the component under the pointer;
// pressThroughToolbar below does include that search. No release follows, because the buttons act
// on the press.
void clickButton (KilnTextButton& button, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
{
    button.mouseDown (swivel_test::mouseEventOn (button, { 3, 3 }, modifiers, 0, { 3, 3 }, 0));
}

/** Paints the button until its animations have run out, then once more on a
    fresh canvas. */
swivel_test::RasterCanvas settledToolbarButton (KilnTextButton& button)
{
    // The painter works in its scaffold's bounds, so these are set to the button's size from 0, 0,
    // the same area the raster covers.
    button.getScaffold()->bounds = { 0, 0, button.getWidth(), button.getHeight() };
    // At most 120 frames, so an animation that repeats until it is stopped cannot hang the test.
    for (int frame = 0; frame < 120; ++frame)
    {
        swivel_test::RasterCanvas scratch (button.getWidth(), button.getHeight());
        button.getPainter().paint (scratch.canvas());
        button.needsRedraw (false);
        if (! button.getPainter().isAnimating())
            break;
    }
    // A new canvas, so that nothing painted during the animation shows through in the result.
    swivel_test::RasterCanvas raster (button.getWidth(), button.getHeight());
    button.getPainter().paint (raster.canvas());
    return raster;
}

/** Whether the component takes clicks itself, and whether its children do. */
std::pair<bool, bool> clickInterception (const juce::Component& component)
{
    bool itself = false, children = false;
    component.getInterceptsMouseClicks (itself, children);
    return { itself, children };
}

// A glyph's solid inside reaches the full alpha of its colour while its smoothed edges stay below
// it, so the maximum stands for the label's alpha: a glyph at alpha 0x59 gives about 89. A blank
// raster gives 0.
int strongestAlpha (const swivel_test::RasterCanvas& raster)
{
    int strongest = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            strongest = std::max (strongest, raster.alpha (x, y));
    return strongest;
}

// Counts each pixel with any alpha, however faint, so a filled item scores far higher than a bare
// glyph.
int toolbarPixelsCovered (const swivel_test::RasterCanvas& raster)
{
    int covered = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            covered += raster.alpha (x, y) > 0 ? 1 : 0;
    return covered;
}

// Null while no label is set or while the label holds no paragraph, which is how the tests see
// that the name is not laid in yet. The label owns the paragraph, so the pointer must not be kept
// once the label is replaced.
const KilnParagraph* presetNameParagraph (const KilnMainToolbar& toolbar)
{
    const auto& label = toolbar.getItem (Id::Presets).getStateLabel (0);
    return label != nullptr ? label->paragraph.get() : nullptr;
}
} // namespace

TEST (Toolbars, EveryButtonSitsAtItsLayoutRectangleInItsToolbar)
{
    KilnTaskButtons strip;
    strip.setBounds (taskStripBounds);
    expectButtonsAtLayout (strip.getButtons(), 0, { taskStripBounds.getX(), 0 }, strip);
    // The helper compares against the layout table itself, so a wrong row could go unnoticed
    // there. These literal rectangles pin some of the table's values.
    EXPECT_EQ (strip.getButton (Id::GetCurrentSettings).getBounds(), juce::Rectangle<int> (0, 0, 62, 62)) << "only x is made relative";
    EXPECT_EQ (strip.getButton (Id::AdvancedControls).getBounds(), juce::Rectangle<int> (11, 280, 40, 40));
    EXPECT_EQ (strip.getButton (Id::ShowPluginOptions).getBounds(), juce::Rectangle<int> (4, 362, 54, 38));

    KilnMainToolbar main (0);
    main.setBounds (mainToolbarBounds);
    expectButtonsAtLayout (main.getItems(), 1, mainToolbarBounds.getPosition(), main);
    EXPECT_EQ (main.getItem (Id::Presets).getBounds(), juce::Rectangle<int> (85, 0, 217, 30));

    KilnBannerToolbar banner;
    banner.setBounds (bannerBounds);
    expectButtonsAtLayout (banner.getItems(), 2, bannerBounds.getPosition(), banner);
    EXPECT_EQ (banner.getItem (Id::ZoomIn).getBounds(), juce::Rectangle<int> (363, 0, 24, 22));

    // The first value is the strip itself, the second its children. A click between two buttons
    // therefore falls through the strip.
    EXPECT_EQ (clickInterception (strip), std::make_pair (false, true)) << "the strip lets clicks through to its buttons only";
    EXPECT_THROW (main.getItem (Id::Preferences), std::out_of_range);
}

TEST (Toolbars, NamesAreTheTooltipsAndFollowThePreference)
{
    KilnTaskButtons strip;
    KilnMainToolbar main (0);
    KilnBannerToolbar banner;
    EXPECT_EQ (strip.getButton (Id::AdvancedControls).getStoredTooltip(), "Advanced Controls");
    EXPECT_EQ (strip.getButton (Id::GetCurrentSettings).getStoredTooltip(), "Get Current Settings");
    EXPECT_EQ (main.getItem (Id::PrevPreset).getStoredTooltip(), "Prev Preset");
    EXPECT_EQ (main.getItem (Id::ToggleB).getStoredTooltip(), "Toggle A/B");
    EXPECT_EQ (banner.getItem (Id::MidiLearn).getStoredTooltip(), "MIDI Learn");
    EXPECT_EQ (banner.getItem (Id::SettingsURL).getStoredTooltip(), "Settings URL");
    // For an id the toolbar does not hold, itemName gives an empty string where getItem throws.
    EXPECT_EQ (banner.itemName (Id::AdvancedControls), "") << "not a toolbar item";

    auto& manual = banner.getItem (Id::Manual);
    // The switch governs what getTooltip returns on hover; the stored tooltip is a separate value
    // that the checks above read.
    banner.setShowsTooltips (false);
    manual.mouseEnter (swivel_test::pointerEntering (manual));
    EXPECT_TRUE (manual.getTooltip().isEmpty()) << "tooltips off: none shown on hover";
    // Leaving first makes the next mouseEnter a new hover, begun with tooltips switched on.
    manual.mouseExit (swivel_test::pointerEntering (manual));
    banner.setShowsTooltips (true);
    manual.mouseEnter (swivel_test::pointerEntering (manual));
    EXPECT_EQ (manual.getTooltip(), "Manual");
}

TEST (Toolbars, ClicksEmitTheButtonsSignalsWithTheirIdsAndCycleOnlyTheMenuAndSwitchItems)
{
    KilnTaskButtons strip;
    KilnMainToolbar main (0);
    KilnBannerToolbar banner;
    // Undo, redo and both zoom items go to state 1 here, the state in which they take clicks.
    main.setUndoRedoEnabled (true, true);
    banner.setZoomDisplay (100, 100, 2000, 453);

    std::vector<std::tuple<std::string, unsigned, unsigned>> heard;
    // Records signal name, state and id. The alt and command signals carry no state, so 0 is
    // written in its place. The handlers keep a reference to heard, so it has to outlive the
    // clicks.
    auto listen = [&heard] (KilnTextButton& button) {
        button.clicked.connect ([&heard] (unsigned state, unsigned kind) { heard.emplace_back ("clicked", state, kind); });
        button.altClicked.connect ([&heard] (unsigned kind) { heard.emplace_back ("alt", 0, kind); });
        button.commandClicked.connect ([&heard] (unsigned kind) { heard.emplace_back ("command", 0, kind); });
    };
    std::vector<KilnTextButton*> all;
    for (auto& [id, button] : strip.getButtons())
        all.push_back (button.get());
    // The casts give both entries one type, which a braced list in a range-for needs.
    for (const KilnToolbar* toolbar : { static_cast<KilnToolbar*> (&main), static_cast<KilnToolbar*> (&banner) })
        for (auto& [id, item] : toolbar->getItems())
            all.push_back (item.get());
    // As many buttons as the layout has rows, so the loop below leaves none out.
    ASSERT_EQ (all.size(), KilnPluginInfo::get().taskButtonLayout.size());

    const std::set<Id> cycling { Id::AdvancedControls, Id::Presets, Id::Preferences, Id::Diagnostics, Id::Language, Id::MidiLearn };
    for (auto* button : all)
    {
        const auto id = static_cast<Id> (button->getKindWord());
        const unsigned before = button->getState();
        // Each button is connected in its own turn and the list is emptied first, so what is heard
        // belongs to this button alone.
        heard.clear();
        listen (*button);
        clickButton (*button);
        clickButton (*button, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
        clickButton (*button, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));

        SCOPED_TRACE (testing::Message() << "button " << static_cast<int> (id));
        // Only the plain click cycles, so three clicks move a cycling item one step: state 0 ends
        // at 1, not at 3 % 2. Other items keep their state, such as ToggleA, which stays at 1
        // while slot A is active.
        const unsigned after = cycling.count (id) != 0 ? (before + 1) % 2 : before;
        ASSERT_EQ (heard.size(), 3u);
        // The signal carries the state after the cycle, so a listener hears 1 when a menu item
        // opens.
        EXPECT_EQ (heard[0], std::make_tuple (std::string ("clicked"), after, button->getKindWord()));
        EXPECT_EQ (heard[1], std::make_tuple (std::string ("alt"), 0u, button->getKindWord()));
        EXPECT_EQ (heard[2], std::make_tuple (std::string ("command"), 0u, button->getKindWord()));
        EXPECT_EQ (button->getState(), after);
    }
}

TEST (Toolbars, ResetMenuButtonsPutsTheOpenMenuItemsBackToStateZero)
{
    KilnBannerToolbar banner;
    banner.setBounds (bannerBounds);
    for (const auto id : { Id::Preferences, Id::Diagnostics, Id::Language, Id::MidiLearn })
        clickButton (banner.getItem (id));
    EXPECT_EQ (banner.getItem (Id::Diagnostics).getState(), 1u);
    // Painted while the item is still open, for comparison with its closed look after the reset.
    const auto look = settledToolbarButton (banner.getItem (Id::Diagnostics));

    banner.resetMenuButtons();
    for (const auto id : { Id::Preferences, Id::Diagnostics, Id::Language, Id::MidiLearn })
        EXPECT_EQ (banner.getItem (id).getState(), 0u) << static_cast<int> (id);
    // The margin of 100 pixels keeps small differences in glyph smoothing from passing for a fill.
    EXPECT_GT (toolbarPixelsCovered (look), toolbarPixelsCovered (settledToolbarButton (banner.getItem (Id::Diagnostics))) + 100)
        << "an open menu's item is filled, a closed one shows its glyph alone";
}

TEST (Toolbars, UndoAndRedoAreDimmedAndDeafWhileUnavailable)
{
    KilnMainToolbar main (0);
    main.setBounds (mainToolbarBounds);
    auto& undo = main.getItem (Id::Undo);
    auto& redo = main.getItem (Id::Redo);

    main.setUndoRedoEnabled (true, false);
    EXPECT_EQ (undo.getState(), 1u);
    EXPECT_EQ (redo.getState(), 0u);
    EXPECT_TRUE (clickInterception (undo).first);
    EXPECT_FALSE (clickInterception (redo).first);
    // Undo is in state 1 and redo in state 0, so one setting yields both the bright and the dimmed
    // glyph.
    const int available = strongestAlpha (settledToolbarButton (undo));
    const int unavailable = strongestAlpha (settledToolbarButton (redo));
    EXPECT_GT (available, 0xf0);
    // 0x59 is 89, so with the tolerance 87 to 91 pass, which leaves room for rounding in the
    // blend.
    EXPECT_NEAR (unavailable, 0x59, 2) << "the glyph at alpha 0x59";

    // The opposite setting on the same toolbar shows that both items switch in either direction.
    main.setUndoRedoEnabled (false, true);
    EXPECT_FALSE (clickInterception (undo).first);
    EXPECT_TRUE (clickInterception (redo).first);
    EXPECT_NEAR (strongestAlpha (settledToolbarButton (undo)), 0x59, 2);
}

TEST (Toolbars, ThePresetNameIsLaidInOnceKnownWithItsModifiedFlagAndCutWithAnEllipsis)
{
    KilnMainToolbar main (0);
    main.setBounds (mainToolbarBounds);
    // The name alone is not enough: the toolbar cannot yet tell the upright face from the italic
    // one, so the label stays without a paragraph until setPresetModified is called.
    main.setPresetName ("Wide Drums", KilnTextButton::Animation::none);
    EXPECT_EQ (presetNameParagraph (main), nullptr) << "not before the modified flag";

    main.setPresetModified (false);
    // Holding a copy of the pointer keeps this label alive, so a later label cannot turn up at the
    // same address and pass for it.
    const auto upright = main.getItem (Id::Presets).getStateLabel (0);
    ASSERT_NE (presetNameParagraph (main), nullptr);
    EXPECT_EQ (main.getItem (Id::Presets).getStateLabel (1), upright) << "every state shows the name";
    // Rendered now, because the italic label replaces this one further down.
    const auto uprightPixels = settledToolbarButton (main.getItem (Id::Presets));
    EXPECT_GT (strongestAlpha (uprightPixels), 0);

    main.setPresetName ("Wide Drums", KilnTextButton::Animation::replay);
    EXPECT_EQ (main.getItem (Id::Presets).getStateLabel (0), upright) << "the same name: nothing";

    main.setPresetModified (true);
    // The italic name comes from a timer on the message thread, so messages have to be pumped
    // before the label can change.
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return main.getItem (Id::Presets).getStateLabel (0) != upright; })) << "italic after the delay";
    const auto italicPixels = settledToolbarButton (main.getItem (Id::Presets));
    int differing = 0;
    // Both rasters have the button's size, which does not change in between, so they can be
    // compared pixel by pixel.
    for (int y = 0; y < italicPixels.height(); ++y)
        for (int x = 0; x < italicPixels.width(); ++x)
            differing += italicPixels.pixel (x, y) != uprightPixels.pixel (x, y) ? 1 : 0;
    EXPECT_GT (differing, 20) << "the modified name is set in the italic face";

    main.setPresetName ("A preset name far too long for the button, however narrow its letters are", KilnTextButton::Animation::none);
    // Fetched again after the new name, since the paragraph belongs to the label that was just
    // replaced.
    const auto* paragraph = presetNameParagraph (main)->getParagraph();
    ASSERT_NE (paragraph, nullptr);
    std::vector<skia::textlayout::LineMetrics> lines;
    paragraph->getLineMetrics (lines);
    EXPECT_EQ (lines.size(), 1u);
    EXPECT_LE (paragraph->getLongestLine(), KilnMainToolbar::presetNameWidth());
    // 20 less than the 217 wide Presets item.
    EXPECT_EQ (KilnMainToolbar::presetNameWidth(), 197.0f);
}

TEST (Toolbars, TheCompareSlotShowsOnTheAAndBItemsAndTheCopyTooltip)
{
    KilnMainToolbar main (1);
    EXPECT_EQ (main.getItem (Id::ToggleA).getState(), 0u);
    EXPECT_EQ (main.getItem (Id::ToggleB).getState(), 1u);
    EXPECT_EQ (main.getItem (Id::CopyAB).getStoredTooltip(), "Copy B to A");
    // One call moves three things together: the states of A and B swap and the copy tooltip turns
    // round.
    main.setABSlot (0);
    EXPECT_EQ (main.getItem (Id::ToggleA).getState(), 1u);
    EXPECT_EQ (main.getItem (Id::ToggleB).getState(), 0u);
    EXPECT_EQ (main.getItem (Id::CopyAB).getStoredTooltip(), "Copy A to B");
}

TEST (Toolbars, TheZoomItemsShowTheStepsOnOffer)
{
    // One zoom setting and what both items should show. State 1 means a step is on offer in that
    // direction, state 0 that the item is dimmed.
    struct ZoomDisplayCase
    {
        int percent, minWidth, maxWidth, paneCode;
        unsigned zoomInState, zoomOutState;
        const char* zoomInTooltip;
        const char* zoomOutTooltip;
    };
    // With a step on offer the tooltip names the zoom it leads to; without one it names the
    // current zoom. At 200 zooming in is over, so it reads 2.0x, while zooming out offers 1.4x.
    // 110 gives the same answers as 100. Limits of 5000 to 6000, or negative ones, leave no step
    // either way and both read 1.0x.
    const ZoomDisplayCase cases[] = {
        { 100, 100, 2000, 453, 1, 1, "Zoom: 1.2x", "Zoom: 0.8x" },
        { 200, 100, 2000, 453, 0, 1, "Zoom: 2.0x", "Zoom: 1.4x" },
        { 110, 100, 2000, 453, 1, 1, "Zoom: 1.2x", "Zoom: 0.8x" },
        { 140, 100, 2000, 709, 1, 1, "Zoom: 2.0x", "Zoom: 1.2x" },
        { 100, 5000, 6000, 453, 0, 0, "Zoom: 1.0x", "Zoom: 1.0x" },
        { 100, -5, -1, 453, 0, 0, "Zoom: 1.0x", "Zoom: 1.0x" },
    };
    // One banner goes through all the cases, so each call also has to undo the one before: zooming
    // in is off in the second case and on again in the third.
    KilnBannerToolbar banner;
    banner.setBounds (bannerBounds);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.percent << " % within " << c.minWidth << " to " << c.maxWidth << " of " << c.paneCode);
        banner.setZoomDisplay (c.percent, c.minWidth, c.maxWidth, c.paneCode);
        EXPECT_EQ (banner.getItem (Id::ZoomIn).getState(), c.zoomInState);
        EXPECT_EQ (banner.getItem (Id::ZoomOut).getState(), c.zoomOutState);
        EXPECT_EQ (banner.getItem (Id::ZoomIn).getStoredTooltip(), c.zoomInTooltip);
        EXPECT_EQ (banner.getItem (Id::ZoomOut).getStoredTooltip(), c.zoomOutTooltip);
        EXPECT_EQ (clickInterception (banner.getItem (Id::ZoomIn)).first, c.zoomInState == 1);
    }

    // Set again because the last case left both items dimmed, and this comparison needs one of
    // each.
    banner.setZoomDisplay (200, 100, 2000, 453);
    EXPECT_NEAR (strongestAlpha (settledToolbarButton (banner.getItem (Id::ZoomIn))), 0x3f, 2) << "dimmed";
    EXPECT_NEAR (strongestAlpha (settledToolbarButton (banner.getItem (Id::ZoomOut))), 0xf2, 2);
}

namespace
{
/** Paints the settled buttons of a toolbar onto `canvas` in window
    coordinates. */
template <typename Buttons>
void paintToolbarButtons (SkCanvas& canvas, const juce::Component& toolbar, const Buttons& buttons)
{
    for (const auto& [id, button] : buttons)
    {
        // The returned raster is dropped. The call is made for its effect on the button, whose
        // animations have then run out before it is painted into the picture.
        settledToolbarButton (*button);
        // Save and restore keep the shifts from adding up over the buttons.
        canvas.save();
        // The toolbar's place in the window plus the button's place in the toolbar: ZoomIn at 363,
        // 0 in the banner at 0, 380 is painted at 363, 380.
        canvas.translate (float (toolbar.getX() + button->getX()), float (toolbar.getY() + button->getY()));
        button->getPainter().paint (&canvas);
        canvas.restore();
    }
}

const char* toolbarSchemeName (int scheme)
{
    return scheme == KilnColourSchemes::dark ? "dark" : "light";
}

/** The three toolbars at their rectangles in the shared look and feel's
    current scheme, with the compare slot `abSlot` active. */
struct PicturedToolbars
{
    explicit PicturedToolbars (int abSlot) : main (abSlot)
    {
        strip.setBounds (taskStripBounds);
        main.setBounds (mainToolbarBounds);
        banner.setBounds (bannerBounds);
        // Styles both toolbars in the scheme now set. The strip needs no such call, since its
        // glyphs are white in either scheme.
        main.sendLookAndFeelChange();
        banner.sendLookAndFeelChange();
    }

    // The tests unpack this struct as strip, main, banner. Structured bindings go by declaration
    // order, so the members must stay in this order and no other may be added without changing
    // them.
    KilnTaskButtons strip;
    KilnMainToolbar main;
    KilnBannerToolbar banner;
};
} // namespace

TEST (Toolbars, TheThreeToolbarsPicturedLightAndDarkAtScaleTwo)
{
    // Held for the whole test, because the shared look and feel, and with it the chosen scheme,
    // lasts only while someone holds it.
    const auto wrapper = getSharedLookAndFeel();
    for (const auto scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        wrapper->getLookAndFeel().setColourScheme (scheme);
        PicturedToolbars toolbars (1);
        auto& [strip, main, banner] = toolbars;
        main.setPresetModified (true);
        main.setPresetName ("Wide Drums with a long tail of settings for the mastering bus", KilnTextButton::Animation::none);
        main.setUndoRedoEnabled (true, false);
        banner.updateZoomButtons (80, 100, 2000, 453);
        // Opens one menu item, so that the picture also shows a filled one.
        clickButton (banner.getItem (Id::Diagnostics));

        const uint32_t mainArea = main.getScaffold()->findColour (KilnColourIds::mainArea);
        const uint32_t band = main.getScaffold()->findColour (KilnColourIds::brandDeep);
        // The window's bottom rows and its right edge: from y 300 down, and
        // the task strip to the top.
        swivel_test::RasterCanvas raster (2 * 453, 2 * 402);
        SkCanvas& canvas = *raster.canvas();
        // From here on drawing is in window coordinates, and shapes and glyphs are drawn at double
        // size instead of being enlarged afterwards.
        canvas.scale (2, 2);
        SkPaint fill;
        fill.setColor (mainArea);
        // From y 300 to 380, so a band of 50 stays visible above the main toolbar. The backgrounds
        // come first because the buttons are painted over them.
        canvas.drawRect (SkRect::MakeXYWH (0, 300, 391, 80), fill);
        fill.setColor (band);
        canvas.drawRect (SkRect::MakeXYWH (0, 380, 391, 22), fill);
        canvas.drawRect (SkRect::MakeXYWH (391, 0, 62, 402), fill);
        paintToolbarButtons (canvas, strip, strip.getButtons());
        paintToolbarButtons (canvas, main, main.getItems());
        paintToolbarButtons (canvas, banner, banner.getItems());
        raster.writePng (std::string ("toolbars-") + toolbarSchemeName (scheme) + "-x2");
        // The raster counts real pixels, so window positions are doubled. The point 100, 365 lies
        // in the main toolbar, while 200, 100 lies above the filled area and left of the strip and
        // must stay empty.
        EXPECT_GT (raster.alpha (2 * 100, 2 * 365), 0);
        EXPECT_EQ (raster.alpha (2 * 200, 2 * 100), 0) << "only the edges are drawn";
    }
    wrapper->getLookAndFeel().setColourScheme (KilnColourSchemes::light);
}

TEST (Toolbars, EveryButtonPicturedIdleHoveredAndPressed)
{
    const auto wrapper = getSharedLookAndFeel();
    for (const auto scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        wrapper->getLookAndFeel().setColourScheme (scheme);
        PicturedToolbars toolbars (0);
        auto& [strip, main, banner] = toolbars;
        main.setPresetModified (false);
        main.setPresetName ("Wide Drums", KilnTextButton::Animation::none);
        main.setUndoRedoEnabled (true, true);
        banner.updateZoomButtons (100, 100, 2000, 453);

        // The order here, strip then main then banner, is the order of the rows in the picture.
        std::vector<KilnTextButton*> all;
        for (auto& [id, button] : strip.getButtons())
            all.push_back (button.get());
        for (const KilnToolbar* toolbar : { static_cast<KilnToolbar*> (&main), static_cast<KilnToolbar*> (&banner) })
            for (auto& [id, item] : toolbar->getItems())
                all.push_back (item.get());

        // A cell has to hold the largest button with its margin: Presets is 217 wide and starts 4
        // in, which makes 221 of 230, and the tallest strip button is 62 high and starts 2 down,
        // which makes 64 of 66.
        constexpr int cell = 230, rowHeight = 66;
        swivel_test::RasterCanvas raster (3 * cell, rowHeight * int (all.size()));
        SkCanvas& canvas = *raster.canvas();
        SkPaint fill;
        fill.setColor (main.getScaffold()->findColour (KilnColourIds::brandDeep));
        // The whole raster gets one known colour, so that the check at the end can count the
        // pixels that differ from it.
        canvas.drawRect (SkRect::MakeWH (float (raster.width()), float (raster.height())), fill);
        for (size_t row = 0; row < all.size(); ++row)
        {
            auto& button = *all[row];
            // Each column builds on the one before, as the button keeps its hover and its state:
            // idle, then entered, then left and pressed. The columns must be painted in this
            // order.
            for (int column = 0; column < 3; ++column)
            {
                if (column == 1)
                    button.mouseEnter (swivel_test::pointerEntering (button));
                if (column == 2)
                {
                    // Leaving first keeps the hover look out of the pressed column.
                    button.mouseExit (swivel_test::pointerEntering (button));
                    clickButton (button);
                }
                settledToolbarButton (button);
                canvas.save();
                canvas.translate (float (column * cell + 4), float (int (row) * rowHeight + 2));
                button.getPainter().paint (&canvas);
                canvas.restore();
            }
        }
        raster.writePng (std::string ("toolbar-buttons-idle-hovered-pressed-") + toolbarSchemeName (scheme));

        const uint32_t background = main.getScaffold()->findColour (KilnColourIds::brandDeep);
        // A separate pass over the finished raster, so that the picture is already written when a
        // cell turns out empty and can be looked at.
        for (size_t row = 0; row < all.size(); ++row)
            for (int column = 0; column < 3; ++column)
            {
                const int left = column * cell, top = int (row) * rowHeight;
                EXPECT_GT (raster.pixelsOtherThan (background, left, top, left + cell, top + rowHeight), 0)
                    << "button " << all[row]->getKindWord() << " in column " << column << " is drawn";
            }
    }
    wrapper->getLookAndFeel().setColourScheme (KilnColourSchemes::light);
}

namespace
{
/** Presses the mouse over the middle of `button` as the window would: on the
    deepest component under the pointer that takes clicks, starting at the
    button's toolbar. */
void pressThroughToolbar (juce::Component& toolbar, KilnTextButton& button, juce::ModifierKeys modifiers)
{
    // Button bounds are relative to the toolbar, and getComponentAt expects a point in the same
    // coordinates.
    const auto point = button.getBounds().getCentre().toFloat();
    // A button that ignores clicks is passed over, so the press lands on the toolbar behind it and
    // the button sends nothing. That is how the unavailable items are tested.
    auto* target = toolbar.getComponentAt (point);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // check.
    ASSERT_NE (target, nullptr);
    // The event needs the point in the target's own coordinates, and the target may be the toolbar
    // instead of the button.
    const auto local = target->getLocalPoint (&toolbar, point);
    target->mouseDown (swivel_test::mouseEventOn (*target, local, modifiers, 0, local, 0));
}

struct PressKind
{
    const char* name;
    juce::ModifierKeys modifiers;
    const char* signal; ///< the one signal it fires, or nullptr
};
} // namespace

TEST (Toolbars, EveryButtonAnswersPlainAltCtrlAndRightPressesWithItsOneSignal)
{
    using M = juce::ModifierKeys;
    // The ctrl press is expected on the command signal; JUCE treats the two modifiers as one
    // outside Apple's systems. The right press must fire nothing.
    const PressKind presses[] = {
        { "plain", M (M::leftButtonModifier), "clicked" },
        { "alt", M (M::leftButtonModifier | M::altModifier), "alt" },
        { "ctrl", M (M::leftButtonModifier | M::ctrlModifier), "command" },
        { "right", M (M::rightButtonModifier), nullptr },
    };
    const std::set<Id> deafInStateZero { Id::Undo, Id::Redo, Id::ZoomIn, Id::ZoomOut };

    // Two rounds with new toolbars: in the first every item can be used, in the second the four in
    // deafInStateZero are in state 0.
    for (const bool available : { true, false })
    {
        KilnTaskButtons strip;
        KilnMainToolbar main (0);
        KilnBannerToolbar banner;
        strip.setBounds (taskStripBounds);
        main.setBounds (mainToolbarBounds);
        banner.setBounds (bannerBounds);
        // JUCE components start out invisible and getComponentAt finds visible ones only, so
        // without this no press would reach a button.
        for (juce::Component* toolbar : { static_cast<juce::Component*> (&strip), static_cast<juce::Component*> (&main), static_cast<juce::Component*> (&banner) })
            toolbar->setVisible (true);
        main.setUndoRedoEnabled (available, available);
        // A zoom of 120 within 100 to 2000 leaves a step both ways, whereas limits of 5000 to 6000
        // leave none.
        if (available)
            banner.updateZoomButtons (120, 100, 2000, 453);
        else
            banner.updateZoomButtons (100, 5000, 6000, 453);

        // Each button is kept with its toolbar, because the press starts its search there.
        std::vector<std::pair<juce::Component*, KilnTextButton*>> all;
        for (auto& [id, button] : strip.getButtons())
            all.emplace_back (&strip, button.get());
        for (KilnToolbar* toolbar : { static_cast<KilnToolbar*> (&main), static_cast<KilnToolbar*> (&banner) })
            for (auto& [id, item] : toolbar->getItems())
                all.emplace_back (toolbar, item.get());

        for (auto& [toolbar, button] : all)
        {
            const auto id = static_cast<Id> (button->getKindWord());
            // Made anew for each button. The handlers refer to it, so a button must not be pressed
            // again once its turn in this loop is over.
            std::vector<std::string> heard;
            button->clicked.connect ([&heard] (unsigned, unsigned) { heard.push_back ("clicked"); });
            button->altClicked.connect ([&heard] (unsigned) { heard.push_back ("alt"); });
            button->commandClicked.connect ([&heard] (unsigned) { heard.push_back ("command"); });
            const bool deaf = ! available && deafInStateZero.count (id) != 0;
            for (const auto& press : presses)
            {
                SCOPED_TRACE (testing::Message() << "button " << static_cast<int> (id) << ", " << press.name << (available ? "" : ", unavailable"));
                heard.clear();
                const unsigned before = button->getState();
                pressThroughToolbar (*toolbar, *button, press.modifiers);
                if (deaf || press.signal == nullptr)
                {
                    EXPECT_TRUE (heard.empty());
                }
                else
                {
                    // Comparing the whole list also catches a second signal, for example a plain
                    // click sent along with the alt click.
                    EXPECT_EQ (heard, std::vector<std::string> { press.signal });
                }
                if (deaf)
                {
                    EXPECT_EQ (button->getState(), before);
                }
                // A plain press cycles the menu items, so the state is put back and each kind of
                // press starts from the same one.
                button->setState (before, KilnTextButton::Animation::none);
            }
        }
    }
}

// The heads-up row with a definition of the test's own (a flip switch and a
// remembering master-pan switch, labels from a drawing of the test's own)
// and with the product's empty one: values routed to states, clicks to
// chosen values, the remembering switch restoring the value it replaced,
// tooltips from display names and state labels, labels per language without
// fallback, the row's painting; and a picture of the test's row at scale 2
// written into png/ here.

#include "support/JuceGuiEnvironment.h"

#include "gui/controls/hud/KilnHUDControl.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "processor/parameters/KilnUTF8.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>
#include <vector>

using nlohmann::json;

namespace
{
// These indexes follow the order in which testLayout adds its cells; they are item numbers, not
// parameter numbers.
constexpr unsigned flipItem = 0, panItem = 1;

// Takes a normalised position to the plain value and snaps it to the fine grid. The control's
// remembered values are compared with == against this result, so both sides must have gone through
// the same snapping.
float masterPanAt (float normalised)
{
    return snapPlainValue (KilnParam::MasterPan, KilnGranularity::fine, parameterFromNormalised (KilnParam::MasterPan, normalised));
}

/** Two items in a row at (100, 50): FlipLR as a plain two-state button and
    MasterPan as a switch between the centre and hard right that remembers
    the value it replaced. */
KilnHUDLayout testLayout()
{
    KilnHUDLayout layout;
    layout.bounds = { 100, 50, 80, 24 };
    // Each state pairs a plain parameter value with its label. The empty label of state 0 is what
    // makes the tooltip fall back to the bare name.
    layout.cells.push_back ({ false, KilnParam::FlipLR, { 102, 52, 36, 20 }, { { 0.0f, "" }, { 1.0f, "Flipped" } } });
    // The label ends in the single Latin-1 byte E9, which is not valid UTF-8 by itself, so it
    // shows whether the tooltip converts its labels.
    layout.cells.push_back ({ true, KilnParam::MasterPan, { 142, 52, 36, 20 }, { { masterPanAt (0.5f), "Centre" }, { masterPanAt (1.0f), "Hard R\xe9" } } });
    return layout;
}

/** A 10 x 10 square filled in the colour, as drawing keys. */
json hudSquare (uint32_t colour)
{
    // json::array keeps the single drawn element wrapped in a list, so each square counts as one
    // element in elementCount.
    return json::array ({ { { "sk_pts", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } } },
                            { "sk_verbs", { 0, 1, 1, 1, 5 } },
                            { "default", { { "fill", { "f", colour } } } } } });
}

/** A drawing whose "hud-controls" labels item 1's state 1 in English only,
    and item 0's state 0 in English and Korean. */
std::shared_ptr<ForgeDrawingJSON> testDrawing()
{
    json document;
    // The keys run item, state, language. Each entry has its own colour, black, blue or red, so a
    // test can tell from the fill which entry was loaded.
    document["hud-controls"]["0"]["0"]["en"] = hudSquare (0xff000000);
    document["hud-controls"]["0"]["0"]["ko"] = hudSquare (0xff0000ff);
    document["hud-controls"]["1"]["1"]["en"] = hudSquare (0xffff0000);
    return std::make_shared<ForgeDrawingJSON> (document, "");
}

// A row with a log of every value it chooses. The connected lambda holds this object's address, so
// a HudRow must stay where it was built and not be copied or moved.
struct HudRow
{
    HudRow() : hud (testLayout(), testDrawing())
    {
        hud.valueChosen.connect ([this] (unsigned index, float value) { chosen.push_back ({ index, value }); });
    }

    // Calls mouseDown directly, with no window and no mouse-up: the press alone makes the button
    // choose.
    void click (unsigned item)
    {
        auto& button = *hud.getButtons()[item];
        button.mouseDown (swivel_test::mouseEventOn (button, { 3, 3 }, juce::ModifierKeys::leftButtonModifier, 0, { 3, 3 }, 0));
    }

    KilnHUDControl hud;
    std::vector<std::pair<unsigned, float>> chosen;
};

juce::String displayName (unsigned index)
{
    return juceStringFromLatin1 (parameterInfoTable.at (index).name);
}

// Returns 99 when the label or its element list is missing, so that a result of 0 can only mean a
// label that exists and is empty.
size_t elementCount (const KilnTextButton& button, unsigned state)
{
    const auto& label = button.getStateLabel (state);
    return label != nullptr && label->elements != nullptr ? label->elements->elements.size() : size_t (99);
}
} // namespace

TEST (HUDControl, ButtonsFollowTheItemsRelativeToTheRow)
{
    HudRow row;
    const auto& buttons = row.hud.getButtons();
    ASSERT_EQ (buttons.size(), 2u);
    // The cells are given in the same coordinates as the row's own bounds, so the origin (100, 50)
    // comes off: 102 - 100 = 2 and 52 - 50 = 2, and the second button lands at 142 - 100 = 42.
    EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (2, 2, 36, 20));
    EXPECT_EQ (buttons[1]->getBounds(), juce::Rectangle<int> (42, 2, 36, 20));
    EXPECT_EQ (buttons[1]->getKindWord(), 1u);
    EXPECT_EQ (buttons[1]->getNumStates(), 2u);
    EXPECT_TRUE (buttons[1]->cyclesOnClick());
    EXPECT_EQ (buttons[1]->getParentComponent(), &row.hud);
    // Before any value arrives there is nothing to restore, so the remembered value starts at the
    // centre, and switching off would go there.
    EXPECT_EQ (row.hud.getRememberedValue (panItem), masterPanAt (0.5f)) << "the first state's value";
}

TEST (HUDControl, ValuesShowTheirStatesAndClicksChooseTheStatesValues)
{
    HudRow row;
    auto& flip = *row.hud.getButtons()[flipItem];
    // The row takes normalised values and matches them to the states' plain values.
    row.hud.parameterValueChanged (KilnParam::FlipLR, 1.0f);
    EXPECT_EQ (flip.getState(), 1u);
    EXPECT_EQ (flip.getStoredTooltip(), displayName (KilnParam::FlipLR) + juce::String::fromUTF8 (" \xe2\x80\x94 Flipped"));

    row.hud.parameterValueChanged (KilnParam::LeftTrim, 1.0f);
    EXPECT_EQ (flip.getState(), 1u) << "no item of that parameter: nothing";

    row.click (flipItem);
    EXPECT_EQ (flip.getState(), 0u);
    ASSERT_EQ (row.chosen.size(), 1u);
    // The signal carries the parameter's index, not the item's, and a normalised value, although
    // the layout stores plain ones.
    EXPECT_EQ (row.chosen[0], (std::pair<unsigned, float> { KilnParam::FlipLR, parameterToNormalised (KilnParam::FlipLR, 0.0f) }));
    EXPECT_EQ (flip.getStoredTooltip(), displayName (KilnParam::FlipLR)) << "an empty label: the name alone";
}

TEST (HUDControl, ARememberingSwitchTurnedOnAndOffRestoresTheValueItReplaced)
{
    HudRow row;
    auto& pan = *row.hud.getButtons()[panItem];
    const float before = masterPanAt (0.3f);
    // If the fine grid pulled 0.3 onto the centre, restoring the old value and going to the centre
    // would look the same and the test would prove nothing.
    ASSERT_NE (before, masterPanAt (0.5f));

    // 0.3 matches neither state. The switch then shows state 0, its off state, and keeps the
    // snapped value to return to.
    row.hud.parameterValueChanged (KilnParam::MasterPan, 0.3f);
    EXPECT_EQ (pan.getState(), 0u);
    EXPECT_EQ (row.hud.getRememberedValue (panItem), before);
    EXPECT_EQ (pan.getStoredTooltip(), displayName (KilnParam::MasterPan) + juce::String::fromUTF8 (" \xe2\x80\x94 Centre"));

    row.click (panItem); // on: hard right
    ASSERT_EQ (row.chosen.size(), 1u);
    EXPECT_EQ (row.chosen[0].second, parameterToNormalised (KilnParam::MasterPan, masterPanAt (1.0f)));
    EXPECT_EQ (pan.getStoredTooltip(), displayName (KilnParam::MasterPan) + juce::String::fromUTF8 (" \xe2\x80\x94 Hard R\xc3\xa9"))
        << "the Latin-1 label converted";
    // Feeds the chosen value back as a parameter change. After the trip through normalised form it
    // must still snap to hard right exactly, otherwise it would be remembered in place of 0.3.
    row.hud.parameterValueChanged (KilnParam::MasterPan, row.chosen[0].second);
    EXPECT_EQ (pan.getState(), 1u);
    EXPECT_EQ (row.hud.getRememberedValue (panItem), before) << "the special value is not remembered";

    row.click (panItem); // off again
    EXPECT_EQ (pan.getState(), 0u);
    ASSERT_EQ (row.chosen.size(), 2u);
    // The whole path is 0.3 remembered, hard right chosen, hard right reported and not remembered,
    // then the snapped 0.3 chosen again.
    EXPECT_EQ (row.chosen[1], (std::pair<unsigned, float> { KilnParam::MasterPan, parameterToNormalised (KilnParam::MasterPan, before) }))
        << "the value the parameter had before, not the centre";
}

TEST (HUDControl, LabelsComeFromTheDrawingPerLanguageWithoutFallback)
{
    HudRow row;
    const auto& buttons = row.hud.getButtons();
    // The argument is a language number: 0 loads the "en" entries and 1 the "ko" ones.
    row.hud.loadButtonDrawings (0);
    EXPECT_EQ (elementCount (*buttons[0], 0), 1u);
    EXPECT_EQ (elementCount (*buttons[0], 1), 0u) << "no entry: an empty label";
    EXPECT_EQ (elementCount (*buttons[1], 1), 1u);
    EXPECT_EQ (buttons[1]->getStateLabel (1)->elements->elements[0].fillColour, 0xffff0000u);

    row.hud.loadButtonDrawings (1); // Korean
    EXPECT_EQ (buttons[0]->getStateLabel (0)->elements->elements.at (0).fillColour, 0xff0000ffu);
    // This label held the red English square a moment ago, so loading a language also has to clear
    // labels it has no entry for.
    EXPECT_EQ (elementCount (*buttons[1], 1), 0u) << "no fallback to English";
    row.hud.loadButtonDrawings (99);
    EXPECT_EQ (elementCount (*buttons[0], 0), 0u) << "an unknown language: the empty code";
}

TEST (HUDControl, AnItemOfAParameterBeyondTheTableThrowsWhenItsTooltipIsBuiltAndPaintsSafely)
{
    KilnHUDLayout layout;
    layout.bounds = { 0, 0, 40, 24 };
    // The table ends at index 27, as the loop over 28 parameters in the next test shows, so 28 is
    // the first index beyond it.
    layout.cells.push_back ({ false, 28, { 2, 2, 36, 20 }, { { 0.0f, "" }, { 1.0f, "" } } });
    // Construction is outside the try block on purpose: it must succeed, because the tooltip is
    // not built until it is asked for.
    KilnHUDControl hud (layout, testDrawing());
    try
    {
        hud.updateButtonTooltip (0, 0);
        FAIL() << "no throw";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ (error.what(), "array::at");
    }

    hud.setBounds (0, 0, 40, 24);
    // The painter works from the scaffold's bounds, not the component's, so they are set by hand
    // here, where no renderer does it.
    hud.getScaffold()->bounds = { 0, 0, 40, 24 };
    swivel_test::RasterCanvas raster (40, 24);
    EXPECT_NO_THROW (hud.getScaffold()->painter.load()->paint (raster.canvas())) << "the render thread never builds it";
    EXPECT_NO_THROW (hud.needsRedraw (true));
}

TEST (HUDControl, TheProductsEmptyRowIgnoresEveryValueAndPaintsNothingVisible)
{
    KilnHUDControl hud (KilnPluginInfo::get().hudLayout);
    EXPECT_TRUE (hud.getButtons().empty());
    // Any value chosen during the loop below fails the test at once.
    hud.valueChosen.connect ([] (unsigned, float) { FAIL() << "nothing to choose"; });
    for (unsigned index = 0; index < 28; ++index)
        hud.parameterValueChanged (index, 0.75f);
    hud.loadButtonDrawings (0);
    EXPECT_FALSE (hud.needsRedraw (true)) << "the row itself never asks";

    hud.setBounds (0, 0, 0, 0);
    swivel_test::RasterCanvas raster (8, 8);
    hud.getScaffold()->painter.load()->paint (raster.canvas());
    // A right edge of -1 means that no pixel was inked.
    EXPECT_EQ (raster.inkBounds().right, -1);
}

TEST (HUDControl, TheRowIsDimmedClippedAndSoftlyOutlinedAndPicturedAtScaleTwo)
{
    HudRow row;
    row.hud.loadButtonDrawings (0);
    row.hud.setBounds (0, 0, 80, 24);
    row.hud.parameterValueChanged (KilnParam::MasterPan, 1.0f);
    row.hud.getButtons()[flipItem]->mouseEnter (swivel_test::pointerEntering (*row.hud.getButtons()[flipItem]));

    row.hud.getScaffold()->bounds = { 0, 0, 80, 24 };
    for (const auto& button : row.hud.getButtons())
    {
        button->getScaffold()->bounds = { 0, 0, button->getWidth(), button->getHeight() };
        // Repeats painting and the redraw query on a throwaway canvas, so that whatever a button
        // advances from frame to frame has moved on from the hover and the pan change before the
        // picture is taken.
        for (int frame = 0; frame < 20; ++frame)
        {
            swivel_test::RasterCanvas scratch (40, 24);
            button->getPainter().paint (scratch.canvas());
            button->needsRedraw (false);
        }
    }
    // Only the colour behind the row differs between the two pictures; the row itself is not told
    // about a scheme.
    for (const auto& [scheme, windowColour] : { std::pair { "light", 0xfff7f7f7u }, std::pair { "dark", 0xff1a1a1au } })
    {
        // The row is 80 x 24 with a margin of 10 on each side, which makes 100 x 44, doubled to
        // 200 x 88 pixels.
        swivel_test::RasterCanvas raster (2 * 100, 2 * 44);
        SkCanvas& canvas = *raster.canvas();
        canvas.clear (windowColour);
        canvas.scale (2, 2);
        // Applied after the scale, so the margin of 10 is in row units and covers 20 pixels.
        canvas.translate (10, 10);
        row.hud.getScaffold()->painter.load()->paint (&canvas);
        for (const auto& button : row.hud.getButtons())
        {
            // Each button's painter draws from its own origin. Without the save and restore, the
            // second button would be shifted by the first one's position as well.
            canvas.save();
            canvas.translate (float (button->getX()), float (button->getY()));
            button->getPainter().paint (&canvas);
            canvas.restore();
        }
        raster.writePng (std::string ("hud-row-") + scheme + "-x2");
    }

    // The row alone on a transparent canvas: the dim fill inside, the blurred
    // outline at the edge, nothing outside the rounded clip.
    swivel_test::RasterCanvas alone (80, 24);
    // A painter made by hand can draw the row without its buttons. It holds only a raw pointer to
    // the scaffold, so the row has to outlive it.
    KilnHUDControl::Painter painter;
    painter.scaffold = row.hud.getScaffold().get();
    painter.paint (alone.canvas());
    EXPECT_EQ (alone.alpha (40, 12), 0x0d);
    EXPECT_GT (alone.alpha (40, 0), 0x0d) << "the outline over the fill";
    // One layer over another gives at most the sum of their alphas, here 13 + 43 = 56.
    EXPECT_LE (alone.alpha (40, 0), 0x0d + 0x2b);
    EXPECT_LT (alone.alpha (0, 0), alone.alpha (1, 1)) << "the rounded corner clipped";
}

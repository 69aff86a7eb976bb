// The look of every toolbar item and task-strip button by its id, in the
// light and the dark scheme: label in each state, text style, shape, outline,
// palette colours and click rules; and a theme change that styles the
// existing buttons anew, keeping their states.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/toolbars/KilnBannerToolbar.h"
#include "gui/toolbars/KilnMainToolbar.h"
#include "gui/toolbars/KilnTaskButtons.h"
#include "gui/toolbars/KilnToolbarItemLook.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Id = ForgeTaskButtonId;
using Slot = KilnTextButton::ColourSlot;

/** A colour of the look table: the toolbar colour c as read, c at an alpha
    byte, or a fixed colour. */
struct LookColour
{
    // The kind decides how value is read: asRead ignores it, atAlpha takes it as an alpha byte,
    // and fixed takes it as a whole ARGB colour.
    enum Kind
    {
        asRead,
        atAlpha,
        fixed
    } kind;
    // Zero by default so that lookC can be built from its kind alone.
    uint32_t value = 0;

    // Rows keep their colours unresolved until the scheme's text colour c is at hand, so one table
    // serves both schemes. A fixed colour comes back unchanged whatever c is.
    uint32_t resolve (uint32_t c) const { return kind == asRead ? c : kind == atAlpha ? withAlphaByte (c, value)
                                                                                      : value; }
};

const LookColour lookC { LookColour::asRead };
LookColour lookCAt (uint32_t alpha) { return { LookColour::atAlpha, alpha }; }
LookColour lookFixed (uint32_t argb) { return { LookColour::fixed, argb }; }

struct ItemLookRow
{
    Id id;
    std::string label; ///< the same in both states
    int32_t fontId;
    float size;
    LookColour off, on; ///< the label's colour in state 0 and state 1
    int shape;
    // Left empty, expectItemLook does not look at the item's outline flag at all.
    std::optional<bool> outlined;
    bool cycles;
    bool ignoresStateZero;
    // Just the slots named here are compared. A slot left out may hold any colour without failing
    // the test.
    std::map<Slot, LookColour> palette;
};

// Alpha 0, so nothing shows, but the tests compare the whole number: a transparent black would not
// match.
const LookColour transparentWhiteLook = lookFixed (0x00FFFFFF);
const LookColour bannerWhite = lookFixed (0xF2FFFFFF);

// The copy button has no row, because its glyph and tooltip depend on the compare slot; the tests
// check it separately.
std::vector<ItemLookRow> toolbarLookTable()
{
    using S = KilnTextButton;
    // Banner items show one fixed white in both states, so neither the state nor the scheme
    // changes their label.
    const auto banner = [] (Id id, char32_t glyph, bool cycles) {
        return ItemLookRow { id, glyphText (glyph), 3, 14, bannerWhite, bannerWhite, S::roundedRectangle, std::nullopt, cycles, false, {} };
    };
    // In state 0 a zoom glyph drops from alpha 0xF2 to 0x3F, about a quarter, and the item stops
    // taking clicks.
    const auto zoom = [] (Id id, char32_t glyph) {
        return ItemLookRow { id, glyphText (glyph), 3, 14, lookFixed (0x3FFFFFFF), bannerWhite, S::roundedRectangle, std::nullopt, false, true, { { S::fillOff, transparentWhiteLook }, { S::fillOn, transparentWhiteLook } } };
    };
    // Both fills are transparent, so undo and redo tell their states apart by the glyph alone:
    // alpha 0x59 (89 of 255) in state 0 and 0xFF in state 1.
    const std::map<Slot, LookColour> undoPalette { { S::fillOff, transparentWhiteLook }, { S::fillOn, transparentWhiteLook } };
    // The outline in state 0 is c at alpha 0, not transparent white. Both are invisible, but this
    // one keeps the red, green and blue of c, so the expected number changes with the scheme.
    const std::map<Slot, LookColour> comparePalette { { S::fillOff, transparentWhiteLook },
                                                      { S::fillOn, transparentWhiteLook },
                                                      { S::outlineOff, lookCAt (0) },
                                                      { S::outlineOn, lookCAt (0x80) },
                                                      { S::hoverFill, lookCAt (0x26) } };
    // The empty Presets label holds just until a preset name is laid in. After that the label is a
    // paragraph and this row can no longer be checked against it.
    return {
        { Id::Undo, glyphText (0xE110), 3, 14, lookCAt (0x59), lookCAt (0xFF), S::rectangle, false, false, true, undoPalette },
        { Id::Redo, glyphText (0xE111), 3, 14, lookCAt (0x59), lookCAt (0xFF), S::rectangle, false, false, true, undoPalette },
        { Id::PrevPreset, glyphText (0xE80A), 3, 18, lookC, lookC, S::rectangle, std::nullopt, false, false, { { S::hoverFill, lookCAt (0x26) } } },
        { Id::NextPreset, glyphText (0xE80B), 3, 18, lookC, lookC, S::rectangle, std::nullopt, false, false, { { S::hoverFill, lookCAt (0x26) } } },
        { Id::Presets,
          "",
          0,
          14,
          lookC,
          lookC,
          S::rectangle,
          std::nullopt,
          true,
          false,
          { { S::fillOff, transparentWhiteLook },
            { S::outlineOff, transparentWhiteLook },
            { S::outlineOn, transparentWhiteLook },
            { S::hoverOutline, transparentWhiteLook },
            { S::fillOn, lookCAt (0x26) },
            { S::hoverFill, lookCAt (0x26) } } },
        { Id::ToggleA, "A", 3, 15, lookCAt (0x59), lookC, S::roundedRectangle, true, false, false, comparePalette },
        { Id::ToggleB, "B", 3, 15, lookCAt (0x59), lookC, S::roundedRectangle, true, false, false, comparePalette },
        banner (Id::Preferences, 0xE104, true),
        banner (Id::Diagnostics, 0xE11E, true),
        banner (Id::Manual, 0xE11B, false),
        banner (Id::Language, 0xE11C, true),
        banner (Id::SettingsURL, 0xE11D, false),
        zoom (Id::ZoomIn, 0xE23B),
        zoom (Id::ZoomOut, 0xE23A),
        banner (Id::MidiLearn, 0xE120, true),
    };
}

// Reads the first run of a label's text line. The state must have a label with a text line, which
// a preset name laid in as a paragraph does not offer; a line without runs makes at() throw
// std::out_of_range.
const KilnShapedText& shownLabel (const KilnTextButton& button, unsigned state)
{
    const auto& label = button.getStateLabel (state);
    return label->textLine->runs.at (0);
}

// Whether clicks are taken is a property of the state now set, so the button is switched to state
// 0, asked, and switched back. Undo in state 1, for instance, goes 1, 0, 1 and ends as it began.
bool ignoresClicksInStateZero (KilnTextButton& button)
{
    const unsigned kept = button.getState();
    button.setState (0, KilnTextButton::Animation::none);
    bool itself = false, children = false;
    button.getInterceptsMouseClicks (itself, children);
    // Without this the check would leave items in state 0 and disturb whatever the test reads
    // next.
    button.setState (kept, KilnTextButton::Animation::none);
    return ! itself;
}

// Compares one item with its row. The colour c must be the text colour of the scheme the item was
// last styled in, or the rows that depend on it fail. The item needs labels for states 0 and 1.
void expectItemLook (KilnTextButton& item, const ItemLookRow& row, uint32_t c)
{
    SCOPED_TRACE (testing::Message() << "item " << static_cast<int> (row.id));
    for (unsigned state = 0; state < 2; ++state)
    {
        const auto& label = shownLabel (item, state);
        EXPECT_EQ (label.text, row.label) << "state " << state;
        EXPECT_EQ (label.style.fontId, row.fontId);
        EXPECT_EQ (label.style.size, row.size);
        EXPECT_EQ (label.style.colour, (state == 0 ? row.off : row.on).resolve (c)) << "state " << state;
        EXPECT_EQ (label.style.justification, 1);
        EXPECT_EQ (label.style.outlineColour, 0xFF111111u);
        EXPECT_EQ (label.style.outlineWidth, 0);
    }
    // Shape and outline come from the painter's staged data, so nothing has to be painted first.
    const auto& painted = item.getPainter().data.staged();
    EXPECT_EQ (painted.shape, row.shape);
    if (row.outlined)
    {
        EXPECT_EQ (painted.outlined, *row.outlined);
    }
    for (const auto& [slot, colour] : row.palette)
        EXPECT_EQ (item.getScaffold()->findColour (slot), colour.resolve (c)) << "palette slot " << slot;
    EXPECT_EQ (item.cyclesOnClick(), row.cycles);
    EXPECT_EQ (ignoresClicksInStateZero (item), row.ignoresStateZero);
    EXPECT_FALSE (item.getWantsKeyboardFocus());
}

// The main toolbar is asked with hasItem first because its getItem throws std::out_of_range for an
// id it does not hold.
KilnTextButton& toolbarItemById (KilnMainToolbar& main, KilnBannerToolbar& banner, Id id)
{
    return main.hasItem (id) ? main.getItem (id) : banner.getItem (id);
}

// Sets the scheme on the look and feel that the toolbars share. Toolbars that already exist are
// restyled by sendLookAndFeelChange, which the caller sends.
void useColourScheme (int scheme)
{
    getSharedLookAndFeel()->getLookAndFeel().setColourScheme (scheme);
}
} // namespace

TEST (ToolbarLooks, EveryItemLooksAsItsIdSaysInBothSchemes)
{
    for (const auto scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        SCOPED_TRACE (scheme == KilnColourSchemes::dark ? "dark" : "light");
        // Chosen before the toolbars are built, so that they are styled in this scheme from the
        // start.
        useColourScheme (scheme);
        KilnMainToolbar main (0);
        KilnBannerToolbar banner;
        // The main toolbar's text colour is enough for both toolbars, since the banner's rows hold
        // fixed colours only.
        const uint32_t c = main.getScaffold()->findColour (KilnColourIds::text);
        for (const auto& row : toolbarLookTable())
            expectItemLook (toolbarItemById (main, banner, row.id), row, c);

        // The copy button: the glyph of the copy's direction in c at size 17.
        for (const auto& [slot, glyph, tooltip] : { std::tuple { 0, 0xE207, "Copy A to B" }, std::tuple { 1, 0xE208, "Copy B to A" } })
        {
            // The slot is the side copied from: slot 0 gives "Copy A to B" and slot 1 "Copy B to
            // A". Both states of the button must carry the new glyph.
            main.setABSlot (slot);
            auto& copy = main.getItem (Id::CopyAB);
            for (unsigned state = 0; state < 2; ++state)
            {
                EXPECT_EQ (shownLabel (copy, state).text, glyphText (char32_t (glyph)));
                EXPECT_EQ (shownLabel (copy, state).style.colour, c);
                EXPECT_EQ (shownLabel (copy, state).style.size, 17.0f);
                EXPECT_EQ (shownLabel (copy, state).style.fontId, 3);
            }
            EXPECT_EQ (copy.getStoredTooltip(), tooltip);
            EXPECT_EQ (copy.getPainter().data.staged().shape, KilnTextButton::roundedRectangle);
            EXPECT_FALSE (copy.cyclesOnClick());
        }
        EXPECT_EQ (banner.getItem (Id::MidiLearn).getPainter().animations[KilnTextButton::Painter::flashAnimation].getDuration(), 1000.0f);
    }
    // The scheme outlives this test, so it goes back to light for the tests that run after it.
    useColourScheme (KilnColourSchemes::light);
}

TEST (ToolbarLooks, TaskStripButtonsAreWhiteGlyphsOfTheirRowsTextSize)
{
    struct StripRow
    {
        Id id;
        std::string label;
        int32_t fontId;
        float size;
        unsigned states;
        int shape;
        bool cycles, handCursor;
    };
    const StripRow rows[] = {
        { Id::AdvancedControls, glyphText (0xE118), 3, 26, 2, KilnTextButton::circle, true, false },
        { Id::ShowPluginOptions, "D", 6, 46, 1, KilnTextButton::roundedRectangle, false, true },
        { Id::GetCurrentSettings, "A", 6, 62, 1, KilnTextButton::roundedRectangle, false, true },
    };
    for (const auto scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        useColourScheme (scheme);
        KilnTaskButtons strip;
        // Sends a theme change on top of the construction, so the white glyphs are checked after a
        // restyle too.
        strip.sendLookAndFeelChange();
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << "button " << static_cast<int> (row.id) << (scheme == KilnColourSchemes::dark ? " dark" : " light"));
            auto& button = strip.getButton (row.id);
            // The loop below asks for a label in each expected state, so a wrong count has to end
            // the test here.
            ASSERT_EQ (button.getNumStates(), row.states);
            for (unsigned state = 0; state < row.states; ++state)
            {
                EXPECT_EQ (shownLabel (button, state).text, row.label);
                EXPECT_EQ (shownLabel (button, state).style.fontId, row.fontId);
                EXPECT_EQ (shownLabel (button, state).style.size, row.size);
                EXPECT_EQ (shownLabel (button, state).style.colour, 0xFFFFFFFFu) << "white whatever the scheme";
            }
            EXPECT_EQ (button.getPainter().data.staged().shape, row.shape);
            EXPECT_FALSE (button.getPainter().data.staged().shadowed);
            EXPECT_EQ (button.cyclesOnClick(), row.cycles);
            EXPECT_FALSE (button.getWantsKeyboardFocus());
        }
    }
    useColourScheme (KilnColourSchemes::light);
}

TEST (ToolbarLooks, AThemeChangeRestylesTheSameButtonsAndKeepsTheirStates)
{
    useColourScheme (KilnColourSchemes::light);
    KilnMainToolbar main (1);
    KilnBannerToolbar banner;
    main.setPresetModified (false);
    main.setPresetName ("Wide Drums", KilnTextButton::Animation::none);
    main.setUndoRedoEnabled (true, false);
    // Several items are put in state 1, so a restyle that fell back to state 0 would show up in
    // the comparison below.
    main.getItem (Id::Presets).setState (1, KilnTextButton::Animation::none);
    banner.updateZoomButtons (200, 100, 2000, 453);
    banner.getItem (Id::Language).setState (1, KilnTextButton::Animation::none);
    const uint32_t light = main.getScaffold()->findColour (KilnColourIds::text);

    // The address and state of each button before the change; the address proves afterwards that
    // it is the same object and not a lookalike.
    std::map<Id, std::pair<const KilnTextButton*, unsigned>> before;
    for (const KilnToolbar* toolbar : { static_cast<KilnToolbar*> (&main), static_cast<KilnToolbar*> (&banner) })
        for (const auto& [id, item] : toolbar->getItems())
            before[id] = { item.get(), item->getState() };
    // A copy of the shared pointer, which keeps the old label alive. Its address therefore cannot
    // be reused by the new label, and the comparison of the two further down means something.
    const auto nameBefore = main.getItem (Id::Presets).getStateLabel (0);

    useColourScheme (KilnColourSchemes::dark);
    main.sendLookAndFeelChange();
    banner.sendLookAndFeelChange();
    const uint32_t dark = main.getScaffold()->findColour (KilnColourIds::text);
    // Were both schemes to give the same text colour, the colour checks below could not tell a
    // restyled button from an untouched one.
    ASSERT_NE (dark, light);

    for (const KilnToolbar* toolbar : { static_cast<KilnToolbar*> (&main), static_cast<KilnToolbar*> (&banner) })
    {
        // Catches a restyle that adds new buttons and leaves the old ones behind as children.
        EXPECT_EQ (toolbar->getNumChildComponents(), static_cast<int> (toolbar->getItems().size())) << "no button added";
        for (const auto& [id, item] : toolbar->getItems())
        {
            EXPECT_EQ (item.get(), before.at (id).first) << static_cast<int> (id);
            EXPECT_EQ (item->getState(), before.at (id).second) << static_cast<int> (id);
        }
    }
    // Runs after the states were compared, because expectItemLook switches them for a moment.
    // Presets is left out: its label is now a paragraph, which shownLabel cannot read.
    for (const auto& row : toolbarLookTable())
        if (row.id != Id::Presets)
            expectItemLook (toolbarItemById (main, banner, row.id), row, dark);
    EXPECT_EQ (shownLabel (main.getItem (Id::CopyAB), 0).text, glyphText (0xE208)) << "slot B kept";
    EXPECT_EQ (shownLabel (main.getItem (Id::CopyAB), 0).style.colour, dark);
    EXPECT_EQ (main.getItem (Id::CopyAB).getStoredTooltip(), "Copy B to A");

    const auto nameAfter = main.getItem (Id::Presets).getStateLabel (0);
    ASSERT_NE (nameAfter, nameBefore) << "the unchanged name laid in again";
    ASSERT_NE (nameAfter->paragraph, nullptr);
    // Both states share one label object, so the name looks the same whether or not the item is
    // open.
    EXPECT_EQ (main.getItem (Id::Presets).getStateLabel (1), nameAfter);
    useColourScheme (KilnColourSchemes::light);
}

TEST (ToolbarLooks, BeforeTheMainToolbarFillsThemTheCopyButtonHasNoTooltipAndPresetsNoText)
{
    // Built from the base class with the main toolbar's number. The buttons exist, but the copy
    // tooltip and the preset name are filled in by KilnMainToolbar.
    const KilnToolbar column (1);
    EXPECT_EQ (column.getItem (Id::CopyAB).getStoredTooltip(), "");
    EXPECT_EQ (shownLabel (column.getItem (Id::Presets), 0).text, "");
    EXPECT_EQ (column.getItem (Id::Presets).getStateLabel (0)->paragraph, nullptr);
    EXPECT_EQ (column.itemName (Id::CopyAB), "");
}

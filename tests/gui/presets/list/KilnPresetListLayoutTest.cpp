// The list's section heights and stacking over a real controller, the rows'
// text layout and its cache, names and notes of every kind from the shared
// file, header opening and closing, and the arrow keys.

#include "support/JuceGuiEnvironment.h"

#include "PresetListFixture.h"

#include <numeric>

using namespace swivel_test;

namespace
{
int rowHeightsOf (KilnHeaderElement& header)
{
    // Adds up hidden rows too, so the sum does not depend on whether the section is open. The rows
    // need a layout first, because their heights come from it.
    return std::accumulate (header.getRows().begin(), header.getRows().end(), 0,
                            [] (int sum, const auto& row) { return sum + row->getHeight(); });
}

json sectionsOfSizes (const std::vector<int>& sizes)
{
    std::vector<json> sections;
    // Runs on across the sections, so that no name or uuid occurs twice: sizes { 2, 3, 1 } give
    // u-0 and u-1, then u-2 to u-4, then u-5. An empty list of sizes gives a document without
    // sections.
    int n = 0;
    for (int size : sizes)
    {
        std::vector<json> presets;
        for (int p = 0; p < size; ++p, ++n)
            presets.push_back (presetObject ("Preset " + std::to_string (n), "u-" + std::to_string (n)));
        sections.push_back (sectionObject ("Section " + std::to_string (sections.size()), presets));
    }
    return presetDocument (sections);
}
} // namespace

TEST (PresetList, SectionHeightsFollowTheOpenFlagsAndStackWithoutGaps)
{
    struct Shape
    {
        std::vector<int> sizes;
        std::vector<bool> open;
    };
    // `sizes` and `open` need the same length, because the checks read both with one index. The
    // first shape covers a list without any section, whose height must come out as 0.
    const Shape shapes[] = {
        { {}, {} },
        { { 5 }, { false } },
        { { 1 }, { true } },
        { { 2, 3, 1 }, { true, false, true } },
        { { 3, 1, 4 }, { false, false, true } },
    };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (testing::Message() << shape.sizes.size() << " sections");
        WiredPresetInstance instance (sectionsOfSizes (shape.sizes));
        // The flags live in the controller and are set before the list is built, so the first
        // layout already has to follow them.
        for (std::size_t s = 0; s < shape.open.size(); ++s)
            instance.controller->setSectionExpanded (s, shape.open[s]);
        KilnPresetComponent list (instance.controller);
        // The height of 0 is only a start: layoutSections() sets it to the sum of the section
        // heights, while the width of 280 is passed on to the headers.
        list.setBounds (0, 0, 280, 0);
        list.layoutSections();

        ASSERT_EQ (list.getHeaders().size(), shape.sizes.size());
        EXPECT_EQ (list.getNumChildComponents(), int (shape.sizes.size()));
        int y = 0;
        for (std::size_t s = 0; s < shape.sizes.size(); ++s)
        {
            auto& header = *list.getHeaders()[s];
            EXPECT_EQ (header.getY(), y) << "section " << s;
            EXPECT_EQ (header.getWidth(), 280);
            // A closed section takes 21 px whatever it holds, an open one 22 px plus its rows.
            // With sizes { 2, 3, 1 } and the middle one closed, the third header therefore starts
            // at 22 + the first section's rows + 21.
            const int expected = shape.open[s] ? 22 + rowHeightsOf (header) : 21;
            EXPECT_EQ (header.getHeight(), expected) << "section " << s;
            if (shape.open[s])
            {
                // A row is 3 px taller than its text at least, so a sum of only 3 px per row would
                // mean that no text had been laid out.
                EXPECT_GT (rowHeightsOf (header), 3 * shape.sizes[s]);
            }
            for (auto& row : header.getRows())
            {
                EXPECT_EQ (row->isVisible(), shape.open[s]);
            }
            y += header.getHeight();
        }
        EXPECT_EQ (list.getHeight(), y);
    }
}

TEST (PresetList, ASectionTheControllerNoLongerHasCountsAsClosed)
{
    PresetListFixture fixture;
    ASSERT_EQ (fixture.list->getHeaders().size(), 3u);
    // The file now holds one user section, so after loading the controller has two sections while
    // the list, which is not rebuilt, still has three headers. Laying out must cope with a header
    // whose index lies past the end of the controller's sections.
    fixture.instance.files.writeUserDocument (presetDocument ({ sectionObject ("Mine", { presetObject ("A", "u-a") }) }));
    fixture.controller().loadPresets();
    ASSERT_EQ (fixture.controller().getSections().size(), 2u);
    fixture.list->layoutSections();
    EXPECT_EQ (fixture.header (2).getHeight(), 21) << "section 2 is gone";
    EXPECT_EQ (fixture.list->getHeight(), fixture.header (0).getHeight() + fixture.header (1).getHeight() + 21);
}

TEST (PresetList, RowTextWrapsInsideTheRowAndIsLaidOutOncePerWidth)
{
    const std::string longNote = "a note long enough to need more than one line in a narrow row of the list";
    json note = presetObject ("Named", "u-n");
    note["note"] = longNote;
    WiredPresetInstance instance (presetDocument ({ sectionObject ("Mine", { presetObject ("Named", "u-a"), note }) }));
    const auto& entries = instance.controller->getEntries();
    // The rows are made directly, without a list around them, so that layoutForWidth() is the only
    // thing that sizes them.
    KilnPresetElement plain (instance.controller, entries[0], 0);
    KilnPresetElement noted (instance.controller, entries[1], 1);

    const int plainHeight = plain.layoutForWidth (300);
    // 600 px hold the name and the note side by side, which makes the row as tall as one with a
    // name alone. This is the height the narrow layout is compared with.
    const int notedWide = noted.layoutForWidth (600);
    EXPECT_EQ (plain.getHeight(), plainHeight);
    EXPECT_EQ (plain.getWidth(), 300);
    EXPECT_GT (plainHeight, 3);
    EXPECT_EQ (notedWide, plainHeight) << "name and note on one line";

    // Kept to compare identity, not content: a second layout at the same width must leave this
    // very object in the painter.
    const auto first = noted.getPainter().text.load();
    EXPECT_EQ (noted.layoutForWidth (600), notedWide);
    EXPECT_EQ (noted.getPainter().text.load(), first) << "the same width reuses the paragraph";

    const int notedNarrow = noted.layoutForWidth (160);
    EXPECT_GT (notedNarrow, notedWide) << "the note wraps";
    const auto* paragraph = noted.getPainter().text.load()->getParagraph();
    ASSERT_NE (paragraph, nullptr);
    // The text gets the row's width less 8 and 28 px, here 160 - 36 = 124. The half pixel allows
    // for fractional line widths.
    EXPECT_LE (paragraph->getLongestLine(), 160 - 8 - 28 + 0.5f);
    EXPECT_LE (int (paragraph->getHeight()) + 3, notedNarrow);

    // layoutForWidth() also sizes the row, yet keeps its layout for the next call with that width.
    // A size set from outside resets the remembered width to 0 instead, so the next call has to
    // lay the text out again.
    noted.setSize (200, 10);
    EXPECT_EQ (noted.getLayoutWidth(), 0) << "a new size drops the layout";
    noted.layoutForWidth (160);
    EXPECT_NE (noted.getPainter().text.load(), first);
}

TEST (PresetList, NamesAndNotesOfEveryKindStayInsideTheirRows)
{
    // Control characters, line breaks, right-to-left and mixed scripts, long runs without a space
    // to wrap at, and missing texts. Each hex escape must be followed by something other than a
    // hex digit, or the compiler would read that digit as part of it.
    const std::vector<std::pair<std::string, std::string>> texts = {
        { "Tab\tBell\x07 and escape\x1b", "" },
        { "First line\nsecond line\r\nthird", "note\nwith a break" },
        { "\xD8\xB5\xD9\x88\xD8\xAA \xD9\x88\xD8\xA7\xD8\xB3\xD8\xB9", "" },                              // Arabic
        { "Mixed \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA and 123", "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A" }, // Hebrew in Latin, Arabic note
        { std::string (200, 'W'), std::string (150, 'n') },
        { "", "" },
        { "", "a note without a name" },
    };
    std::vector<json> presets;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        // The uuid comes from the index, so the two presets with an empty name still differ.
        auto preset = presetObject (texts[i].first, "u-" + std::to_string (i));
        // An empty note is left out of the document altogether, so these presets have no "note"
        // key set here.
        if (! texts[i].second.empty())
            preset["note"] = texts[i].second;
        presets.push_back (preset);
    }
    WiredPresetInstance instance (presetDocument ({ sectionObject ("Odd", presets) }));
    // No preset may be dropped for its odd or empty name, otherwise the row numbers below would no
    // longer match `texts`.
    ASSERT_EQ (instance.controller->getEntries().size(), texts.size());
    instance.controller->setSectionExpanded (0, true);
    KilnPresetComponent list (instance.controller);
    list.setBounds (0, 0, 240, 0);
    ASSERT_NO_THROW (list.layoutSections());

    const auto& rows = list.getHeaders().at (0)->getRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        SCOPED_TRACE (testing::Message() << "row " << r);
        auto& row = *rows[r];
        EXPECT_GE (row.getHeight(), 3);
        if (r > 0)
        {
            EXPECT_EQ (row.getY(), rows[r - 1]->getBottom()) << "no overlap";
        }
        const auto text = row.getPainter().text.load();
        ASSERT_NE (text, nullptr);
        // The text object has to exist for every row, but it may hold no paragraph; then there is
        // nothing to measure and only the painting is checked.
        if (const auto* paragraph = text->getParagraph())
        {
            // Row heights are whole pixels and paragraph heights are not, hence the spare pixel:
            // in a row of 20 px the paragraph may be up to 18 px high.
            EXPECT_LE (paragraph->getHeight(), float (row.getHeight() - 3) + 1.0f);
            EXPECT_LE (paragraph->getLongestLine(), 240 - 36 + 0.5f);
        }
        // The canvas has a fixed height and a taller row simply runs off it. Only that painting
        // does not throw matters here, not what it draws.
        RasterCanvas raster (240, 200);
        ASSERT_NO_THROW (rows[r]->getPainter().paint (raster.canvas()));
    }
}

TEST (PresetList, HeadersOpenAndCloseOnClicksAndKeepTheFlagAcrossRebuilds)
{
    PresetListFixture fixture;
    auto& other = fixture.header (1);
    const int openHeight = other.getHeight();
    EXPECT_EQ (other.getOpenButton().getState(), 1u);
    EXPECT_TRUE (other.getPainter().open.load());

    // y = 8 lies in the header's own 21 px, above the rows. The one click has to reach the
    // controller's flag, the button, the painter, the rows and the position of the section below,
    // each checked in turn.
    other.mouseDown (mouseEventOn (other, { 150, 8 }, juce::ModifierKeys::leftButtonModifier, 0, { 150, 8 }, 0));
    EXPECT_FALSE (fixture.controller().getSections()[1].expanded);
    EXPECT_EQ (other.getHeight(), 21);
    EXPECT_EQ (other.getOpenButton().getState(), 0u);
    EXPECT_FALSE (other.getPainter().open.load());
    EXPECT_FALSE (other.getRows()[0]->isVisible());
    EXPECT_EQ (fixture.header (2).getY(), fixture.header (0).getHeight() + 21);

    // `other` refers to a header from before the rebuild, so from here on the header is fetched
    // again by its index.
    fixture.rebuild();
    EXPECT_FALSE (fixture.header (1).getPainter().open.load()) << "the flag lives in the controller";
    EXPECT_EQ (fixture.header (1).getHeight(), 21);

    // Goes through the open button this time instead of the header's surface; both ways must flip
    // the same flag and restore the height from before.
    fixture.header (1).getOpenButton().clicked (0, 0);
    EXPECT_TRUE (fixture.controller().getSections()[1].expanded);
    EXPECT_EQ (fixture.header (1).getHeight(), openHeight);

    EXPECT_FALSE (fixture.header (0).getPainter().lastSection.load());
    EXPECT_TRUE (fixture.header (2).getPainter().lastSection.load());
    EXPECT_TRUE (fixture.header (0).isUserSection());
    EXPECT_FALSE (fixture.header (2).isUserSection());
}

TEST (PresetList, ArrowKeysStepThroughTheWholeListAndOpenTheSectionTheyEnter)
{
    PresetListFixture fixture;
    fixture.controller().setSectionExpanded (1, false);
    fixture.list->layoutSections();
    const int closedHeight = fixture.list->getHeight();

    struct Case
    {
        unsigned from;
        juce::KeyPress key;
        bool handled;
        unsigned to;
    };
    const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
    // The entries count through all sections: 0 to 2 in the first, 3 and 4 in "Other", 5 and 6 in
    // the last. Up and left step back, down and right step forward, with or without shift. At
    // either end the key is left unhandled and the selection stays, without wrapping round. The
    // step into "Other" comes first, while that section is still closed.
    const Case cases[] = {
        { 2, juce::KeyPress (juce::KeyPress::downKey), true, 3 }, // into the closed section "Other"
        { 3, juce::KeyPress (juce::KeyPress::upKey), true, 2 },
        { 1, juce::KeyPress (juce::KeyPress::leftKey), true, 0 },
        { 0, juce::KeyPress (juce::KeyPress::upKey), false, 0 },    // the first preset
        { 6, juce::KeyPress (juce::KeyPress::rightKey), false, 6 }, // the last preset
        { 5, juce::KeyPress (juce::KeyPress::downKey, shift, 0), true, 6 },
        { 4, juce::KeyPress (juce::KeyPress::rightKey), true, 5 },
        { 4, juce::KeyPress ('x', {}, 'x'), false, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "from " << c.from << " key " << c.key.getTextDescription());
        // Each case sets its own starting preset, so the cases do not depend on where the one
        // before ended.
        fixture.controller().selectPreset (c.from, 1, true);
        EXPECT_EQ (fixture.list->keyPressed (c.key), c.handled);
        EXPECT_EQ (fixture.current(), c.to);
    }
    EXPECT_TRUE (fixture.controller().getSections()[1].expanded);
    EXPECT_GT (fixture.list->getHeight(), closedHeight) << "the list grew with the opened section";
}

TEST (PresetList, AnySelectionRelaysTheListOut)
{
    PresetListFixture fixture;
    fixture.controller().setSectionExpanded (2, false);
    fixture.list->layoutSections();
    const int before = fixture.list->getHeight();
    // Entry 5 is the first of the closed section 2. The selection is made on the controller and
    // layoutSections() is not called afterwards, so the list has to hear of the change and open
    // the section by itself.
    fixture.controller().selectPreset (5, 1, true); // as the toolbar's next-preset button does
    EXPECT_TRUE (fixture.header (2).getRows()[0]->isVisible());
    EXPECT_GT (fixture.list->getHeight(), before);
    EXPECT_EQ (fixture.header (2).getHeight(), 22 + rowHeightsOf (fixture.header (2)));
}

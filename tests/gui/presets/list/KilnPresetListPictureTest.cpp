// The drawing of the list in both colour schemes: rows with the highlight,
// the default glyph and text of every kind, the headers' bars and lines,
// the drop line during a drag and the title band; pictures in png/.

#include "support/JuceGuiEnvironment.h"

#include "PresetListFixture.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/presets/list/KilnPresetToolbar.h"
#include "platform/skia/canvas/SkPaint.h"

using namespace swivel_test;

namespace
{
// The last argument makes "u-arabic" the default. It is the fourth preset of the first section, so
// its row has index 3, and the glyph test relies on that position.
json pictureUserDocument()
{
    json noted = presetObject ("Warm Room", "u-warm");
    noted["note"] = "a small room with soft walls and a wide, slow tail";
    return presetDocument ({ sectionObject ("My Presets", { noted,
                                                            presetObject ("A preset whose name is far too long to fit on one line of the list", "u-long"),
                                                            presetObject ("First line\nsecond line", "u-break"),
                                                            presetObject ("\xD8\xBA\xD8\xB1\xD9\x81\xD8\xA9 \xD8\xAF\xD8\xA7\xD9\x81\xD8\xA6\xD8\xA9", "u-arabic") }),
                             sectionObject ("Closed Section", { presetObject ("Hidden one", "u-h1"), presetObject ("Hidden two", "u-h2") }) },
                           "u-arabic");
}

/** The shared look and feel in a scheme while it lives. */
struct SchemeScope
{
    // The member lookAndFeel is initialised before this body runs, although it is declared below
    // it.
    explicit SchemeScope (int scheme) { lookAndFeel->getLookAndFeel().setColourScheme (scheme); }
    // Returns to light whatever scheme was set before, so a test that runs later starts from the
    // light colours.
    ~SchemeScope() { lookAndFeel->getLookAndFeel().setColourScheme (KilnColourSchemes::light); }
    std::shared_ptr<KilnLookAndFeelWrapper> lookAndFeel = getSharedLookAndFeel();
};

/** The picture fixture: "My Presets" open with "Warm Room" current, the
    closed section, the factory section open. */
struct PictureList
{
    PictureList() : fixture (pictureUserDocument(), presetListFactoryDocument())
    {
        // The fixture's constructor has already opened every section and built a list. These two
        // calls change the controller, and the rebuild then makes a new list from that state.
        fixture.controller().setSectionExpanded (1, false);
        fixture.controller().selectPreset (0, 1, true);
        fixture.rebuild();
    }

    /** The list on the raised surface, and with the title band over it. */
    void paint (RasterCanvas& raster, bool withTitleBand)
    {
        SkPaint background;
        // The OR sets alpha to 255, so translucent colours painted later blend over an opaque
        // ground.
        background.setColor (fixture.list->getScaffold()->findColour (KilnColourIds::surfaceRaised) | 0xFF000000u);
        raster.canvas()->drawRect (SkRect::MakeWH (float (raster.width()), float (raster.height())), background);
        raster.canvas()->save();
        // The list moves down by titleOffset inside save and restore. The toolbar is painted after
        // the restore, so it starts at the raster's top edge and lies over the list.
        raster.canvas()->translate (0, float (titleOffset));
        paintComponentTree (raster.canvas(), *fixture.list);
        raster.canvas()->restore();
        if (withTitleBand)
            paintComponentTree (raster.canvas(), toolbar);
    }

    // Must stay above toolbar: members are initialised in the order of declaration, and the
    // toolbar takes its controller from this fixture. Destruction runs the other way round.
    PresetListFixture fixture;
    KilnPresetToolbar toolbar { fixture.instance.controller };
    int titleOffset = 12;
};

// An unweighted sum of red, green and blue from 0 to 765, with alpha ignored: 0xFF102030 gives 16
// + 32 + 48 = 96. It serves to compare lighter with darker, not to measure perceived brightness.
int luminance (uint32_t argb)
{
    return int ((argb >> 16) & 0xFF) + int ((argb >> 8) & 0xFF) + int (argb & 0xFF);
}
} // namespace

TEST (PresetListPicture, RowsHeadersAndTheTitleBandInBothSchemes)
{
    for (int scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        SCOPED_TRACE (scheme == KilnColourSchemes::dark ? "dark" : "light");
        // Declared before the picture, so the scheme is set when the list and toolbar are built
        // and is reset after they are gone.
        SchemeScope scope (scheme);
        PictureList picture;
        picture.toolbar.setBounds (0, 0, 300, 40);
        picture.toolbar.setVisible (true);
        auto& list = *picture.fixture.list;
        RasterCanvas raster (300, list.getHeight() + picture.titleOffset + 4);
        picture.paint (raster, true);
        raster.writePng (std::string ("preset-list-") + (scheme == KilnColourSchemes::dark ? "dark" : "light"));

        const int top = picture.titleOffset;
        const uint32_t base = list.getScaffold()->findColour (KilnColourIds::surfaceRaised);
        const auto& closed = picture.fixture.header (1);
        const int barTop = top + closed.getY();
        // Column 299 is the last of 300, away from the header's text. Rows 1 and 18 sample the bar
        // near both ends while staying clear of the line in its last row, 20.
        const int upper = luminance (raster.pixel (299, barTop + 1)), lower = luminance (raster.pixel (299, barTop + 18));
        if (scheme == KilnColourSchemes::dark)
        {
            EXPECT_GT (upper, luminance (base));
            EXPECT_GT (lower, upper) << "from slightly lighter to lighter";
        }
        else
        {
            EXPECT_LT (upper, luminance (base));
            EXPECT_LT (lower, upper) << "from slightly darker to darker";
        }
        EXPECT_EQ (closed.getHeight(), 21);

        const auto& current = picture.fixture.row (0, 0);
        // A row's y counts from its header and a header's from the list, so both are added to the
        // list's offset in the raster.
        const int rowMiddle = top + picture.fixture.header (0).getY() + current.getY() + current.getHeight() / 2;
        const uint32_t accent = list.getScaffold()->findColour (KilnColourIds::accentTranslucent);
        // The expected bar has the accent's channels scaled by five sixths and cut to whole
        // numbers, so 200 becomes 166. The accent's own alpha plays no part, and the mask drops
        // the pixel's alpha too.
        EXPECT_EQ (raster.pixel (1, rowMiddle) & 0xFFFFFF, uint32_t (int (((accent >> 16) & 0xFF) * 0.8333333f)) << 16
                                                               | uint32_t (int (((accent >> 8) & 0xFF) * 0.8333333f)) << 8
                                                               | uint32_t (int ((accent & 0xFF) * 0.8333333f)))
            << "the darker bar";
        // This row is not current, so its left edge, where the bar would be, must equal its right
        // edge.
        const auto& other = picture.fixture.row (0, 1);
        const int otherMiddle = top + picture.fixture.header (0).getY() + other.getY() + other.getHeight() / 2;
        EXPECT_EQ (raster.pixel (1, otherMiddle), raster.pixel (299, otherMiddle)) << "no highlight";

        const uint32_t band = list.getScaffold()->findColour (KilnColourIds::advancedPane) | 0xFF000000u;
        // Two points near opposite corners show that the band spans the width and still has its
        // plain colour at row 22.
        EXPECT_EQ (raster.pixel (2, 2), band);
        EXPECT_EQ (raster.pixel (297, 22), band);
    }
}

TEST (PresetListPicture, OnlyTheDefaultRowShowsTheGlyph)
{
    PictureList picture;
    auto& header = picture.fixture.header (0);
    for (std::size_t r = 0; r < header.getRows().size(); ++r)
    {
        auto& row = *header.getRows()[r];
        // The painter is called directly here, so the bounds that paintComponentTree would fill in
        // have to be set by hand, with the row at the origin.
        row.getScaffold()->bounds = { 0, 0, row.getWidth(), row.getHeight() };
        RasterCanvas raster (row.getWidth(), row.getHeight());
        auto painter = row.getScaffold()->painter.load();
        row.getPainter().text.store (nullptr); // the glyph alone, without the highlight
        // An index of -1 takes the current mark off the row. A highlight would otherwise put ink
        // in the columns counted below.
        row.getPainter().selectedIndex.store (-1);
        painter->paint (raster.canvas());
        int inked = 0;
        // Counts pixels with any coverage in columns 6 to 26, over the whole height of the row.
        for (int y = 0; y < row.getHeight(); ++y)
            for (int x = 6; x < 27; ++x)
                inked += raster.alpha (x, y) > 0 ? 1 : 0;
        EXPECT_EQ (inked > 0, r == 3) << "row " << r;
    }
}

TEST (PresetListPicture, TheDropLineInTheMiddleOfADrag)
{
    PictureList picture;
    auto& header = picture.fixture.header (0);
    auto& dragged = picture.fixture.row (0, 0);
    const auto& target = picture.fixture.row (0, 2);
    // The press is at y 5 in the dragged row, so this drag ends at y 7 in row 2. The marker is
    // then expected at the top of row 3.
    const float offset = float (target.getY() - dragged.getY() + 2);
    picture.fixture.press (dragged);
    picture.fixture.drag (dragged, offset);
    auto& overlay = header.getDragOverlay();
    ASSERT_TRUE (overlay.getPainter().markerShown.load());
    // The marker's position counts from the overlay, while a row's counts from the header, hence
    // the subtraction.
    EXPECT_EQ (overlay.getPainter().markerY.load(), picture.fixture.row (0, 3).getY() - overlay.getY());

    RasterCanvas raster (300, picture.fixture.list->getHeight() + picture.titleOffset);
    // Painted between drag and release, because the line belongs to a drag in progress. The title
    // band is left out.
    picture.paint (raster, false);
    raster.writePng ("preset-list-drop-line");
    const int lineY = picture.titleOffset + header.getY() + picture.fixture.row (0, 3).getY();
    const uint32_t brand = overlay.getScaffold()->findColour (KilnColourIds::brand) | 0xFF000000u;
    EXPECT_EQ (raster.pixel (150, lineY), brand);
    picture.fixture.release (dragged, offset);
}

TEST (PresetListPicture, TheTitleBandKeepsItsHeightInATallerComponent)
{
    PresetListFixture fixture;
    KilnPresetToolbar toolbar (fixture.instance.controller);
    toolbar.setBounds (0, 0, 200, 80);
    toolbar.setVisible (true);
    // Both start as true, so a false result can only come from the call.
    bool itself = true, children = true;
    toolbar.getInterceptsMouseClicks (itself, children);
    EXPECT_FALSE (itself || children);
    RasterCanvas raster (200, 80);
    paintComponentTree (raster.canvas(), toolbar);
    raster.writePng ("preset-title-band");
    const uint32_t band = toolbar.getScaffold()->findColour (KilnColourIds::advancedPane) | 0xFF000000u;
    EXPECT_EQ (raster.pixel (1, 1), band);
    EXPECT_EQ (raster.pixel (198, 23), band);
    // The raster has no background here, so alpha alone tells whether anything was painted,
    // whatever the shadow's colour.
    EXPECT_GT (raster.alpha (100, 25), 0) << "the shadow below the band";
    EXPECT_EQ (raster.alpha (100, 60), 0) << "nothing further down";
    const auto ink = raster.inkBounds();
    EXPECT_LT (ink.bottom, 40);
    int titleInk = 0;
    // The band is opaque, so the title is found by its difference from the band's colour along row
    // 12, in the middle 80 of 200 columns.
    for (int x = 60; x < 140; ++x)
        titleInk += raster.pixel (x, 12) != band ? 1 : 0;
    EXPECT_GT (titleInk, 0) << "the title in the middle of the band";
}

TEST (PresetListPicture, LinesUnderOpenBarsAndBetweenSectionsButNotAtTheBottom)
{
    PictureList picture;
    // Paints one header's own painter at the origin of an empty raster, without its rows, and
    // reads the last column. A negative y counts from the bottom: -1 is the last row.
    const auto lineAt = [&] (std::size_t s, int y) {
        auto& header = picture.fixture.header (s);
        header.getScaffold()->bounds = { 0, 0, header.getWidth(), header.getHeight() };
        RasterCanvas raster (header.getWidth(), header.getHeight());
        header.getPainter().paint (raster.canvas());
        return raster.pixel (header.getWidth() - 1, y < 0 ? header.getHeight() + y : y);
    };
    const uint32_t base = picture.fixture.list->getScaffold()->findColour (KilnColourIds::surfaceRaised);
    // Scales one channel to 80 percent in its place within the word and drops the fraction: 241
    // gives 192.
    const auto shade = [base] (int shift) { return uint32_t (float ((base >> shift) & 0xFF) * 0.8f) << shift; };
    const uint32_t line = 0xFF000000u | shade (16) | shade (8) | shade (0);

    EXPECT_EQ (lineAt (0, 20), line) << "open: under the bar";
    EXPECT_EQ (lineAt (0, -1), line) << "under the section";
    // At this height row 20 is also the last row, so a closed section has a single line serving as
    // both bar line and bottom line.
    EXPECT_EQ (picture.fixture.header (1).getHeight(), 21);
    EXPECT_EQ (lineAt (1, 20), line) << "closed: its bottom line";
    EXPECT_EQ (lineAt (2, 20), line);
    // Zero means that nothing was painted there, since the raster has no ground under the header.
    EXPECT_EQ (lineAt (2, -1), 0u) << "the last section has no bottom line";
}

/*
 * Checks how a layer turns JSON lists into element lists, keeps them and draws them. The tests
 * build documents from small squares, wrap them in shared drawing data, and draw with a language,
 * a dark mode and a set of hidden parameters. They then look at the fill colours of the parsed
 * lists, or at pixels on a 40 x 10 raster. Since a layer keeps a filled list until data that
 * matters to it changes, publishing another document behind its back shows whether a list was
 * parsed again.
 */
#include "gui/foundation/layout/KilnLayoutDrawing.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;
using swivel_test::RasterCanvas;

// Language indices as the layout data carries them: 4 picks the "fr" captions, while 2 is used
// where the document has no captions for the language.
constexpr int french = 4;
constexpr int japanese = 2;

/** A 10 x 10 square at x filled with `light` (and `dark` in the dark style
    when not 0), optionally kept only while `hideIf` are hidden. */
json square (float x, uint32_t light, uint32_t dark = 0, json hideIf = json::array())
{
    json element = { { "sk_pts", { { x, 0 }, { x + 10, 0 }, { x + 10, 10 }, { x, 10 } } },
                     { "sk_verbs", { 0, 1, 1, 1, 5 } },
                     { "default", { { "fill", { "f", light } } } },
                     { "hideIfParametersVisible", hideIf } };
    // The dark entry is left out rather than set to 0, so such an element has a default style
    // alone.
    if (dark != 0)
        element["dark"] = { { "fill", { "f", dark } } };
    return element;
}

std::shared_ptr<ForgeDrawingData> dataFor (json document)
{
    // The data is shared, so a test can publish a new document through its own pointer while a
    // layer holds the same data.
    return std::make_shared<ForgeDrawingData> (ForgeDrawingData { std::make_shared<ForgeDrawingJSON> (std::move (document), std::string()) });
}

/** The solid fills of a list, in order. */
std::vector<uint32_t> fills (const KilnDrawingElementList& list)
{
    // The tests give squares small numbers as colours, so this result names which elements were
    // parsed and in what order.
    std::vector<uint32_t> result;
    for (const auto& element : list.elements)
        result.push_back (element.fillColour);
    return result;
}

void draw (KilnLayoutDrawing& layer, const KilnLayoutData& data)
{
    // The raster is thrown away: callers want the parsing that a draw sets off and then inspect
    // the lists.
    RasterCanvas raster (40, 10);
    layer.draw (data, raster.canvas());
}

bool isTransparent (const RasterCanvas& raster)
{
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (raster.pixel (x, y) != 0)
                return false;
    return true;
}

using Fills = std::vector<uint32_t>;
} // namespace

TEST (LayoutDrawing, ListsAreParsedAgainOnlyWhenTheirDataChanged)
{
    // The fills encode their origin. Captions are 10 and 20 for "en" and 11 and 21 for "fr", light
    // then dark, and the second document adds 100. So 121 can only be the dark French caption of
    // the second document.
    const json first = { { "bg", { square (0, 1, 2) } }, { "clump-labels", { { "en", { square (10, 10, 20) } }, { "fr", { square (10, 11, 21) } } } } };
    const json second = { { "bg", { square (0, 101, 102) } }, { "clump-labels", { { "en", { square (10, 110, 120) } }, { "fr", { square (10, 111, 121) } } } } };
    auto data = dataFor (first);
    KilnLayoutDrawing layer (data, false, { 0, 0, {} });

    draw (layer, { 0, 0, {} });
    EXPECT_EQ (fills (layer.getBackground()), Fills { 1 });
    EXPECT_EQ (fills (layer.getCaptions()), Fills { 10 });

    // Replaces the document without touching the layout data, so the next draw must still show the
    // first one.
    data->drawing->publishDocument (std::make_shared<const json> (second));
    draw (layer, { 0, 0, {} });
    EXPECT_EQ (fills (layer.getBackground()), Fills { 1 }) << "unchanged data is not parsed again";
    EXPECT_EQ (fills (layer.getCaptions()), Fills { 10 });

    // The two lists now come from different documents: the captions are parsed again and the
    // background is not.
    draw (layer, { french, 0, {} });
    EXPECT_EQ (fills (layer.getBackground()), Fills { 1 }) << "the language does not matter to the background";
    EXPECT_EQ (fills (layer.getCaptions()), Fills { 111 });

    // Dark mode matters to both lists, so the background moves to the second document only now.
    draw (layer, { french, 1, {} });
    EXPECT_EQ (fills (layer.getBackground()), Fills { 102 });
    EXPECT_EQ (fills (layer.getCaptions()), Fills { 121 });
    EXPECT_EQ (layer.getLastParsed(), (KilnLayoutData { french, 1, {} }));
}

TEST (LayoutDrawing, HidingParametersShowsTheirElements)
{
    const json document = { { "bg", { square (0, 1), square (10, 2, 0, { 5 }), square (20, 3, 0, { 5, 7 }) } },
                            { "clump-labels", { { "en", { square (30, 4, 0, { 7 }) } } } } };
    KilnLayoutDrawing layer (dataFor (document), false, { 0, 0, {} });

    struct Case
    {
        std::set<unsigned> hidden;
        Fills background, captions;
    };
    // One layer runs through all cases, so lists must shrink as well as grow. In the last case 7
    // alone is hidden: the third square also needs 5 and disappears, while the caption needs just
    // 7 and stays.
    for (const auto& c : std::vector<Case> { { {}, { 1 }, {} }, { { 5 }, { 1, 2 }, {} }, { { 5, 7 }, { 1, 2, 3 }, { 4 } }, { { 7 }, { 1 }, { 4 } } })
    {
        draw (layer, { 0, 0, c.hidden });
        EXPECT_EQ (fills (layer.getBackground()), c.background) << c.hidden.size() << " hidden";
        EXPECT_EQ (fills (layer.getCaptions()), c.captions) << c.hidden.size() << " hidden";
    }
}

TEST (LayoutDrawing, EmptyListsAreParsedAgain)
{
    // An empty list is not kept like a filled one. The same layout data is drawn twice, and the
    // second draw must find the squares published in between.
    auto data = dataFor ({ { "bg", json::array() }, { "clump-labels", { { "en", json::array() } } } });
    KilnLayoutDrawing layer (data, false, { 0, 0, {} });
    draw (layer, { 0, 0, {} });
    EXPECT_TRUE (layer.getBackground().empty());

    data->drawing->publishDocument (std::make_shared<const json> (json { { "bg", { square (0, 1) } }, { "clump-labels", { { "en", { square (10, 2) } } } } }));
    draw (layer, { 0, 0, {} });
    EXPECT_EQ (fills (layer.getBackground()), Fills { 1 });
    EXPECT_EQ (fills (layer.getCaptions()), Fills { 2 });
}

TEST (LayoutDrawing, MalformedListIsReportedOncePerDataChange)
{
    // The style is a number where an object belongs, which makes the whole background list
    // unusable.
    const json document = { { "bg", { json { { "default", 3 } } } }, { "clump-labels", { { "en", { square (10, 2) } } } } };
    KilnLayoutDrawing layer (dataFor (document), false, { 0, 0, {} });

    // Counts line ends on stderr over several draws, so a report must be exactly one line.
    // Anything else written there meanwhile counts too.
    const auto linesWritten = [&layer] (const KilnLayoutData& data, int draws) {
        testing::internal::CaptureStderr();
        for (int i = 0; i < draws; ++i)
            draw (layer, data);
        const std::string said = testing::internal::GetCapturedStderr();
        return std::count (said.begin(), said.end(), '\n');
    };
    // The background stays empty, and yet three draws of the same data may report it only once.
    EXPECT_EQ (linesWritten ({ 0, 0, {} }, 3), 1);
    EXPECT_TRUE (layer.getBackground().empty());
    EXPECT_EQ (fills (layer.getCaptions()), Fills { 2 }) << "the other list is drawn";
    // Changed data allows one new report, again not one for each draw.
    EXPECT_EQ (linesWritten ({ 0, 1, {} }, 2), 1);
}

TEST (LayoutDrawing, MissingDrawingsAndListsDrawNothing)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<ForgeDrawingData> data;
    };
    // Each case stops at a different depth, from a null pointer through documents of the wrong
    // type to an object without lists.
    const std::vector<Case> cases {
        { "no drawing data", nullptr },
        { "no drawing", std::make_shared<ForgeDrawingData>() },
        { "a null document", dataFor (json()) },
        { "a document that is a string", dataFor ("bg") },
        { "lists of the wrong kind", dataFor ({ { "bg", 5 }, { "clump-labels", { { "en", "x" } } } }) },
        { "no lists", dataFor (json::object()) },
    };
    for (const auto& c : cases)
        for (const bool advanced : { false, true })
        {
            // The pane reads other keys than the main window, so both are tried.
            KilnLayoutDrawing layer (c.data, advanced, { 0, 0, {} });
            RasterCanvas raster (40, 10);
            layer.draw ({ 0, 0, {} }, raster.canvas());
            // All three fields change here, so the lists are looked up anew instead of being left
            // as they were.
            layer.draw ({ french, 1, { 3 } }, raster.canvas());
            EXPECT_TRUE (isTransparent (raster)) << c.what;
        }
}

TEST (LayoutDrawing, LanguageWithoutCaptionsKeepsBackgroundAndDocument)
{
    const json document = { { "bg", { square (0, 0xFF0000FFu) } }, { "clump-labels", { { "en", { square (10, 2) } } } } };
    auto data = dataFor (document);
    // Kept to show that looking up an absent language leaves the document alone. With
    // nlohmann::json, operator[] on a mutable object would insert a null entry for the key.
    const auto before = data->drawing->getDocument();
    KilnLayoutDrawing layer (data, false, { japanese, 0, {} });

    RasterCanvas raster (40, 10);
    layer.draw ({ japanese, 0, {} }, raster.canvas());
    EXPECT_EQ (raster.pixel (5, 5), 0xFF0000FFu);
    // The English caption would cover this pixel; a language without captions does not fall back
    // to it.
    EXPECT_EQ (raster.pixel (15, 5), 0u);
    EXPECT_TRUE (layer.getCaptions().empty());
    EXPECT_EQ (data->drawing->getDocument(), before);
    EXPECT_EQ (*data->drawing->getDocument(), document);

    layer.draw ({ 99, 0, {} }, raster.canvas());
    EXPECT_TRUE (layer.getCaptions().empty()) << "a language index outside the languages";
}

TEST (LayoutDrawing, AdvancedPaneDrawsItsBackgroundThenItsCaptions)
{
    // The pane's background spans x 20 to 30 and its caption 25 to 35. So 22 shows the background
    // alone, 27 the overlap where the later one wins, and 33 the caption alone.
    const json document = { { "bg", { square (0, 0xFFFF0000u) } },
                            { "bg-adv", { square (20, 0xFF00FF00u) } },
                            { "clump-labels-adv", { { "en", { square (25, 0xFF0000FFu) } } } } };
    KilnLayoutDrawing layer (dataFor (document), true, { 0, 0, {} });
    RasterCanvas raster (40, 10);
    layer.draw ({ 0, 0, {} }, raster.canvas());

    EXPECT_EQ (raster.pixel (5, 5), 0u) << "the main window's background is not the pane's";
    EXPECT_EQ (raster.pixel (22, 5), 0xFF00FF00u);
    EXPECT_EQ (raster.pixel (27, 5), 0xFF0000FFu) << "captions over the background";
    EXPECT_EQ (raster.pixel (33, 5), 0xFF0000FFu);
}

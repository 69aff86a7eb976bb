// The layout layers painted into JUCE images the way the editor's render pass
// does, compared with the same drawing done through the element API on a
// raster surface; the frames are written as PNG files for a person to look at.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "gui/foundation/layout/KilnLayoutComponent.h"
#include "support/JuceImagePng.h"
#include "support/RasterCanvas.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// In window units. The odd width gives a fractional pixel count at scale 1.5: 1063.5, rounded up
// to 1064.
constexpr int windowWidth = 709, windowHeight = 402;

/** The premultiplied pixel as 0xAARRGGBB (JUCE's ARGB images hold B, G, R, A). */
uint32_t pixelOf (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto* bytes = data.getPixelPointer (x, y);
    return (uint32_t (bytes[3]) << 24) | (uint32_t (bytes[2]) << 16) | (uint32_t (bytes[1]) << 8) | uint32_t (bytes[0]);
}

int alphaOf (const juce::Image& image, int x, int y)
{
    return int (pixelOf (image, x, y) >> 24);
}

juce::Image clearedImage (int width, int height)
{
    // The flag clears the pixels to transparent, and the software type keeps them in plain memory
    // instead of a platform's native image.
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

int pixelsFor (int length, float scale)
{
    // Rounds up so that a partly covered last pixel still has a place: 709 at 1.25 is 886.25 and
    // needs 887.
    return int (std::ceil (float (length) * scale));
}

/** The largest difference of any channel between the image and the raster. */
int largestDifference (const juce::Image& image, const swivel_test::RasterCanvas& raster)
{
    // The raster sets the range walked, so the image must be at least as large. Each channel is
    // cut out and made signed before subtracting, so one channel cannot borrow from the next and
    // either side may be the larger.
    int largest = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
        {
            const uint32_t a = pixelOf (image, x, y), b = raster.pixel (x, y);
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max (largest, std::abs (int ((a >> shift) & 0xFF) - int ((b >> shift) & 0xFF)));
        }
    return largest;
}

/** Count of pixels that differ between two images of the same size. */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    // The size is taken from the first image; the second must not be smaller.
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += pixelOf (a, x, y) != pixelOf (b, x, y) ? 1 : 0;
    return count;
}

/** A plain JUCE parent that records the mouse-downs it receives. */
class Recorder : public juce::Component
{
public:
    void mouseDown (const juce::MouseEvent& event) override { positions.push_back (event.getPosition()); }
    std::vector<juce::Point<int>> positions;
};

// One appearance to paint. The name goes into PNG names and failure messages, a darkMode of 1
// selects the dark style, and hidden holds the ids of the parameters treated as hidden.
struct Look
{
    const char* name;
    int darkMode;
    std::set<unsigned> hidden;
};

/** The editor's two layers for a look, sized to the window. */
struct Layers
{
    // Both layers use language 0, for which the reference draws the "en" captions; the last
    // argument tells the advanced pane from the main window.
    explicit Layers (const Look& look) : main (0, look.darkMode, false), advanced (0, look.darkMode, true)
    {
        for (auto* layer : { &main, &advanced })
        {
            layer->setSize (windowWidth, windowHeight);
            layer->setHiddenParameters (look.hidden);
        }
    }

    /** The frame background as the render pass paints it: the advanced
        pane's layer, then the main window's. */
    juce::Image paintFrame (float scale)
    {
        auto frame = clearedImage (pixelsFor (windowWidth, scale), pixelsFor (windowHeight, scale));
        advanced.paintIntoImage (frame, scale);
        main.paintIntoImage (frame, scale);
        return frame;
    }

    KilnLayoutComponent main, advanced;
};

/** The same frame drawn straight from the drawing through the element API. */
void drawReference (SkCanvas* canvas, const Look& look, float scale)
{
    // Held for the whole function, because the list pointers below point into this document.
    const auto document = getSharedDrawing()->getDocument();
    const std::string style = look.darkMode == 1 ? "dark" : "default";
    // Scaling the canvas once lets the four lists be drawn in window units.
    canvas->scale (scale, scale);
    // Each entry is a path of keys into the document, so the captions are found under
    // "clump-labels" and then "en". The order is back to front and must match paintFrame: the
    // pane's background and captions, then the main window's.
    for (const auto& keys : std::vector<std::vector<std::string>> { { "bg-adv" }, { "clump-labels-adv", "en" }, { "bg" }, { "clump-labels", "en" } })
    {
        const json* list = &*document;
        for (const auto& key : keys)
            list = &list->at (key);
        // The lookup with at() above throws on an absent key, so a drawing that lacks a list fails
        // the test instead of leaving a gap in the reference.
        parseDrawingElements (*list, style, look.hidden).draw (canvas);
    }
}

const std::vector<Look> looks { { "light", 0, {} }, { "dark", 1, {} }, { "light-hidden", 0, { 5, 15, 16 } } };
} // namespace

TEST (LayoutComponent, FramesMatchTheElementDrawingAtEachScale)
{
    for (const auto& look : looks)
    {
        // The same layers serve all three scales, so each change of scale must also replace what
        // they hold from the one before.
        Layers layers (look);
        for (const float scale : { 1.0f, 1.5f, 2.0f })
        {
            const auto frame = layers.paintFrame (scale);
            // The stream writes whole scales without decimals, giving names such as
            // layout-light-scale1 and layout-dark-scale1.5.
            EXPECT_TRUE (swivel_test::writeJuceImagePng (frame, std::string ("layout-") + look.name + "-scale" + (std::ostringstream() << scale).str()));

            swivel_test::RasterCanvas reference (frame.getWidth(), frame.getHeight());
            drawReference (reference.canvas(), look, scale);
            // Up to two levels of 255 per channel may differ, as the frame goes through each
            // layer's image while the reference is drawn directly.
            EXPECT_LE (largestDifference (frame, reference), 2) << look.name << " at scale " << scale;
            EXPECT_EQ (alphaOf (frame, frame.getWidth() / 4, frame.getHeight() / 4), 255) << look.name << ": the main area is opaque";
        }
    }
}

TEST (LayoutComponent, DataChangesRepaintWithNewLists)
{
    // Builds fresh layers for the wanted look. Layers changed step by step must end up with the
    // same pixels as layers that started with that data.
    const auto frameOf = [] (const Look& look) { return Layers (look).paintFrame (1.0f); };
    const Look light { "light", 0, {} }, lightHidden { "light", 0, { 5 } }, darkHidden { "dark", 1, { 5 } }, dark { "dark", 1, {} };

    Layers layers (light);
    const auto first = layers.paintFrame (1.0f);
    // A second paint without a change must reproduce the first exactly.
    EXPECT_EQ (differingPixels (first, layers.paintFrame (1.0f)), 0);

    for (auto* layer : { &layers.main, &layers.advanced })
        layer->setHiddenParameters ({ 5 });
    const auto hidden = layers.paintFrame (1.0f);
    EXPECT_GT (differingPixels (first, hidden), 0) << "the element shown while parameter 5 is hidden";
    EXPECT_EQ (differingPixels (hidden, frameOf (lightHidden)), 0);

    for (auto* layer : { &layers.main, &layers.advanced })
    {
        // Writes darkMode alone, past the setters. The handle is gone at the end of each round,
        // before the next paint, and the hidden set of { 5 } must survive, as the comparison with
        // darkHidden shows.
        auto data = layer->dataMover.write();
        data->darkMode = 1;
    }
    EXPECT_EQ (differingPixels (layers.paintFrame (1.0f), frameOf (darkHidden)), 0);

    for (auto* layer : { &layers.main, &layers.advanced })
        layer->setHiddenParameters ({});
    // Setting the hidden parameters must in turn keep the darkMode written directly before.
    EXPECT_EQ (layers.main.dataMover.staged(), (KilnLayoutData { 0, 1, {} }));
    EXPECT_EQ (differingPixels (layers.paintFrame (1.0f), frameOf (dark)), 0);
}

TEST (LayoutComponent, ImageHasThePhysicalPixelSize)
{
    // A layer whose background covers it whole.
    const json document = { { "bg", { { { "sk_pts", { { 0, 0 }, { 2000, 0 }, { 2000, 1000 }, { 0, 1000 } } }, { "sk_verbs", { 0, 1, 1, 1, 5 } }, { "default", { { "fill", { "f", 0xFF336699u } } } } } } } };
    KilnLayoutComponent layer (0, 0, false, std::make_shared<ForgeDrawingData> (ForgeDrawingData { std::make_shared<ForgeDrawingJSON> (document, std::string()) }));

    // A width of 0 leaves no area; the later resize must recover from this state.
    layer.setSize (0, 100);
    auto frame = clearedImage (1500, 900);
    layer.paintIntoImage (frame, 2.0f);
    EXPECT_TRUE (layer.getSurfaceImage().isNull()) << "a layer without area holds no image";
    EXPECT_EQ (alphaOf (frame, 0, 0), 0);

    layer.setSize (windowWidth, windowHeight);
    layer.paintIntoImage (frame, 2.0f);
    // 709 x 2 = 1418 and 402 x 2 = 804, so (1417, 803) is the last pixel covered and column 1418
    // stays clear.
    EXPECT_EQ (layer.getSurfaceImage().getWidth(), 1418);
    EXPECT_EQ (layer.getSurfaceImage().getHeight(), 804);
    EXPECT_EQ (alphaOf (frame, 1417, 803), 255);
    EXPECT_EQ (alphaOf (frame, 1418, 803), 0);

    // 401 x 1.5 = 601.5: 602 pixels, drawn back into 401.33 units, so the
    // last column is whole (drawn into 401 units it would be half covered).
    layer.setSize (401, 100);
    // A fresh frame is needed, since the wider paint before has already filled these columns.
    frame = clearedImage (700, 200);
    layer.paintIntoImage (frame, 1.5f);
    EXPECT_EQ (layer.getSurfaceImage().getWidth(), 602);
    EXPECT_EQ (layer.getSurfaceImage().getHeight(), 150);
    EXPECT_EQ (alphaOf (frame, 600, 50), 255);
    EXPECT_EQ (alphaOf (frame, 601, 50), 255);
    EXPECT_EQ (alphaOf (frame, 602, 50), 0);

    layer.paintIntoImage (frame, 1.0f);
    EXPECT_EQ (layer.getSurfaceImage().getWidth(), 401) << "a new scale makes a new image";

    // Zero, negative and not-a-number scales give no usable size, and 401 x 1.0e9 is far beyond
    // the range of int. Each must return without painting.
    for (const float unusable : { 0.0f, -1.0f, NAN, 1.0e9f })
    {
        auto untouched = clearedImage (10, 10);
        layer.paintIntoImage (untouched, unusable);
        EXPECT_EQ (alphaOf (untouched, 5, 5), 0) << "scale " << unusable;
    }
}

TEST (LayoutComponent, TakesNoClicksOrFocusAndAnswersTheEditor)
{
    KilnLayoutComponent layer (0, 0, true);
    EXPECT_TRUE (layer.isAdvancedPane());
    // Both start as true so that the false values below must come from the call.
    bool interceptsSelf = true, interceptsChildren = true;
    layer.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_FALSE (interceptsSelf);
    EXPECT_FALSE (interceptsChildren);
    EXPECT_FALSE (layer.getWantsKeyboardFocus());
    EXPECT_FALSE (layer.needsRedraw (true));

    Recorder parent;
    // The child stays invisible, which is enough here: JUCE passes enablement changes on to
    // children whether they are shown or not.
    parent.addChildComponent (layer);
    layer.setTopLeftPosition (10, 20);
    int emitted = 0;
    layer.enablementSignal.connect ([&emitted] { ++emitted; });
    // The parent is switched, not the layer, so the signal must also follow a change that is
    // inherited.
    parent.setEnabled (false);
    EXPECT_EQ (emitted, 1);
    parent.setEnabled (true);
    EXPECT_EQ (emitted, 2);
    layer.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_TRUE (interceptsSelf) << "enabled components take clicks again";

    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> position { 5.0f, 6.0f };
    // The event is built by hand, so no window or real mouse is needed. The layer sits at (10, 20)
    // in its parent, so the click at (5, 6) must arrive as (15, 26).
    layer.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &layer, &layer, now, position, now, 1, false });
    EXPECT_EQ (parent.positions, std::vector<juce::Point<int>> { juce::Point<int> (15, 26) }) << "handed to the parent in its coordinates";
}

TEST (LayoutComponent, AtFractionalScalesTheAbuttingFillsLeaveNoPartlyTransparentPixel)
{
    for (const auto& look : looks)
    {
        Layers layers (look);
        // At 1.25 the frame is 887 pixels wide for 886.25 units of content, so the last column is
        // only a quarter covered and must still come out opaque.
        for (const float scale : { 1.25f, 1.5f, 1.75f })
        {
            const auto frame = layers.paintFrame (scale);
            // Counts all pixels that are not opaque, but the condition below reports just the
            // first of a frame, to keep a bad frame from flooding the log.
            int transparent = 0;
            for (int y = 0; y < frame.getHeight(); ++y)
                for (int x = 0; x < frame.getWidth(); ++x)
                    if (alphaOf (frame, x, y) != 255 && transparent++ == 0)
                        ADD_FAILURE() << look.name << " at " << scale << ": (" << x << ", " << y << ") has alpha "
                                      << alphaOf (frame, x, y);
            EXPECT_EQ (transparent, 0) << look.name << " at " << scale;
        }
    }
}

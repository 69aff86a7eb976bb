// The scroll bar and the viewport that scroll the preset list: ranges, the
// thumb, paging, dragging and the wheel as one table of (list height,
// viewport height, event) -> (bar, thumb, position, passed up); a bar too
// short for a thumb; the painter's track and thumb, brighter while hot.

#include "support/JuceGuiEnvironment.h"

#include "gui/presets/view/KilnViewport.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"

#include <memory>
#include <string>

using namespace swivel_test;

namespace
{
/** The viewport's parent: counts the wheel events passed up to it. */
struct WheelCountingParent : public juce::Component
{
    // The event ends here instead of climbing further, so one wheel event adds exactly one to the
    // count.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelsReceived; }
    int wheelsReceived = 0;
};

/** A plain list of a height in a viewport of a height, both 300 px wide,
    the horizontal bar switched off as the browser does. */
struct ScrolledList
{
    ScrolledList (int listHeight, int viewportHeight)
    {
        parent.setBounds (0, 0, 300, viewportHeight);
        parent.addAndMakeVisible (viewport);
        // Vertical bar allowed, horizontal refused. Once the vertical bar takes its 8 px, the
        // 300-px list is wider than the 292-px holder, and a horizontal bar could otherwise appear
        // as well.
        viewport.setScrollBarsShown (true, false);
        viewport.setBounds (0, 0, 300, viewportHeight);
        list->setBounds (0, 0, 300, listHeight);
        viewport.setViewedComponent (list);
    }

    KilnScrollBar& bar() { return viewport.getVerticalScrollBar(); }
    // Scrolling moves the list up inside the viewport, so the offset is its negated y: scrolled by
    // 174, the list sits at y -174.
    int position() const { return -list->getY(); }

    juce::MouseWheelDetails wheelOf (float deltaY) const
    {
        // The braces zero the other fields, deltaX included, so a case moves vertically only. A
        // negative deltaY scrolls down.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        return wheel;
    }
    void wheelOverList (float deltaY, juce::ModifierKeys modifiers = {})
    {
        // The list gets the event, not the viewport: a plain component hands the wheel to its
        // parent, so it climbs to the viewport and, if that declines it, on to the counting
        // parent.
        list->mouseWheelMove (mouseEventOn (*list, { 10, 10 }, modifiers, 1000, { 10, 10 }, 1000), wheelOf (deltaY));
    }
    void wheelOverBar (float deltaY)
    {
        // The bar has a step of its own: the same 0.05 moves 16 px here but 11 px over the list.
        bar().mouseWheelMove (mouseEventOn (bar(), { 4, 10 }, {}, 1000, { 4, 10 }, 1000), wheelOf (deltaY));
    }

    // Declared before the viewport and so destroyed after it: the child leaves a parent that still
    // exists.
    WheelCountingParent parent;
    KilnViewport viewport;
    std::shared_ptr<juce::Component> list = std::make_shared<juce::Component>();
};

enum class ScrollEvent
{
    none,
    wheelOverList,
    wheelOverListWithCtrl,
    wheelOverListWithAlt,
    wheelOverBar,
    pressBesideThumb,
    dragThumbBy
};

struct ScrollCase
{
    const char* name;
    int listHeight, viewportHeight, startAt;
    ScrollEvent event;
    float amount; ///< the wheel's deltaY, the press's y on the bar, or the drag's distance
    bool barShown;
    // Thumb values are pixels along the bar, the position is pixels of the list: 174 of a range of
    // 674 gives 174 x 220 / 674 = 56.8, a thumb start of 57. Rows without a bar put 0 for the
    // thumb, which is then not compared.
    int thumbStart, thumbSize, position;
    bool passedUp;
};

// GoogleTest finds this overload through the namespace of ScrollCase, so it has to stay beside it;
// a failure then prints the name instead of raw bytes.
void PrintTo (const ScrollCase& c, std::ostream* out)
{
    *out << c.name;
}

// A list of 500 in 326: thumb round (326 x 326 / 500) = 213, free travel
// 113 px over 174 px of range. A list of 1000 in 326: thumb 106, travel 220
// over 674.
const ScrollCase scrollCases[] = {
    { "a list taller than the viewport", 500, 326, 0, ScrollEvent::none, 0, true, 0, 213, 0, false },
    { "a list that fits", 200, 326, 0, ScrollEvent::none, 0, false, 0, 0, 0, false },
    { "a wheel of 0.05 over the list scrolls 11 px", 500, 326, 0, ScrollEvent::wheelOverList, -0.05f, true, 7, 213, 11, false },
    { "a wheel of 0.001 over the list still scrolls 1 px", 500, 326, 0, ScrollEvent::wheelOverList, -0.001f, true, 1, 213, 1, false },
    { "a wheel of 0.05 over the bar scrolls one step of 16 px", 500, 326, 0, ScrollEvent::wheelOverBar, -0.05f, true, 10, 213, 16, false },
    { "a wheel up at the top stays there", 500, 326, 0, ScrollEvent::wheelOverList, 0.5f, true, 0, 213, 0, false },
    { "scrolling past the end stops there", 500, 326, 0, ScrollEvent::wheelOverList, -10.0f, true, 113, 213, 174, false },
    { "Ctrl with the wheel goes to the parent", 500, 326, 0, ScrollEvent::wheelOverListWithCtrl, -0.5f, true, 0, 213, 0, true },
    { "Alt with the wheel goes to the parent", 500, 326, 0, ScrollEvent::wheelOverListWithAlt, -0.5f, true, 0, 213, 0, true },
    { "a list that fits passes the wheel on", 200, 326, 0, ScrollEvent::wheelOverList, -0.5f, false, 0, 0, 0, true },
    { "a viewport 8 px tall shows no bar", 500, 8, 0, ScrollEvent::wheelOverList, -0.5f, false, 0, 0, 0, true },
    { "a press below the thumb pages one visible height", 1000, 326, 0, ScrollEvent::pressBesideThumb, 200, true, 106, 106, 326, false },
    { "a press above the thumb pages one visible height back", 1000, 326, 500, ScrollEvent::pressBesideThumb, 5, true, 57, 106, 174, false },
    { "a page below the last stops at the end", 500, 326, 0, ScrollEvent::pressBesideThumb, 300, true, 113, 213, 174, false },
    { "the thumb's whole travel spans the whole range", 1000, 326, 0, ScrollEvent::dragThumbBy, 220, true, 220, 106, 674, false },
    { "half the travel, half the range", 1000, 326, 0, ScrollEvent::dragThumbBy, 110, true, 110, 106, 337, false },
    { "a drag past the end stops at the end", 1000, 326, 0, ScrollEvent::dragThumbBy, 400, true, 220, 106, 674, false },
};

class ScrollTable : public ::testing::TestWithParam<ScrollCase>
{
};
} // namespace

TEST_P (ScrollTable, BarThumbAndPosition)
{
    const auto& c = GetParam();
    ScrolledList scrolled (c.listHeight, c.viewportHeight);
    // The start is set through the bar, which has to move the list with it. The arguments are
    // start and end, 500 and 826, not start and size.
    if (c.startAt != 0)
        scrolled.bar().setCurrentRange (c.startAt, c.startAt + c.viewportHeight);

    switch (c.event)
    {
        case ScrollEvent::none:
            break;
        case ScrollEvent::wheelOverList:
            scrolled.wheelOverList (c.amount);
            break;
        case ScrollEvent::wheelOverListWithCtrl:
            scrolled.wheelOverList (c.amount, juce::ModifierKeys::ctrlModifier);
            break;
        case ScrollEvent::wheelOverListWithAlt:
            scrolled.wheelOverList (c.amount, juce::ModifierKeys::altModifier);
            break;
        case ScrollEvent::wheelOverBar:
            scrolled.wheelOverBar (c.amount);
            break;
        case ScrollEvent::pressBesideThumb:
        {
            // With the list at 500 the thumb starts near 163, so a press at 5 lies above it and
            // pages back 326, to 174. With the list at 0 the thumb ends at 106, so 200 lies below
            // it.
            Mouse mouse { scrolled.bar(), {} };
            mouse.press ({ 4, c.amount }, 1000);
            mouse.release ({ 4, c.amount }, false);
            break;
        }
        case ScrollEvent::dragThumbBy:
        {
            Mouse mouse { scrolled.bar(), {} };
            // Ten pixels into the thumb, so the press grabs it and does not page. The value is
            // kept because getThumbStart changes during the drag.
            const float onThumb = float (scrolled.bar().getThumbStart() + 10);
            mouse.press ({ 4, onThumb }, 1000);
            EXPECT_TRUE (scrolled.bar().isDraggingThumb());
            // One pixel of travel is 674 / 220, about 3.06 px of list: 110 gives 337, and 400
            // would give 1225, cut to 674.
            mouse.dragTo ({ 4, onThumb + c.amount });
            mouse.release ({ 4, onThumb + c.amount }, true);
            EXPECT_FALSE (scrolled.bar().isDraggingThumb());
            break;
        }
    }

    auto& bar = scrolled.bar();
    EXPECT_EQ (bar.isVisible(), c.barShown);
    // A hidden bar's geometry is not compared; the position and the wheel count below still are.
    if (c.barShown)
    {
        EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (292, 0, 8, c.viewportHeight));
        EXPECT_EQ (scrolled.viewport.getContentHolder().getWidth(), 292) << "the holder gives way to the bar";
        EXPECT_EQ (scrolled.list->getWidth(), 300) << "the list keeps its width under the bar";
        EXPECT_EQ (bar.getRangeEnd(), c.listHeight);
        // Stopping at an end moves both edges together: at the end of a list of 500 the range is
        // 174 to 500, still 326.
        EXPECT_EQ (bar.getVisibleEnd() - bar.getVisibleStart(), c.viewportHeight);
        EXPECT_EQ (bar.getThumbStart(), c.thumbStart);
        EXPECT_EQ (bar.getThumbSize(), c.thumbSize);
    }
    // The offset is read from the list and from the area the viewport remembers, since one could
    // lag behind the other.
    EXPECT_EQ (scrolled.position(), c.position);
    EXPECT_EQ (scrolled.viewport.getLastVisibleArea().getY(), c.position);
    EXPECT_EQ (scrolled.parent.wheelsReceived, c.passedUp ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P (Events, ScrollTable, ::testing::ValuesIn (scrollCases));

TEST (ScrollViewport, TheBarFollowsTheListWhenItGrowsShrinksOrIsReplaced)
{
    ScrolledList scrolled (200, 326);
    EXPECT_FALSE (scrolled.bar().isVisible());

    // Only the list is resized; the viewport has to notice by itself and show the bar.
    scrolled.list->setSize (300, 1000);
    EXPECT_TRUE (scrolled.bar().isVisible());
    scrolled.wheelOverList (-10.0f);
    EXPECT_EQ (scrolled.position(), 674);

    // Offset 674 no longer exists in a list of 500; the largest is now 500 - 326 = 174.
    scrolled.list->setSize (300, 500);
    EXPECT_EQ (scrolled.position(), 174) << "the end moved up: the list follows it";
    EXPECT_EQ (scrolled.bar().getVisibleStart(), 174);

    // The old list is still scrolled by 174 here, so a replacement at y 0 shows that the offset is
    // not carried over.
    auto replacement = std::make_shared<juce::Component>();
    replacement->setBounds (0, 0, 300, 800);
    scrolled.viewport.setViewedComponent (replacement);
    EXPECT_EQ (replacement->getY(), 0) << "a new list starts at the top";
    EXPECT_EQ (scrolled.bar().getRangeEnd(), 800);
    EXPECT_EQ (scrolled.list->getParentComponent(), nullptr);

    scrolled.viewport.setViewedComponent (nullptr);
    EXPECT_FALSE (scrolled.bar().isVisible());
    EXPECT_EQ (scrolled.viewport.getLastVisibleArea().getY(), 0);
}

TEST (ScrollViewport, ABarTooShortForAThumbDrawsNothingAndTakesNoDrag)
{
    KilnScrollBar bar (true);
    bar.setBounds (0, 0, 8, 40); // below 2 x 8 + 32
    bar.setRangeLimits (500);
    bar.setCurrentRange (0, 40);
    bar.setVisible (true);
    EXPECT_EQ (bar.getThumbAreaSize(), 0);

    Mouse mouse { bar, {} };
    mouse.press ({ 4, float (bar.getThumbStart()) }, 1000);
    EXPECT_FALSE (bar.isDraggingThumb());
    // Read after the press, which may itself move the range; only the drag has to leave it alone.
    const double afterPress = bar.getVisibleStart();
    mouse.dragTo ({ 4, 30 });
    EXPECT_EQ (bar.getVisibleStart(), afterPress);

    bar.getScaffold()->bounds = { 0, 0, 8, 40 };
    RasterCanvas raster (8, 40);
    bar.getScaffold()->painter.load()->paint (raster.canvas());
    // Alpha 0 in every pixel rules out the track as well as the thumb.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ (raster.alpha (x, y), 0) << x << ", " << y;
}

TEST (ScrollViewport, ThePainterDrawsTheTrackAndTheThumbBrighterWhileHot)
{
    ScrolledList scrolled (500, 326);
    auto& bar = scrolled.bar();
    bar.getScaffold()->bounds = { 0, 0, 8, 326 };
    const uint32_t track = bar.getScaffold()->findColour (0x01000401);
    const uint32_t thumb = bar.getScaffold()->findColour (0x01000400);

    // Each call paints on its own raster, because translucent colours painted twice over the same
    // pixels would add up.
    const auto paintBar = [&] (bool hot) {
        auto raster = std::make_unique<RasterCanvas> (8, 326);
        bar.getPainter().hot.store (hot);
        bar.getScaffold()->painter.load()->paint (raster->canvas());
        return raster;
    };
    const auto cold = paintBar (false);
    // Nothing is scrolled, so the thumb ends at 213: y 250 and 300 lie below it, y 100 inside.
    EXPECT_EQ (cold->alpha (0, 300), (track >> 24) & 0xFF) << "the 1-px track along the left edge";
    EXPECT_EQ (cold->alpha (1, 300), 0);
    EXPECT_EQ (cold->alpha (4, 100), (thumb >> 24) & 0xFF) << "the thumb from y 1 to 212";
    EXPECT_EQ (cold->alpha (4, 250), 0) << "no thumb below its end";

    const auto hot = paintBar (true);
    const auto channel = [] (uint32_t argb, int shift) { return int ((argb >> shift) & 0xFF); };
    for (int shift : { 16, 8, 0 })
    {
        const int plain = channel (thumb, shift);
        // Goes a fifth of the way to 255: a channel of 100 becomes 255 - 0.8 x 155 = 131.
        const int brighter = int (255.0 - 0.8 * (255.0 - plain));
        const int alpha = channel (thumb, 24);
        // The raster holds colours multiplied by their alpha: 131 at alpha 128 is stored as 65.
        // The tolerance of 1 absorbs rounding.
        EXPECT_NEAR (channel (hot->pixel (4, 100), shift), brighter * alpha / 255, 1) << "premultiplied, shift " << shift;
        EXPECT_NEAR (channel (cold->pixel (4, 100), shift), plain * alpha / 255, 1) << "shift " << shift;
    }

    bar.mouseEnter (pointerEntering (bar));
    EXPECT_TRUE (bar.getPainter().hot.load());
    // The flag is true before this call, so the false below comes from mouseExit.
    bar.mouseExit (pointerEntering (bar));
    EXPECT_FALSE (bar.getPainter().hot.load());
}

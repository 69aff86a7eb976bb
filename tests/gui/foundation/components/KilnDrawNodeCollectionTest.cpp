// Draw nodes collected from a tree of JUCE components, and one-shot Skia
// drawing into a JUCE graphics context.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/components/KilnDrawNodeCollection.h"
#include "gui/foundation/components/KilnSkiaComponent.h"
#include "gui/foundation/raster/KilnDrawWithSkia.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"

#include <memory>
#include <tuple>

namespace
{
// The sizes are chosen to exercise clipping: b is 30 wide inside a parent of 20, and the plain
// component between a and b has no scaffold, so b shows whether collection looks through it.
struct Tree
{
    // window (plain) > a (Skia) > plain (plain, transformed in some cases) > b (Skia)
    //                           > hidden (Skia), outside (Skia)
    Tree()
    {
        window.setBounds (0, 0, 60, 50);
        window.addAndMakeVisible (a);
        a.setBounds (0, 0, 40, 30);
        a.addAndMakeVisible (plain);
        plain.setBounds (5, 5, 20, 20);
        plain.addAndMakeVisible (b);
        b.setBounds (2, 2, 30, 30);
        // Unlike addAndMakeVisible, addChildComponent leaves the visible flag off.
        a.addChildComponent (hidden);
        hidden.setBounds (0, 0, 10, 10);
        a.addAndMakeVisible (outside);
        // Starts 5 units past a's right edge at 40 but still inside the window's width of 60, so
        // it is a's area that excludes it, not the window's.
        outside.setBounds (45, 0, 10, 10);
    }

    std::vector<KilnDrawNode> collect() const
    {
        std::vector<KilnDrawNode> nodes;
        collectSkiaDrawNodes (nodes, window);
        return nodes;
    }

    juce::Component window;
    KilnSkiaComponent a, b, hidden, outside;
    juce::Component plain;
};
} // namespace

TEST (DrawNodeCollection, SkiaComponentsBelowPlainOnesJoinTheLevelClippedByEveryAncestor)
{
    Tree tree;
    tree.a.setAlpha (0.75f);
    const auto nodes = tree.collect();

    // The window is a plain component and yields no node, which makes a the top level.
    ASSERT_EQ (nodes.size(), 1u);
    const auto& a = nodes[0];
    EXPECT_EQ (a.scaffold, tree.a.getScaffold());
    EXPECT_NEAR (a.alpha, 0.75f, 1.0f / 255); // the toolkit keeps alpha in 8 bits
    EXPECT_TRUE (a.visible);
    EXPECT_EQ (a.bounds, (KilnRect { 0, 0, 40, 30 }));
    EXPECT_EQ (a.clip, (KilnRectF { 0, 0, 40, 30 }));

    ASSERT_EQ (a.children.size(), 1u) << "the hidden child and the one outside the clip are left out";
    const auto& b = a.children[0];
    EXPECT_EQ (b.scaffold, tree.b.getScaffold());
    EXPECT_EQ (b.bounds, (KilnRect { 2, 2, 30, 30 }));
    // The offsets add up along the ancestors, the plain one included: 0 for a, 5 for plain and 2
    // for b.
    EXPECT_EQ (b.editorPosition, (KilnPointF { 7, 7 }));
    // b begins 2 units inside plain, which leaves 20 - 2 = 18 of its 30 units on each axis.
    EXPECT_EQ (b.clip, (KilnRectF { 0, 0, 18, 18 })) << "cut by the plain parent's 20 x 20 area";
    EXPECT_TRUE (b.children.empty());
}

TEST (DrawNodeCollection, EditorPositionsFollowTransformsAndClipsStartInsideTheComponent)
{
    Tree tree;
    // JUCE applies a transform after the component's own offset, so b's corner in a's coordinates
    // becomes 2 x (5 + 2) = 14.
    tree.plain.setTransform (juce::AffineTransform::scale (2.0f));
    tree.window.setBounds (0, 0, 60, 50);
    tree.a.setBounds (-10, -4, 40, 30); // partly outside the window

    const auto nodes = tree.collect();
    ASSERT_EQ (nodes.size(), 1u);
    EXPECT_EQ (nodes[0].editorPosition, (KilnPointF { -10, -4 }));
    // With a at (-10, -4), its first 10 columns and 4 rows fall outside the window, leaving 40 -
    // 10 = 30 by 30 - 4 = 26.
    EXPECT_EQ (nodes[0].clip, (KilnRectF { 10, 4, 30, 26 })) << "the window's area in a's coordinates";
    ASSERT_EQ (nodes[0].children.size(), 1u);
    EXPECT_EQ (nodes[0].children[0].editorPosition, (KilnPointF { -10 + 14, -4 + 14 }));
}

TEST (DrawNodeCollection, FocusRelationNamesTheFocusedComponentAndItsAncestors)
{
    Tree tree;
    tree.window.addToDesktop (0);
    tree.window.setVisible (true);
    // A JUCE component takes keyboard focus only after asking for it, and only inside a window
    // that is on the desktop.
    tree.b.setWantsKeyboardFocus (true);
    tree.b.grabKeyboardFocus();
    if (! tree.b.hasKeyboardFocus (false))
        GTEST_SKIP() << "the display gives no keyboard focus";

    const auto nodes = tree.collect();
    ASSERT_EQ (nodes.size(), 1u);
    // 2 marks an ancestor of the focused component; the focused component itself, checked below,
    // has 1.
    EXPECT_EQ (nodes[0].focusRelation, 2);
    ASSERT_EQ (nodes[0].children.size(), 1u);
    EXPECT_EQ (nodes[0].children[0].focusRelation, 1);
    tree.window.removeFromDesktop();
}

TEST (DrawNodeCollection, RecollectingGivesTheFreshTreeInTheMemoryItHeld)
{
    Tree tree;
    auto nodes = tree.collect();
    // The addresses of both levels' storage are kept only for comparison after the second
    // collection.
    const auto* topLevel = nodes.data();
    const auto* aChildren = nodes[0].children.data();

    // b moves but stays visible and inside its ancestors, so each level keeps its number of nodes
    // and no vector has to grow.
    tree.b.setBounds (3, 1, 30, 30);
    recollectSkiaDrawNodes (nodes, tree.window);
    ASSERT_EQ (nodes.size(), 1u);
    ASSERT_EQ (nodes[0].children.size(), 1u);
    EXPECT_EQ (nodes[0].children[0].bounds, (KilnRect { 3, 1, 30, 30 })) << "the node holds what changed";
    EXPECT_EQ (nodes[0].children[0].scaffold, tree.b.getScaffold());
    EXPECT_EQ (nodes.data(), topLevel) << "a tree of the same shape is taken in place";
    EXPECT_EQ (nodes[0].children.data(), aChildren);

    // A tree of another shape: nodes the vector held beyond it go, missing ones are added.
    tree.hidden.setVisible (true);
    tree.b.setVisible (false);
    KilnSkiaComponent second;
    tree.window.addAndMakeVisible (second);
    // Lies next to the lower right corner of a, at (40, 30), and inside the 60 x 50 window, so it
    // joins as a second top-level node.
    second.setBounds (40, 30, 10, 10);
    // One node from before plus two stale ones make three where two are wanted, so the call must
    // both overwrite nodes and shorten the vector.
    for (int stale = 0; stale < 2; ++stale)
        nodes.emplace_back (tree.outside, KilnRectF { 0, 0, 1, 1 });
    recollectSkiaDrawNodes (nodes, tree.window);
    // A collection into an empty vector serves as the reference: whatever a reused node kept from
    // its earlier content would differ from it.
    const auto fresh = tree.collect();
    ASSERT_EQ (nodes.size(), 2u);
    ASSERT_EQ (fresh.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (nodes[i].scaffold, fresh[i].scaffold) << i;
        EXPECT_EQ (nodes[i].bounds, fresh[i].bounds) << i;
        EXPECT_EQ (nodes[i].clip, fresh[i].clip) << i;
        ASSERT_EQ (nodes[i].children.size(), fresh[i].children.size()) << i;
        for (size_t c = 0; c < nodes[i].children.size(); ++c)
            EXPECT_EQ (nodes[i].children[c].scaffold, fresh[i].children[c].scaffold) << i << "/" << c;
    }
    ASSERT_EQ (nodes[0].children.size(), 1u);
    EXPECT_EQ (nodes[0].children[0].scaffold, tree.hidden.getScaffold()) << "b hidden, the shown child in its place";
    EXPECT_EQ (nodes[1].scaffold, second.getScaffold());
    tree.window.removeChildComponent (&second);
}

//==============================================================================
TEST (DrawWithSkia, TheImageCoversTheRoundedUpAreaAtThePhysicalScale)
{
    // A software image keeps its pixels in main memory whatever the platform's native image type
    // is, so they can be read directly.
    juce::Image target (juce::Image::ARGB, 8, 8, true, juce::SoftwareImageType());
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        drawWithSkia (
            g,
            [] (SkCanvas* canvas) {
                SkPaint paint;
                paint.setColor (0xFFFF0000);
                // Fills a whole unit although only half a unit is requested. Without rounding up,
                // the area would be one physical pixel and (3, 3) would stay empty.
                canvas->drawRect (SkRect::MakeWH (1, 1), paint);
            },
            { 1.0f, 1.0f }, { 0.5f, 0.5f });
    }
    // ceil (0.5) = 1 unit, 2 physical pixels, drawn back over (1, 1)-(2, 2) in units.
    const std::tuple<int, int, bool> cases[] = { { 2, 2, true }, { 3, 3, true }, { 4, 3, false }, { 1, 2, false } };
    for (const auto& [x, y, red] : cases)
        EXPECT_EQ (target.getPixelAt (x, y) == juce::Colour (0xFFFF0000), red) << x << "," << y;
}

TEST (DrawWithSkia, AnEmptyAreaDrawsNothing)
{
    juce::Image target (juce::Image::ARGB, 4, 4, true, juce::SoftwareImageType());
    juce::Graphics g (target);
    int calls = 0;
    // A zero on either axis or a negative size counts as empty, and then the callback must not run
    // at all.
    const juce::Point<float> sizes[] = { { 0, 3 }, { 3, 0 }, { -2, 3 } };
    for (const auto& size : sizes)
        drawWithSkia (
            g, [&] (SkCanvas*) { ++calls; }, {}, size);
    EXPECT_EQ (calls, 0);
}

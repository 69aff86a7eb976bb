// The custom popup-menu items on their own: their ideal sizes, what they
// paint under the framework's look and feel and that they paint nothing,
// without throwing, under any other.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/foundation/menus/KilnDrawableCustomComponent.h"
#include "gui/foundation/menus/KilnPopupMenuCustomComponent.h"
#include "gui/foundation/menus/KilnPopupMenuHeader.h"

namespace
{
KilnDrawingElement filledRect (float x, float y, float width, float height, uint32_t colour)
{
    KilnDrawingElement element;
    // A closed path around the rectangle. The element's bounds are left unset, so its extent has
    // to come from this path.
    element.path.moveTo (x, y).lineTo (x + width, y).lineTo (x + width, y + height).lineTo (x, y + height).close();
    element.fillColour = colour;
    return element;
}

KilnDrawingElementList listOf (std::vector<KilnDrawingElement> elements)
{
    KilnDrawingElementList list;
    list.elements = std::move (elements);
    return list;
}

bool hasInk (const juce::Image& image)
{
    // Stops at the first pixel that is not fully transparent. An image without pixels counts as
    // having no ink.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

juce::Image snapshotOf (juce::Component& component)
{
    // Paints the component into an image without a window. The image takes the component's current
    // size, so each test sets a size first.
    return component.createComponentSnapshot (component.getLocalBounds());
}

/** Sets a look and feel on a component for the scope. */
class ScopedLookAndFeel
{
public:
    ScopedLookAndFeel (juce::Component& c, juce::LookAndFeel& lookAndFeel) : component (c)
    {
        // JUCE does not take ownership of the look and feel, so it must outlive this object.
        // Declaring the scope after both the component and the look and feel ensures that, since
        // locals are destroyed in reverse order.
        component.setLookAndFeel (&lookAndFeel);
    }
    // Null makes the component use its parent's or the default look and feel again.
    ~ScopedLookAndFeel() { component.setLookAndFeel (nullptr); }

private:
    juce::Component& component;
};

std::array<KilnDrawingElementList, 2> redAndBlueDrawings()
{
    // Two shapes that differ only in colour: red is drawn normally and blue while highlighted, so
    // one pixel tells which list was painted.
    return { listOf ({ filledRect (0, 2, 20, 8, 0xFFFF0000) }), listOf ({ filledRect (0, 2, 20, 8, 0xFF0000FF) }) };
}
} // namespace

TEST (PopupMenuHeader, MeasuresAndPaintsInTheHeaderStyleOrNothingUnderAnotherLookAndFeel)
{
    // Holding the wrapper keeps the framework's look and feel installed as JUCE's default, which
    // is how the header finds it.
    const auto wrapper = getSharedLookAndFeel();
    KilnPopupMenu::Header header ("Language");
    header.setSize (160, 24);

    // These are the sizes a menu proposes; under the framework's look and feel they are replaced.
    int width = 80, height = 16;
    header.getIdealSize (width, height);
    int expectedWidth = 0, expectedHeight = 0;
    // Measured directly with the header flag set, so the header is compared with the look and
    // feel's own answer and not with fixed numbers that depend on the font.
    wrapper->getLookAndFeel().measurePopupMenuItem ("Language", false, -1, expectedWidth, expectedHeight, {}, true);
    EXPECT_EQ (width, expectedWidth);
    EXPECT_EQ (height, expectedHeight);
    EXPECT_TRUE (hasInk (snapshotOf (header)));

    juce::LookAndFeel_V4 foreign;
    // Overrides the look and feel for this header only; the default stays the framework's.
    const ScopedLookAndFeel scoped (header, foreign);
    // Set back to the proposal, as the first measurement is still in these variables and would
    // hide whether the second call wrote to them.
    width = 80;
    height = 16;
    header.getIdealSize (width, height);
    EXPECT_EQ (width, 80) << "the size JUCE proposed stays";
    EXPECT_EQ (height, 16);
    EXPECT_FALSE (hasInk (snapshotOf (header)));
}

TEST (PopupMenuHeader, AddHeaderAddsAnUntriggeredItemTitledLikeTheHeader)
{
    juce::PopupMenu menu;
    KilnPopupMenu::addHeader (menu, "MIDI");
    juce::PopupMenu::MenuItemIterator items (menu);
    // The iterator starts before the first item, so next has to succeed before getItem may be
    // used.
    ASSERT_TRUE (items.next());
    const auto& item = items.getItem();
    EXPECT_EQ (item.itemID, -1);
    EXPECT_EQ (item.text, "MIDI");
    EXPECT_EQ (item.subMenu, nullptr);
    ASSERT_NE (item.customComponent, nullptr);
    EXPECT_EQ (item.customComponent->getName(), "MIDI");
    // A click on the header must not choose it and close the menu.
    EXPECT_FALSE (item.customComponent->isTriggeredAutomatically());
}

TEST (DrawableMenuItem, IdealSizeComesFromTheFirstListsExtent)
{
    // The width is 16 for the drawing's offset plus the extent, 16 + 20 = 36 in the first case.
    // The height is the bottom edge, 10, and not the rectangle's own 8. Flat or missing elements
    // leave just the 16.
    const struct
    {
        const char* name;
        std::vector<KilnDrawingElement> elements;
        int width, height;
    } cases[] = {
        { "one element at x 0..20, y 2..10", { filledRect (0, 2, 20, 8, 0xFF000000) }, 36, 10 },
        { "fractions round up", { filledRect (0.5f, 0, 20.2f, 9.5f, 0xFF000000) }, 37, 10 },
        { "stated bounds win over the path",
          { filledRect (0, 2, 20, 8, 0xFF000000),
            [] {
                // The path reaches 50, but the stated bounds end at 15 both ways. The height
                // therefore becomes 15, while the width still comes from the first element's 20.
                auto e = filledRect (0, 0, 50, 50, 0xFF000000);
                e.bounds = { 5, 5, 10, 10 };
                return e;
            }() },
          36,
          15 },
        { "flat elements do not count", { filledRect (0, 0, 40, 0, 0xFF000000), filledRect (0, 0, 0, 40, 0xFF000000) }, 16, 0 },
        { "no elements", {}, 16, 0 },
    };
    for (const auto& c : cases)
    {
        // The second list is empty here, so the size can only come from the first.
        KilnDrawableCustomComponent item (juce::PopupMenu::Item ("Mono"), { listOf (c.elements), listOf ({}) });
        // Starting at -1 shows that both values are written, even where the expected height is 0.
        int width = -1, height = -1;
        item.getIdealSize (width, height);
        EXPECT_EQ (width, c.width) << c.name;
        EXPECT_EQ (height, c.height) << c.name;
    }
}

TEST (DrawableMenuItem, DrawsTheItemLookWithTheDrawing16UnitsRight)
{
    const auto wrapper = getSharedLookAndFeel();
    KilnDrawableCustomComponent item (juce::PopupMenu::Item ("Mono"), redAndBlueDrawings());
    item.setSize (120, 24);

    const auto normal = snapshotOf (item);
    // The rectangle spans x 0 to 20 and y 2 to 10, so after the shift by 16 this pixel is at its
    // centre.
    EXPECT_EQ (normal.getPixelAt (16 + 10, 6), juce::Colour (0xFFFF0000));
    EXPECT_EQ (normal.getPixelAt (16 - 2, 6).getRed(), 0) << "nothing red left of the offset";
    EXPECT_EQ (normal.getPixelAt (1, 1).getAlpha(), 0) << "not highlighted";

    // Highlighting switches both the background and the list that is drawn, so a second snapshot
    // is needed.
    item.setHighlighted (true);
    const auto highlighted = snapshotOf (item);
    EXPECT_EQ (highlighted.getPixelAt (16 + 10, 6), juce::Colour (0xFF0000FF)) << "the second list";
    EXPECT_GT (highlighted.getPixelAt (1, 1).getAlpha(), 0) << "the highlighted background";
}

TEST (DrawableMenuItem, PaintsNothingAndDoesNotThrowUnderAnotherLookAndFeel)
{
    KilnDrawableCustomComponent item (juce::PopupMenu::Item ("Mono"), redAndBlueDrawings());
    item.setSize (120, 24);
    juce::LookAndFeel_V4 foreign;
    const ScopedLookAndFeel scoped (item, foreign);

    juce::Image image;
    // The image is assigned inside the check so that what was painted can be examined afterwards.
    EXPECT_NO_THROW (image = snapshotOf (item));
    EXPECT_FALSE (hasInk (image));
}

TEST (ContentMenuItem, IsAsLargeAsItsContentAndFillsOnlyWhileHighlighted)
{
    const auto wrapper = getSharedLookAndFeel();
    auto content = std::make_unique<juce::Component>();
    content->setSize (90, 30);
    // Taken before the move below, which hands the content over to the item and leaves the
    // unique_ptr empty.
    auto* contentPointer = content.get();
    KilnPopupMenu::CustomComponent item (std::move (content), 850, 1000);
    // Wider than the content, so the ideal width of 90 below must come from the content and not
    // from the item's own size.
    item.setSize (100, 30);

    int width = 0, height = 0;
    item.getIdealSize (width, height);
    EXPECT_EQ (width, 90);
    EXPECT_EQ (height, 30);
    EXPECT_EQ (contentPointer->getParentComponent(), &item);
    EXPECT_TRUE (contentPointer->isVisible());
    EXPECT_FALSE (item.isTriggeredAutomatically());
    // A plain component paints nothing itself, so any ink here would be the item's background.
    EXPECT_FALSE (hasInk (snapshotOf (item)));

    item.setHighlighted (true);
    const auto image = snapshotOf (item);
    const auto highlight = wrapper->getLookAndFeel().findColour (juce::PopupMenu::highlightedBackgroundColourId);
    // In an item of 100 by 30 the fill covers columns 1 to 98 and rows 1 to 28, so both outer
    // corners stay clear.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (99, 29).getAlpha(), 0);
    // Over a transparent image the fill keeps its own alpha, so it can be compared directly with
    // the look and feel's highlight colour.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), highlight.getAlpha());
    EXPECT_EQ (image.getPixelAt (98, 28).getAlpha(), highlight.getAlpha());
}

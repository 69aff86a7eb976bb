// Real popup menus in windows on the (virtual) display: a menu of every
// kind of item saved as a picture in the light and dark schemes, and the
// content item's click that closes the menus after its delay.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/foundation/menus/KilnDrawableCustomComponent.h"
#include "gui/foundation/menus/KilnPopupMenuCustomComponent.h"
#include "gui/foundation/menus/KilnPopupMenuHeader.h"
#include "support/FocusedOwnerWindow.h"
#include "support/JuceImagePng.h"
#include "support/ShownMenuWindow.h"
#include "support/MessagePump.h"

#include <chrono>
#include <string>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

/** Pumps messages for a while. */
void pumpFor (std::chrono::milliseconds duration)
{
    // The end time is fixed before the first message is handled. The condition stays false until
    // that time, so timers and paints run while the test waits; a plain sleep would hold them up.
    const auto end = Clock::now() + duration;
    swivel_test::pumpUntil ([&] { return Clock::now() >= end; });
}

// One closed, filled rectangle with corners (6, 6) and (60, 18), so 54 wide and 12 high. Two of
// these in different colours make up the drawn menu item.
KilnDrawingElementList squareDrawing (uint32_t colour)
{
    KilnDrawingElement element;
    element.path.moveTo (6, 6).lineTo (60, 6).lineTo (60, 18).lineTo (6, 18).close();
    element.fillColour = colour;
    KilnDrawingElementList list;
    list.elements.push_back (element);
    return list;
}

/** A menu of every kind of item, shown at the top left of the display. */
class ShownMenu
{
public:
    /** `dismissDelayMs`: the content item's. */
    explicit ShownMenu (int dismissDelayMs = 0)
    {
        // The submenu is filled before addSubMenu() takes it: a PopupMenu is passed by value, so
        // items added to it later would not show.
        juce::PopupMenu languages;
        languages.addItem (20, "English", true, true);
        languages.addItem (21, "Deutsch");

        KilnPopupMenu::addHeader (menu, "Settings");
        menu.addSubMenu ("Language", languages);
        menu.addItem (2, "MIDI Learn", true, true);
        menu.addItem (3, "Preferences");
        menu.addItem (4, "Reset Meters", false);
        menu.addSeparator();
        menu.addItem (5, "User Manual");
        menu.addItem (6, "Copy as URL");
        // A drawn label in place of the item's text.
        juce::PopupMenu::Item drawable;
        // The id is given twice, here for the component that draws the item and below as
        // addCustomItem()'s own id. The two have to agree.
        drawable.itemID = 7;
        drawable.isTicked = true;
        menu.addCustomItem (7,
                            std::make_unique<KilnDrawableCustomComponent> (
                                drawable, std::array { squareDrawing (0xFF3366CC), squareDrawing (0xFFCC3366) }),
                            nullptr, "Centre");
        auto content = std::make_unique<juce::Label> ("load", "Processing load 3 %");
        content->setSize (180, 24);
        // The label has no parent yet, so the colour comes from the default look-and-feel at this
        // moment and is then fixed in the label. A test must therefore choose its scheme before it
        // makes a ShownMenu.
        content->setColour (juce::Label::textColourId, content->findColour (juce::PopupMenu::textColourId));
        auto item = std::make_unique<KilnPopupMenu::CustomComponent> (std::move (content), dismissDelayMs, 1000);
        // The pointer is taken before the move empties the unique_ptr. It stays valid for as long
        // as `menu` lives, because the menu's item holds a reference to the component.
        contentItem = item.get();
        menu.addCustomItem (351, std::move (item), nullptr, "Processing load");

        // Returns at once; the menu opens and closes while messages are pumped. The callback
        // writes to this object, which ties the object's lifetime to the menu's.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 40, 40, 1, 1 }), [this] (int) { closed = true; });
    }

    ~ShownMenu()
    {
        // Dismissing only starts the closing. The wait lets the callback run while `closed` still
        // exists, and keeps this menu from overlapping with the next one.
        juce::PopupMenu::dismissAllActiveMenus();
        swivel_test::pumpUntil ([this] { return closed; });
    }

    // Declared first, so it exists before the menu is shown and is destroyed after it.
    swivel_test::FocusedOwnerWindow owner;
    juce::PopupMenu menu;
    KilnPopupMenu::CustomComponent* contentItem = nullptr;
    bool closed = false;
};

// A single left click at (5, 5) without dragging, made by hand. It is passed straight to
// mouseDown(), so neither the pointer's real position nor hit testing plays a part.
juce::MouseEvent clickOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f },
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0, 0, 0,
                             0, &component, &component, now, { 5.0f, 5.0f }, now, 1, false);
}
} // namespace

TEST (PopupMenuWindows, MenusShowEveryKindOfItemInBothSchemes)
{
    const auto wrapper = getSharedLookAndFeel();
    for (const auto& [scheme, name, background] :
         { std::tuple { KilnColourSchemes::light, "menu-light", 0xFFF2F2F2u },
           std::tuple { KilnColourSchemes::dark, "menu-dark", 0xFF2A2A2Au } })
    {
        // Set before the menu is built, since the content label copies its text colour while it is
        // constructed.
        wrapper->getLookAndFeel().setColourScheme (scheme);
        ShownMenu shown;
        ASSERT_TRUE (swivel_test::pumpUntil ([] { return swivel_test::findShownMenuWindow() != nullptr; })) << name;
        pumpFor (std::chrono::milliseconds (100));
        auto* window = swivel_test::findShownMenuWindow();
        ASSERT_NE (window, nullptr);

        // At scale 2 the picture has twice the window's width and height, so pixel row 3 below
        // lies about 1.5 units under the window's top edge, above the items.
        const auto image = window->createComponentSnapshot (window->getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (swivel_test::writeJuceImagePng (image, name));

        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, 3).getARGB(), background) << name;
        int languageWidth = 0, languageHeight = 0;
        // The look-and-feel names the width it wants for an item at a standard height of 25; a
        // narrower window would cut that item's text.
        wrapper->getLookAndFeel().getIdealPopupMenuItemSizeWithOptions ("Language", false, 25, languageWidth, languageHeight, {});
        EXPECT_GE (window->getWidth(), languageWidth) << name << ": no item is cut";
    }
    // The look-and-feel is shared, so a dark scheme left here would carry over into later tests.
    wrapper->getLookAndFeel().setColourScheme (KilnColourSchemes::light);
}

TEST (PopupMenuWindows, ClickingAContentItemClosesTheMenusAfterItsDelayNotAtOnce)
{
    const auto wrapper = getSharedLookAndFeel();
    {
        // The inner scope ends this menu, and waits for its callback, before the delayed one
        // opens.
        ShownMenu withoutDelay (0);
        ASSERT_TRUE (swivel_test::pumpUntil ([&] { return withoutDelay.contentItem->isShowing(); }));
        withoutDelay.contentItem->mouseDown (clickOn (*withoutDelay.contentItem));
        pumpFor (std::chrono::milliseconds (200));
        EXPECT_FALSE (withoutDelay.closed) << "without a delay a click leaves the menu open";
    }

    ShownMenu delayed (400);
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return delayed.contentItem->isShowing(); }));
    // Read before the click, so the measured time includes the whole delay.
    const auto clicked = Clock::now();
    delayed.contentItem->mouseDown (clickOn (*delayed.contentItem));
    EXPECT_FALSE (delayed.closed) << "not at once";
    // Only a lower bound: a busy machine may close the menu late, never early.
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return delayed.closed; }));
    // 380 rather than 400 leaves 20 ms for the coarseness of timers.
    EXPECT_GE (Clock::now() - clicked, std::chrono::milliseconds (380));
    EXPECT_TRUE (swivel_test::pumpUntil ([] { return swivel_test::findShownMenuWindow() == nullptr; }));
}

// Pictures of the browser panel in both colour schemes, composed as the
// render pass composes its painters (each clipped to its component): open
// and closed sections, the default glyph, the current preset highlighted and
// scrolled into view, the scroll bar plain and hot, the preset menu open over
// the panel, and the notice of a write that failed. In png/.

#include "support/JuceGuiEnvironment.h"

#include "PresetViewFixture.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "support/ClippedComponentTree.h"
#include "support/JuceImagePng.h"
#include "support/PresetFileFaults.h"
#include "support/RasterCanvas.h"
#include "support/ShownMenuWindow.h"
#include "support/SyntheticMouse.h"

#include <string>

using namespace swivel_test;

namespace
{
/** The main area's colour under the panel, then the panel. */
std::unique_ptr<RasterCanvas> paintBrowser (KilnPresetView& view)
{
    auto raster = std::make_unique<RasterCanvas> (view.getWidth(), view.getHeight());
    SkPaint mainArea;
    mainArea.setColor (view.getScaffold()->findColour (KilnColourIds::mainArea) | 0xFF000000u);
    raster->canvas()->drawRect (SkRect::MakeWH (float (view.getWidth()), float (view.getHeight())), mainArea);
    raster->canvas()->save();
    // Cancels the view's own position in its parent, so the view's top left corner falls on pixel
    // 0, 0 and the tests can use view coordinates.
    raster->canvas()->translate (float (-view.getX()), float (-view.getY()));
    paintClippedComponentTree (raster->canvas(), view);
    raster->canvas()->restore();
    return raster;
}

juce::Image imageOf (const RasterCanvas& raster)
{
    juce::Image image (juce::Image::ARGB, raster.width(), raster.height(), true);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    // Pixels are copied as raw 32-bit words, which relies on the raster and JUCE packing ARGB
    // alike. Premultiplied alpha makes no difference for the browser pictures, as paintBrowser
    // lays an opaque ground first.
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            *reinterpret_cast<uint32_t*> (pixels.getPixelPointer (x, y)) = raster.pixel (x, y);
    return image;
}

/** The long list with "Other" closed, P33 the default and P30 current. */
json pictureUserDocument()
{
    // The changes are made in the JSON before a fixture reads it, so the default and the note
    // arrive as if loaded from a file.
    auto user = longUserDocument();
    user["RQ4M"]["favorite"] = "u-33";
    user["RQ4M"]["sections"][0]["presets"][31]["note"] = "a note after the name, in italics";
    return user;
}

struct PictureSchemeScope
{
    explicit PictureSchemeScope (int scheme) { lookAndFeel->getLookAndFeel().setColourScheme (scheme); }
    ~PictureSchemeScope() { lookAndFeel->getLookAndFeel().setColourScheme (KilnColourSchemes::light); }
    std::shared_ptr<KilnLookAndFeelWrapper> lookAndFeel = getSharedLookAndFeel();
};

/** The browser for the pictures, in a scheme. */
struct PictureBrowser
{
    explicit PictureBrowser (int scheme) : scope (scheme)
    {
        // The section is closed before the view opens, and the preset is selected afterwards, so
        // the open view has to scroll to it.
        fixture.controller().setSectionExpanded (1, false);
        fixture.view->lookAndFeelChanged();
        fixture.open();
        fixture.controller().selectPreset (fixture.indexOf ("u-30"), 1, true);
        name = scheme == KilnColourSchemes::dark ? "dark" : "light";
    }

    // Must stay the first member: the scheme is then set before the fixture builds its view and
    // reset after the view is destroyed.
    PictureSchemeScope scope;
    PresetViewFixture fixture { pictureUserDocument() };
    std::string name;
};
} // namespace

TEST (PresetViewPictures, TheBrowserWithItsScrollBarPlainAndHot)
{
    for (int scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        PictureBrowser browser (scheme);
        SCOPED_TRACE (browser.name);
        auto& view = *browser.fixture.view;
        auto& bar = view.getViewport().getVerticalScrollBar();
        ASSERT_TRUE (bar.isVisible());
        EXPECT_GT (view.getViewport().getLastVisibleArea().getY(), 0) << "P30 scrolled into view";

        const auto plain = paintBrowser (view);
        plain->writePng ("preset-browser-" + browser.name);
        // The flag is set on the painter directly, without a mouse. Nothing else changes between
        // the two paintings, so any difference comes from it.
        bar.getPainter().hot.store (true);
        const auto hot = paintBrowser (view);
        hot->writePng ("preset-browser-hot-bar-" + browser.name);

        // The bar's position counts from the viewport and the thumb's start from the bar, so the
        // offsets add up to view coordinates. A thumb starting at 100 with size 50 is sampled at
        // 125 along the bar.
        const int thumbX = view.getViewport().getX() + bar.getX() + 4;
        const int thumbY = view.getViewport().getY() + bar.getY() + bar.getThumbStart() + bar.getThumbSize() / 2;
        EXPECT_NE (plain->pixel (thumbX, thumbY), hot->pixel (thumbX, thumbY)) << "the hot thumb is brighter";
        // Row 30 is six pixels below the viewport's top. The list is scrolled down by then, so the
        // thumb lies further down.
        EXPECT_EQ (plain->pixel (thumbX, 30), hot->pixel (thumbX, 30)) << "elsewhere the same";
        EXPECT_NE (plain->pixel (thumbX, thumbY), plain->pixel (thumbX - 10, thumbY)) << "the thumb shows";

        bar.getPainter().hot.store (false);
        juce::MouseWheelDetails wheel {};
        // Far more than the list can scroll, so the viewport stops at its end and the visible
        // bottom meets the content's height.
        wheel.deltaY = -100.0f;
        view.getViewport().mouseWheelMove (mouseEventOn (view.getViewport(), { 100, 100 }, {}, 1000, { 100, 100 }, 1000), wheel);
        paintBrowser (view)->writePng ("preset-browser-end-" + browser.name);
        EXPECT_EQ (view.getViewport().getLastVisibleArea().getBottom(), view.getContent()->getHeight()) << "the closed section and the factory";
    }
}

TEST (PresetViewPictures, TheBrowserWithThePresetMenuOpen)
{
    for (int scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        PictureBrowser browser (scheme);
        SCOPED_TRACE (browser.name);
        auto& view = *browser.fixture.view;
        view.showCurrentPresetMenu();
        // The menu window appears through the message loop, so the test pumps messages until it
        // exists, and then until it has a size worth a snapshot.
        ASSERT_TRUE (pumpUntil ([] { return findShownMenuWindow() != nullptr; }));
        auto* menu = findShownMenuWindow();
        ASSERT_TRUE (pumpUntil ([&] { return menu->getWidth() > 0 && menu->getHeight() > 0; }));

        auto picture = imageOf (*paintBrowser (view));
        const auto menuImage = menu->createComponentSnapshot (menu->getLocalBounds());
        // The menu is a window of its own and not a child of the view. The difference of the
        // screen positions gives its place in the picture.
        const auto at = menu->getScreenPosition() - view.getScreenPosition();
        {
            // The inner scope ends the graphics context before the image is written.
            juce::Graphics g (picture);
            g.drawImageAt (menuImage, at.x, at.y);
        }
        EXPECT_TRUE (writeJuceImagePng (picture, "preset-browser-menu-" + browser.name));
        EXPECT_LT (std::abs (at.x - view.getButton (1).getX()), 40) << "under the menu button";
        juce::PopupMenu::dismissAllActiveMenus();
        // Waits for the second recorded entry before the browser is destroyed, so the closing menu
        // does not run on into the next scheme's pass.
        ASSERT_TRUE (pumpUntil ([&] { return browser.fixture.requests.menus.size() == 2; }));
    }
}

TEST (PresetViewPictures, TheNoticeOfAWriteThatFailed)
{
    for (int scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        PictureBrowser browser (scheme);
        SCOPED_TRACE (browser.name);
        auto& view = *browser.fixture.view;
        // The write has to wait for a lock that stays held, so a short limit makes it fail
        // quickly.
        browser.fixture.controller().setFileLockTimeout (std::chrono::milliseconds (50));
        const PresetFileFault* lockHeld = nullptr;
        // The fault is found by a part of its name. With several matches the last one wins, and
        // the assertion below guards the pointer before it is used.
        for (const auto& fault : presetFileFaults)
            if (std::string (fault.name).find ("lock") != std::string::npos)
                lockHeld = &fault;
        ASSERT_NE (lockHeld, nullptr);
        // The lock must be held while the key is typed and freed before settling. The key still
        // counts as handled, although its write fails.
        const auto undo = lockHeld->arrange (browser.fixture.instance.files);
        EXPECT_TRUE (browser.fixture.type ('f'));
        undo();
        browser.fixture.settle();
        ASSERT_TRUE (view.getNotice().isVisible());

        const auto picture = paintBrowser (view);
        picture->writePng ("preset-browser-notice-" + browser.name);
        EXPECT_EQ (view.getNotice().getBounds(), juce::Rectangle<int> (0, 24, 391, KilnPresetNotice::stripHeight));
        // Both rectangles start at y 24, so the notice lies over the top of the list instead of
        // pushing it down.
        EXPECT_EQ (view.getViewport().getBounds(), juce::Rectangle<int> (0, 24, 391, 326)) << "the notice moves nothing";
        const uint32_t strip = view.getScaffold()->findColour (KilnColourIds::brand) | 0xFF000000u;
        // Column 390 is the last of 391, and two rows into the strip keeps the sample near its
        // corner, away from the text.
        EXPECT_EQ (picture->pixel (390, 24 + 2), strip);
    }
}

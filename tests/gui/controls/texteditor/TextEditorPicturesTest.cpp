// Pictures of text fields, light and dark at scale 2, written into png/ in
// this folder of the build tree: one sheet per scheme with, top to bottom,
// an empty field with its placeholder, a focused field with its caret, one
// with a selection, a masked one, a read-only one, one scrolled to the end
// of a long text, and Hebrew mixed with Latin; and the real context menu.

#include "TextEditorFixture.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "support/JuceImagePng.h"
#include "support/MessagePump.h"
#include "support/RasterCanvas.h"
#include "support/ShownMenuWindow.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
// The first test paints seven fields below one another straight through their painters, without a
// window, then reads pixels back to check the fill and the text. The second opens the real context
// menu over a field in a desktop window and runs the message loop until it can be photographed.
// Both go through a light and a dark scheme and write one picture for each. Sizes here are
// unscaled, so whatever reads the sheet's pixels must multiply them by the scale first.
constexpr int pictureCellWidth = 240, pictureCellHeight = 44, fieldWidth = 220, fieldHeight = 30;

/** How many pixels of the rectangle (exclusive) are light: text, caret and
    placeholder over a dark field. */
int lightPixels (const RasterCanvas& sheet, int left, int top, int right, int bottom)
{
    // The light sheet's own background passes this test as well, so the rectangle must stay inside
    // a field, whose two possible colours are both darker than 0x90.
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += sheet.red (x, y) > 0x90 && sheet.green (x, y) > 0x90 ? 1 : 0;
    return count;
}

struct FieldLook
{
    const char* name;
    bool focused;
    // Runs on a new field before its focus state is set.
    std::function<void (KilnTextEditor&)> apply;
};
} // namespace

TEST (TextEditorPictures, FieldsInEveryLookLightAndDark)
{
    // The placeholder is half-transparent white: over the dark field's 0x2b it blends to about
    // 149, just above the 0x90 (144) that lightPixels asks for.
    const std::vector<FieldLook> looks {
        { "placeholder", false, [] (KilnTextEditor& f) { f.setPlaceholder ("Preset name", 0x80ffffff); } },
        { "caret", true, [] (KilnTextEditor& f) { f.setText ("Warm Pad"); f.moveCaret (4, false); } },
        { "selection", true, [] (KilnTextEditor& f) { f.setText ("Warm Pad"); f.setHighlightedRegion ({ 5, 8 }); } },
        { "masked", true, [] (KilnTextEditor& f) { f.setMasked (true); f.setText ("secret"); f.moveCaret (6, false); } },
        { "read-only", true, [] (KilnTextEditor& f) { f.setReadOnly (true); f.setText ("https://example.com/3.15.0?w=120"); } },
        { "scrolled", true, [] (KilnTextEditor& f) { f.setText ("A rather long preset name that does not fit"); f.moveCaret (44, false); } },
        { "hebrew", true, [] (KilnTextEditor& f) { f.setText (juce::String::fromUTF8 ("Pad \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 2")); f.setHighlightedRegion ({ 4, 8 }); } },
    };

    for (const int scheme : { 0, 1 })
    {
        constexpr float scale = 2;
        // Seven rows give 480 by 616 pixels.
        RasterCanvas sheet (static_cast<int> (scale * pictureCellWidth), static_cast<int> (scale * pictureCellHeight * static_cast<float> (looks.size())));
        const uint32_t background = scheme == 1 ? 0xff1a1a1a : 0xffc9ccd9;
        const uint32_t fieldColour = scheme == 1 ? 0xff2b2b33 : 0xff4a4e6e;
        sheet.canvas()->clear (background);
        // Set once for the whole sheet; the save and restore around each row undo only that row's
        // shift.
        sheet.canvas()->scale (scale, scale);
        for (std::size_t row = 0; row < looks.size(); ++row)
        {
            KilnTextEditor field;
            field.setBounds (0, 0, fieldWidth, fieldHeight);
            field.getScaffold()->setColour (KilnTextEditor::Painter::fieldColourId, fieldColour);
            looks[row].apply (field);
            // These fields are in no window and cannot gain the real focus, so the state the
            // painter reads is set directly.
            field.getScaffold()->focusRelation = looks[row].focused ? 1 : 0;

            sheet.canvas()->save();
            // The shift centres a 220 by 30 field in its 240 by 44 cell.
            sheet.canvas()->translate (10, 7 + static_cast<float> (row * pictureCellHeight));
            // A single frame is painted, so the blink has to start in its visible half for the
            // caret to appear.
            field.getPainter().restartBlink();
            field.getPainter().paint (sheet.canvas());
            sheet.canvas()->restore();
        }
        // The picture is written before the checks, so it is there to look at when one of them
        // fails.
        sheet.writePng (std::string ("text-fields-") + (scheme == 1 ? "dark" : "light") + "-x2");

        for (std::size_t row = 0; row < looks.size(); ++row)
        {
            // The field's rectangle on the sheet, in pixels.
            const int left = static_cast<int> (scale * 10), right = static_cast<int> (scale * (10 + fieldWidth));
            // For the second row this is 2 x (7 + 44) = 102, and the bottom is 162.
            const int top = static_cast<int> (scale * (7 + static_cast<float> (row * pictureCellHeight)));
            const int bottom = top + static_cast<int> (scale * fieldHeight);
            EXPECT_EQ (sheet.pixel ((left + right) / 2, bottom - 14), fieldColour) << looks[row].name << ": the field is filled in its colour";
            EXPECT_GT (lightPixels (sheet, left + 12, top + 12, right - 12, bottom - 12), 200) << looks[row].name << ": the field shows its text";
        }
    }
}

TEST (TextEditorPictures, TheRealContextMenu)
{
    // The look and feel is shared, so the scheme set in the loop outlasts each round and is put
    // back to light at the end.
    const auto wrapper = getSharedLookAndFeel();
    for (const auto scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        wrapper->getLookAndFeel().setColourScheme (scheme);
        juce::Component window;
        window.setLookAndFeel (&wrapper->getLookAndFeel());
        window.setBounds (40, 40, 300, 200);
        KilnTextEditor field;
        field.setBounds (10, 10, 200, 30);
        window.addAndMakeVisible (field);
        window.addToDesktop (0);
        window.setVisible (true);
        field.setText ("Warm Pad");
        // With a selection the menu shows Copy enabled.
        field.setHighlightedRegion ({ 5, 8 });

        // The call returns at once; the menu's window appears only while messages are being
        // handled.
        field.makeContextMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&field).withMaximumNumColumns (1).withStandardItemHeight (22));
        ASSERT_TRUE (pumpUntil ([] { return findShownMenuWindow() != nullptr; }));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (100);
        pumpUntil ([&] { return std::chrono::steady_clock::now() >= until; });
        // Looked up again, because handling messages for another 100 ms could have closed the
        // window found before.
        auto* menu = findShownMenuWindow();
        ASSERT_NE (menu, nullptr);
        const auto image = menu->createComponentSnapshot (menu->getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (writeJuceImagePng (image, scheme == KilnColourSchemes::dark ? "context-menu-dark-x2" : "context-menu-light-x2"));

        juce::PopupMenu::dismissAllActiveMenus();
        // Closing also needs the message loop. The menu must be gone before the field it is
        // attached to is destroyed at the end of this round.
        pumpUntil ([] { return findShownMenuWindow() == nullptr; });
        window.setLookAndFeel (nullptr);
        window.removeFromDesktop();
    }
    wrapper->getLookAndFeel().setColourScheme (KilnColourSchemes::light);
}

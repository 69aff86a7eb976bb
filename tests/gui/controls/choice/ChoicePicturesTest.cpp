// Pictures of the choice controls with their drawn backgrounds and labels:
// one sheet per colour scheme and scale, a row per control and a column per
// state, and the real popup menus of Level Pan Law (drawn labels) and Delay
// Pan Mult (value texts), written into png/ in this folder of the build tree.

#include "ChoiceFixture.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "support/FocusRingPicture.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/MessagePump.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"

#include <functional>
#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
// Cells are in unscaled units. Each control is drawn 8 in from its cell's left and top, so one of
// up to 256 by 64 keeps a margin of 8 on every side.
constexpr int choiceCellWidth = 272, choiceCellHeight = 80;

// The order here is the order of the rows, and the number of entries sets the height of the sheet:
// 12 controls at 80 each give 960 at scale 1.
const std::vector<unsigned> choiceControls { KilnParam::MasterOnOff, KilnParam::LevelPanFlip, KilnParam::LevelPanMode,
                                             KilnParam::DelayPanFlip, KilnParam::DelayPanMult, KilnParam::SpectralPanFlip,
                                             KilnParam::PhasePanFlip, KilnParam::PhasePanMult, KilnParam::LeftPolarity,
                                             KilnParam::RightPolarity, KilnParam::FlipLR, KilnParam::LevelPanLaw };

struct ChoiceState
{
    // Not just a caption: drawCell compares it with "focused" to decide whether the focus ring is
    // drawn, so renaming that state loses the ring.
    const char* name;
    bool second; ///< the second value rather than the first
    // Puts the control into the state before its animations are run to their end. May be empty,
    // which drawCell tests first because calling an empty std::function throws.
    std::function<void (KilnIndexedControl&)> apply;
};

class ChoicePictures : public ChoiceFixture
{
protected:
    // Builds a fresh control for the cell, lets its animations settle off the sheet, then paints
    // it once in place. The control is deleted at the end, so no state passes from one cell to the
    // next.
    void drawCell (SkCanvas* canvas, unsigned index, const ChoiceState& state, int scheme, int column, int row)
    {
        auto& control = addChoice (index, state.second ? 1.0f : 0.0f);
        control.setLanguage ({ 0, scheme }, true);
        control.needsRedraw (true);
        if (state.apply)
            state.apply (control);
        // Takes the frames in between, so that half-finished stages of a transition don't pile up
        // beneath the final picture.
        RasterCanvas scratch (choiceCellWidth, choiceCellHeight);
        // Ends as soon as the painter is at rest. The limit of 60 frames keeps an animation that
        // never settles from hanging the test.
        for (int frame = 0; frame < 60 && control.painter->isAnimating(); ++frame)
        {
            control.painter->paint (scratch.canvas());
            control.needsRedraw (true);
        }

        canvas->save();
        // Column 3, row 2 starts at 3 * 272 + 8 = 824 across and 2 * 80 + 8 = 168 down. The
        // sheet's own scale multiplies this, and the save and restore around it keep the offsets
        // of the cells from adding up.
        canvas->translate (static_cast<float> (column * choiceCellWidth) + 8.0f, static_cast<float> (row * choiceCellHeight) + 8.0f);
        control.painter->paint (canvas);
        if (std::string (state.name) == "focused")
            drawShownRing (canvas, control);
        canvas->restore();
        editor.deleteAllChildren();
    }

    /** Opens the control's real menu, waits for its window and writes its snapshot. */
    void writeMenuPicture (unsigned index, float plain, int scheme, const std::string& name)
    {
        KilnLookAndFeel lookAndFeel;
        lookAndFeel.setColourScheme (scheme);
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        auto& control = addChoice (index, plain);
        control.setLanguage ({ 0, scheme }, true);
        // Replaces the fixture's recording presenter, since a picture needs a real window. The
        // menu arrives const and showMenuAsync isn't, hence the copy.
        control.menuPresenter = [] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> finished) {
            juce::PopupMenu shown (menu);
            shown.showMenuAsync (options, std::move (finished));
        };
        // Counted before the menu is asked for, because the window is recognised by the desktop's
        // count going up.
        const int before = juce::Desktop::getInstance().getNumComponents();
        control.showChoiceMenu();
        ASSERT_TRUE (pumpUntil ([before] { return juce::Desktop::getInstance().getNumComponents() > before; }));
        auto* menuWindow = juce::Desktop::getInstance().getComponent (juce::Desktop::getInstance().getNumComponents() - 1);
        // The window may be on the desktop before it has a size, and a snapshot of empty bounds
        // would hold no picture.
        pumpUntil ([menuWindow] { return menuWindow->getWidth() > 0; });
        const auto image = menuWindow->createComponentSnapshot (menuWindow->getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (writeJuceImagePng (image, name));
        // The snapshot is at scale 2, so the menu must be at least as wide as the button: for a
        // button 202 wide the image needs 404 pixels or more.
        EXPECT_GT (image.getWidth(), static_cast<int> (2.0f * control.button.width) - 1);
        juce::PopupMenu::dismissAllActiveMenus();
        // The dismissal reaches the control through the message loop. Pumping until the control
        // has closed its menu lets the callback run while the control still exists.
        pumpUntil ([&control] { return ! control.menuOpen; });
        editor.deleteAllChildren();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
};
} // namespace

TEST_F (ChoicePictures, TheChoiceControlsInEveryStateLightAndDarkAtScalesOneAndTwo)
{
    const std::vector<ChoiceState> states {
        { "first value", false, {} },
        { "second value", true, {} },
        { "disabled", true,
          [] (KilnIndexedControl& c) {
              // Sets the flag directly instead of switching the master parameter off, then has the
              // control work out its state from it.
              c.disabledBy[KilnParam::MasterOnOff].store (true);
              c.updateDisabledState();
              c.needsRedraw (true);
          } },
        { "hovered", true,
          [] (KilnIndexedControl& c) {
              c.mouseEnter (pointerEntering (c));
              c.mouseMove (Pointer { c }.at ({ c.upZone.x + 5.0f, 30.0f }, 0));
          } },
        { "locked", true,
          [] (KilnIndexedControl& c) {
              c.setLocked (true);
              c.needsRedraw (true);
          } },
        { "focused", true, {} },
    };

    for (const int scheme : { 0, 1 })
        for (const float scale : { 1.0f, 2.0f })
        {
            // Six states by twelve controls: 1632 by 960 pixels at scale 1, and 3264 by 1920 at
            // scale 2.
            RasterCanvas sheet (static_cast<int> (scale * choiceCellWidth * static_cast<float> (states.size())),
                                static_cast<int> (scale * choiceCellHeight * static_cast<float> (choiceControls.size())));
            sheet.canvas()->clear (scheme == 1 ? 0xff1a1a1a : 0xfff7f7f7);
            sheet.canvas()->scale (scale, scale);
            for (std::size_t row = 0; row < choiceControls.size(); ++row)
                for (std::size_t column = 0; column < states.size(); ++column)
                    drawCell (sheet.canvas(), choiceControls[row], states[column], scheme, static_cast<int> (column), static_cast<int> (row));

            sheet.writePng (std::string ("choice-controls-") + (scheme == 1 ? "dark" : "light") + "-x" + std::to_string (static_cast<int> (scale)));
            EXPECT_GT (sheet.inkBounds().right, 0);
        }
}

TEST_F (ChoicePictures, TheRealMenusOfTheLawAndOfAMultLightAndDark)
{
    for (const int scheme : { 0, 1 })
    {
        const std::string suffix = scheme == 1 ? "dark" : "light";
        writeMenuPicture (KilnParam::LevelPanLaw, 2, scheme, "level-pan-law-menu-" + suffix);
        writeMenuPicture (KilnParam::DelayPanMult, 1, scheme, "delay-pan-mult-menu-" + suffix);
    }
}

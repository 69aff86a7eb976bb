// Every parameter's control built from its class selector, as the editor
// builds them, and pictures of them all in place over the window's layout
// layers: one image per state, light and dark, at scales 1 and 2.

#include "../base/ControlFixture.h"
#include "gui/foundation/layout/KilnLayoutComponent.h"
#include "product/KilnParameterConversions.h"
#include "support/ControlFactory.h"
#include "support/FocusRingPicture.h"
#include "support/JuceGuiEnvironment.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
// The first test checks which kind of control each parameter index gets and where the control is
// placed; the second paints all of them over the layout layers for viewing by eye. For a picture,
// buildAll makes a new set of controls in one colour scheme, a SheetState alters each of them,
// settle runs their animations out, and only then are they painted at both scales. The pictures
// are not compared with stored ones; the test only asks that something was drawn.
constexpr int windowWidth = 709, windowHeight = 402;

struct SheetState
{
    const char* name;
    // May be empty, as for the enabled and focused states. Calling an empty std::function throws,
    // so it is tested before use.
    std::function<void (KilnControl&)> apply;
};

class ControlSheet : public ControlFixture
{
protected:
    /** Every control the factory builds, showing its parameter's default. */
    std::vector<std::unique_ptr<KilnControl>> buildAll (int scheme)
    {
        std::vector<std::unique_ptr<KilnControl>> controls;
        // An index for which the factory returns null is skipped here; the first test is the one
        // that insists on a control for every index.
        for (unsigned index = 0; index < KilnParam::count; ++index)
            if (auto control = makeControlFor (processor, index))
            {
                control->setClock (clock.inputClock());
                control->setLanguage ({ 0, scheme }, true);
                control->setDisplayedValue (parameter (index).getValue());
                // Comes last, so that the redraw takes in the scheme and the value set just
                // before.
                control->needsRedraw (true);
                controls.push_back (std::move (control));
            }
        return controls;
    }

    /** Paints frames until every control's animations have run out. */
    static void settle (std::vector<std::unique_ptr<KilnControl>>& controls)
    {
        // A throwaway canvas: the frames are painted only to move the animations on, and what they
        // draw is dropped. The limit of 60 frames per control ends the loop even if an animation
        // never finishes.
        RasterCanvas scratch (260, 200);
        for (auto& control : controls)
            for (int frame = 0; frame < 60 && control->painter->isAnimating(); ++frame)
            {
                control->painter->paint (scratch.canvas());
                control->needsRedraw (true);
            }
    }
};
} // namespace

TEST_F (ControlSheet, EachClassSelectorGivesItsKindAndTheFactoryBuildsAll28)
{
    std::map<std::string, std::vector<unsigned>> byKind;
    // Indices are added in ascending order, and vectors compare in order, so the lists below must
    // keep the order of the parameter indices too.
    for (unsigned index = 0; index < KilnParam::count; ++index)
        byKind[controlKindName (index)].push_back (index);

    const std::map<std::string, std::vector<unsigned>> expected {
        { "choice",
          { KilnParam::MasterOnOff, KilnParam::LevelPanFlip, KilnParam::LevelPanMode, KilnParam::DelayPanFlip, KilnParam::DelayPanMult,
            KilnParam::SpectralPanFlip, KilnParam::PhasePanFlip, KilnParam::PhasePanMult, KilnParam::LeftPolarity,
            KilnParam::RightPolarity, KilnParam::FlipLR, KilnParam::LevelPanLaw } },
        { "number",
          { KilnParam::LeftTrim, KilnParam::RightTrim, KilnParam::PanGlideTime, KilnParam::StereoWidth, KilnParam::PreprocessInputGain,
            KilnParam::PostprocessOutputGain } },
        { "slider", { KilnParam::MasterPan, KilnParam::LevelPanAmt, KilnParam::DelayPanAmt, KilnParam::SpectralPanAmt, KilnParam::PhasePanAmt } },
        { "toggle",
          { KilnParam::LevelPanOnOff, KilnParam::DelayPanOnOff, KilnParam::SpectralPanOnOff, KilnParam::PhasePanOnOff,
            KilnParam::LevelPanVolComp } },
    };
    // Comparing whole maps catches a missing, extra or misplaced index at once. The lists hold 12
    // + 6 + 5 + 5 = 28 indices.
    EXPECT_EQ (byKind, expected);

    for (unsigned index = 0; index < KilnParam::count; ++index)
    {
        SCOPED_TRACE (index);
        const auto control = makeControlFor (processor, index);
        // An assertion that ends the test, because the pointer is used right below.
        ASSERT_NE (control, nullptr);
        {
            EXPECT_EQ (control->parameterIndex, index);
            // A component's bounds are whole pixels, so the layout's fractional bounds are
            // truncated before comparing.
            EXPECT_EQ (control->getBounds(), juce::Rectangle<int> (control->info.bounds.truncated().x, control->info.bounds.truncated().y,
                                                                   control->info.bounds.truncated().width,
                                                                   control->info.bounds.truncated().height));
        }
    }
}

TEST_F (ControlSheet, PicturesOfAll28ControlsInPlaceOverTheWindowInEachState)
{
    const std::vector<SheetState> states {
        { "enabled", {} },
        { "disabled",
          [] (KilnControl& c) {
              // Setting the flag alone is not enough: updateDisabledState has to follow it, and
              // then the redraw.
              c.disabledBy[KilnParam::MasterOnOff].store (true);
              c.updateDisabledState();
              c.needsRedraw (true);
          } },
        { "hovered", [] (KilnControl& c) { c.mouseEnter (pointerEntering (c)); } },
        { "locked",
          [] (KilnControl& c) {
              c.setLocked (true);
              c.needsRedraw (true);
          } },
        { "typing",
          [] (KilnControl& c) {
              // Typed text is given to number boxes only. Other controls stay as built, so in this
              // picture they look enabled.
              if (dynamic_cast<KilnNumberControl*> (&c) == nullptr)
                  return;
              c.typedText.set ("12");
              c.updateValueText();
          } },
        { "focused", {} },
    };

    for (const int scheme : { 0, 1 })
    {
        // The layers depend on the scheme alone, so one pair serves all the states.
        KilnLayoutComponent mainLayer (0, scheme, false), advancedLayer (0, scheme, true);
        for (const auto& state : states)
        {
            // States are never undone, so each one needs new controls; otherwise a disabled
            // control would still be disabled in the hovered picture.
            auto controls = buildAll (scheme);
            if (state.apply)
                for (auto& control : controls)
                    state.apply (*control);
            // Runs after the state is applied, so the pictures show where an animation such as a
            // hover ends, and both scales paint the same settled controls.
            settle (controls);

            for (const float scale : { 1.0f, 2.0f })
            {
                RasterCanvas sheet (static_cast<int> (scale * windowWidth), static_cast<int> (scale * windowHeight));
                auto* canvas = sheet.canvas();
                canvas->clear (SK_ColorTRANSPARENT);
                canvas->scale (scale, scale);
                // The main layer is painted second and covers the advanced one where they overlap;
                // the controls go on top of both.
                advancedLayer.paintSkia (canvas); // both layers draw in window coordinates
                mainLayer.paintSkia (canvas);
                for (auto& control : controls)
                {
                    canvas->save();
                    // Painters draw from their own origin, so the canvas is moved to the control's
                    // place. The ring is drawn before the restore and so shares that origin.
                    canvas->translate (control->info.bounds.x, control->info.bounds.y);
                    control->painter->paint (canvas);
                    if (std::string (state.name) == "focused")
                        drawShownRing (canvas, *control);
                    canvas->restore();
                }
                const auto name = std::string ("controls-") + state.name + "-" + (scheme == 1 ? "dark" : "light") + "-x"
                                  + std::to_string (static_cast<int> (scale));
                sheet.writePng (name);
                EXPECT_GT (sheet.inkBounds().right, 0);
            }
        }
    }
}

#pragma once

// The number suites' fixture: number boxes on the parameter host with a
// clock the test moves, synthetic presses and drags, and the six number
// boxes of the product.

#include "gui/controls/number/KilnNumberControl.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterIndex.h"
#include "support/ManualClock.h"
#include "support/ParameterHost.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace swivel_test
{
/** The product's number boxes: the trims, Pan Glide Time, Stereo Width and the gains. */
inline constexpr std::array<unsigned, 6> numberBoxes { KilnParam::LeftTrim, KilnParam::RightTrim, KilnParam::PanGlideTime,
                                                       KilnParam::StereoWidth, KilnParam::PreprocessInputGain,
                                                       KilnParam::PostprocessOutputGain };

class NumberFixture : public ::testing::Test
{
protected:
    /** The number box for `index` at `plain`, showing it. */
    std::unique_ptr<KilnNumberControl> makeNumber (unsigned index, float plain,
                                                   const KilnParameterTable::Records& table = KilnParameterTable::records())
    {
        processor.at (index).setValue (parameterToNormalised (index, plain));
        auto control = std::make_unique<KilnNumberControl> (&processor.at (index), index, table);
        control->setClock (clock.inputClock());
        const auto& bounds = control->info.bounds;
        control->setBounds (0, 0, static_cast<int> (bounds.width), static_cast<int> (bounds.height));
        show (*control);
        return control;
    }

    /** The control shows its parameter's value, as the editor's tick does. */
    void show (KilnNumberControl& control)
    {
        control.setDisplayedValue (control.parameter->getValue());
        control.needsRedraw (true);
    }

    KilnAudioParameter& parameter (unsigned index) { return processor.at (index); }

    juce::ScopedJuceInitialiser_GUI juceInit;
    ParameterHost processor;
    ManualClock clock;
};
} // namespace swivel_test

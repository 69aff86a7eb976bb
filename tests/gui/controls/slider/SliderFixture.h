#pragma once

// The slider suites' fixture: sliders on the parameter host, shown as the
// editor's tick shows them, with their thumb settled by painting frames
// until the glide has run out.

#include "gui/controls/slider/KilnSlider.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterIndex.h"
#include "support/ParameterHost.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace swivel_test
{
/** The product's sliders: Master Pan and the four Amount parameters. */
inline constexpr std::array<unsigned, 5> productSliders { KilnParam::MasterPan, KilnParam::LevelPanAmt, KilnParam::DelayPanAmt,
                                                          KilnParam::SpectralPanAmt, KilnParam::PhasePanAmt };

/** The parameters of the test range: no parameter of the product forms one. */
inline constexpr unsigned rangeLowerIndex = KilnParam::MasterPan;
inline constexpr unsigned rangeUpperIndex = KilnParam::LevelPanAmt;

/** The product's table with Level Pan Amt laid out on Master Pan's track as
    its range partner. */
inline KilnParameterTable::Records rangeTestTable()
{
    auto table = KilnParameterTable::records();
    auto& lower = table[rangeLowerIndex];
    auto& upper = table[rangeUpperIndex];
    lower.rangePartner = static_cast<int32_t> (rangeUpperIndex);
    upper.rangeLeader = static_cast<int32_t> (rangeLowerIndex);
    upper.dragHorizontal = true;
    upper.bounds = lower.bounds;
    upper.activeArea = lower.activeArea;
    upper.controlLength = lower.controlLength;
    upper.cornerRadius = lower.cornerRadius;
    upper.tickMarks.clear();
    return table;
}

/** Paints frames until the slider's animations have run out, as the render
    pass and the editor's tick do. */
inline void settleSlider (KilnSlider& slider)
{
    RasterCanvas scratch (static_cast<int> (slider.info.bounds.width), static_cast<int> (slider.info.bounds.height));
    slider.needsRedraw (true);
    for (int frame = 0; frame < 120 && slider.painter->isAnimating(); ++frame)
    {
        slider.painter->paint (scratch.canvas());
        slider.needsRedraw (true);
    }
    slider.needsRedraw (true);
}

class SliderFixture : public ::testing::Test
{
protected:
    /** The slider for `index` at `plain`, shown and settled. */
    std::unique_ptr<KilnSlider> makeSlider (unsigned index, float plain,
                                            const KilnParameterTable::Records& table = KilnParameterTable::records())
    {
        processor.at (index).setValue (parameterToNormalised (index, plain));
        const auto& row = table[index];
        auto slider = std::make_unique<KilnSlider> (&processor.at (index), index, KilnSliderGeometry::standalone,
                                                    static_cast<float> (row.controlLength), table);
        slider->setBounds (0, 0, static_cast<int> (row.bounds.width), static_cast<int> (row.bounds.height));
        showValueOf (*slider);
        return slider;
    }

    /** The slider shows its parameter's value, as the editor's tick does,
        and its thumb glides there. */
    static void showValueOf (KilnSlider& slider)
    {
        slider.setDisplayedValue (slider.parameter->getValue());
        settleSlider (slider);
    }

    KilnAudioParameter& parameter (unsigned index) { return processor.at (index); }
    float plainOf (unsigned index) { return processor.at (index).getPlainValue(); }

    juce::ScopedJuceInitialiser_GUI juceInit;
    ParameterHost processor;
};
} // namespace swivel_test

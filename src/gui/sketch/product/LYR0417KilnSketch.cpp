/*
 * Combines a goniometer, fed with meter blocks by the transport, with four bars driven by
 * parameter values. Each frame updateFromParameters() turns the shown view into one reading per
 * indicator and advances that indicator's meter. The two halves share no data, and only the
 * goniometer decides whether the meter picture is at rest.
 */
#include "gui/sketch/product/LYR0417KilnSketch.h"

namespace
{
constexpr float indicatorColourAlpha = 0.5f;

std::shared_ptr<LYRLevelMeter> makeIndicator (int id)
{
    auto meter = std::make_shared<LYRLevelMeter> (id, LYRLevelMeter::ColorPreset::standard);
    meter->ballistics = false;
    const auto light = LYRColourRGBA::fromRGB (meter->info->colourLight, indicatorColourAlpha);
    const auto dark = LYRColourRGBA::fromRGB (meter->info->colourDark, indicatorColourAlpha);
    // Three equal colours leave level and activity nothing else to blend towards.
    meter->lightColours = { light, light, light };
    meter->darkColours = { dark, dark, dark };
    return meter;
}
} // namespace

LYR0417KilnSketch::LYR0417KilnSketch (const Setup& sketchSetup, const ForgeSketchAudioParams& params, MeterMessaging* transport)
    : KilnSketchAbstract (sketchSetup),
      goniometer (std::make_shared<LYRGoniometer> (goniometerId, params))
{
    // The callback registered here copies the goniometer pointer, so the member must be built by
    // now.
    if (transport != nullptr)
        registerGoniometer (*transport, params);
    addSketch (goniometer);
    for (std::size_t k = 0; k < indicators.size(); ++k)
    {
        // k is both the area id and the index into kilnIndicatorParameters, so the two orders must
        // agree.
        indicators[k] = makeIndicator (int (k));
        addSketch (indicators[k]);
    }
}

LYR0417KilnSketch::~LYR0417KilnSketch()
{
    // The test runs before the decrement, so the unsigned k takes 3, 2, 1, 0 and the body sees no
    // wrapped value.
    for (auto k = indicators.size(); k-- > 0;)
        indicators[k] = nullptr;
    goniometer = nullptr;
}

void LYR0417KilnSketch::updateFromParameters (float frameStepSeconds)
{
    for (std::size_t k = 0; k < indicators.size(); ++k)
        setIndicatorTarget (getShownView(), kilnIndicatorParameters[k], *indicators[k], frameStepSeconds);
}

bool LYR0417KilnSketch::isMeterPictureAtRest() const
{
    return goniometer->isAtRest();
}

float LYR0417KilnSketch::quietMeterLevel() const
{
    return LYRGoniometerTrace::quietSampleLevel;
}

void LYR0417KilnSketch::setIndicatorTarget (const std::vector<ParameterView>& view, const LYRIndicatorParameters& parameters,
                                            LYRLevelMeter& meter, float step)
{
    const auto plain = [&view] (uint32_t index) { return *view.at (index).plain; };
    const auto reading = LYRIndicatorReading::of (*meter.info, parameters, plain (parameters.amount), plain (parameters.flip),
                                                  plain (parameters.pan), plain (parameters.on));
    // Offset and target go in before advance(), which compares them with the last picture to
    // decide on a repaint.
    meter.offset = reading.offset;
    meter.target = reading.target;
    meter.advance (step);
}

void LYR0417KilnSketch::registerGoniometer (MeterMessaging& transport, const ForgeSketchAudioParams& params)
{
    // The callback holds its own shared_ptr instead of this, so the goniometer lives as long as
    // the callback does, even after the sketch is gone.
    transport.registerStream (goniometerId, 0, unsigned (params.numOutputs), unsigned (params.blockSize),
                              [gonio = goniometer] (const MeterData& data) { gonio->handleMeterData (data); });
}

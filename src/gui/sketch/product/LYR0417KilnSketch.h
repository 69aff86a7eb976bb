#pragma once

#include "dsp/meter/MeterMessaging.h"
#include "gui/sketch/ForgeSketchAudioParams.h"
#include "gui/sketch/KilnSketchAbstract.h"
#include "gui/sketch/meters/LYRGoniometer.h"
#include "gui/sketch/meters/LYRLevelMeter.h"
#include "gui/sketch/product/LYRIndicatorReading.h"

#include <array>
#include <memory>

/** The product's sketch: the goniometer of the processed signal in the side
    panel (layer 4) and the four panning indicators over the amount controls
    (layers 0 level, 1 delay, 2 spectral, 3 phase).

    Given a meter transport, the constructor registers the goniometer on
    stream (4, 0): a queue of the transport's depth of blocks of
    params.numOutputs x params.blockSize samples and one callback that hands
    each delivered block to the goniometer; the stream is then active and the
    transport enabled. The sketch host detaches the transport before it
    builds a sketch, so a rebuild leaves exactly one queue and one callback.
    Without a transport the goniometer stays empty.

    Every frame, each indicator's target and side follow the shown values of
    its amount, flip and on switch and of Master Pan (LYRIndicatorReading);
    its level meter takes them at once (no ballistics: the framework's value
    glide smooths them). The indicators draw whether metering is on or not.

    Threads: built on the render thread under the sketch host's lock, used on
    the render thread.

    @code
    transport->detach();
    auto sketch = std::make_unique<LYR0417KilnSketch> (KilnSketchAbstract::Setup { 709, 402, false }, params, transport.get());
    transport->setClosing (false);
    @endcode
*/
class LYR0417KilnSketch : public KilnSketchAbstract
{
public:
    /** The meter (and goniometer layer) id. */
    static constexpr int goniometerId = 4;

    /** Throws what building the goniometer and the meters throws, and what
        registering on the transport throws. */
    LYR0417KilnSketch (const Setup& setup, const ForgeSketchAudioParams& params, MeterMessaging* transport);

    /** Releases the indicators (the phase indicator first), then the goniometer. */
    ~LYR0417KilnSketch() override;

    /** Sets every indicator's target and offset from the shown values and
        advances it by the frame step. */
    void updateFromParameters (float frameStepSeconds) override;

    /** The goniometer's trace is at rest (LYRGoniometer::isAtRest). */
    bool isMeterPictureAtRest() const override;

    /** The level of samples that leave a goniometer at rest as it is. */
    float quietMeterLevel() const override;

    /** One indicator's reading from the shown view, stored into its meter,
        which then advances by `step`. Throws std::runtime_error ("LYRChecked:
        value not valid") when the meter's area names no parameter. */
    void setIndicatorTarget (const std::vector<ParameterView>& view, const LYRIndicatorParameters& parameters,
                             LYRLevelMeter& meter, float step);

    const std::shared_ptr<LYRGoniometer>& getGoniometer() const { return goniometer; }
    const std::shared_ptr<LYRLevelMeter>& getIndicator (std::size_t k) const { return indicators.at (k); }

private:
    void registerGoniometer (MeterMessaging& transport, const ForgeSketchAudioParams& params);

    std::shared_ptr<LYRGoniometer> goniometer;
    std::array<std::shared_ptr<LYRLevelMeter>, 4> indicators;
};

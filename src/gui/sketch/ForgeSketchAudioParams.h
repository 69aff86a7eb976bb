#pragma once

#include "processor/AudioParamsForUI.h"

/** The host configuration as the editor and the sketches see it: the nine
    plain fields of the processor's AudioParamsForUI, without its meter
    transport.

    A configuration is valid when it has a block size, a positive sample rate
    and channels on both sides; a processor without an engine publishes an
    invalid one (every field 0, layouts -1). Two configurations are the same
    only when all nine fields are equal (sample rates compared exactly).

    @code
    const auto params = ForgeSketchAudioParams::from (processor.uiParamsForRender.current());
    if (! params.isValid())
        sketchHost.setAudioParams ({}, ForgeSketchAudioParams::defaultRecord());
    @endcode
*/
struct ForgeSketchAudioParams
{
    int blockSize = 0;       ///< processing block size (host block size times oversampling)
    int hostBlockSize = 0;   ///< the maximum block size the host announced
    double sampleRate = 0.0; ///< processing sample rate
    double hostSampleRate = 0.0;
    int numInputs = 0;      ///< channels of the main input bus
    int numOutputs = 0;     ///< channels of the main output bus
    int latencySamples = 0; ///< the latency reported to the host
    int inputLayout = -1;   ///< layout code of the main input bus (0 mono, 1 stereo, -1 unknown)
    int outputLayout = -1;

    /** The plain fields of a processor's published configuration. */
    static ForgeSketchAudioParams from (const AudioParamsForUI& published) noexcept;

    /** The configuration a sketch gets when none ever arrived: 48 kHz stereo
        in 256-sample blocks. */
    static ForgeSketchAudioParams defaultRecord() noexcept;

    bool isValid() const noexcept;

    bool operator== (const ForgeSketchAudioParams& other) const noexcept = default;
};

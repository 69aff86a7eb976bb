#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/engine/LYR0417Block.h"
#include "dsp/engine/LYR0417PanLaw.h"
#include "dsp/engine/LYR0417ParameterList.h"
#include "dsp/blocks/LYRFadeInFadeOut.h"
#include "vector/LYRArray.h"

/** Level pan, the first panning method of the panner engine: places the
    signal with a gain per channel.

    The master pan position times the signed level-pan amount sets, through the
    selected pan law (LYR0417PanLaw), the gains of the two channels:
    - stereo mode pans the pair as one source (a balance control shaped by the law);
    - dual-mono mode pans each input channel as a mono source of its own, the
      left one starting from the left (position 2c - 1), the right one from the
      right (2c + 1), and sums the results.

    Mode, law and volume compensation are switched under a fade (lawFade):
    100 ms to silence, switch, 100 ms back. The amount glides over 150 ms per
    unit.

    Per source there are two paths: per-sample gains while the amount or, with
    a non-zero amount, the master pan moves; otherwise a cached gain pair,
    computed once and reused until the per-sample path runs for that source or
    the settings switch.

    Thread: process on the audio thread; no allocation. */
class LYR0417LevelPan
{
public:
    /** config: the engine's block size, rate and registry; numChannels: C;
        numParameters: the engine's parameter count (the lists are checked
        against it). */
    LYR0417LevelPan (const LYRAudioBase::Config& config, unsigned int numChannels, unsigned int numParameters);

    /** Block step 10: amount target, settings fade, panning of block.work. */
    void process (const LYR0417Block& block);

    //==============================================================================
    /** Settings in force (switched only while the fade is silent). */
    float getMode() const { return levelPanMode; }
    float getLaw() const { return levelPanLaw; }
    float getVolumeCompensation() const { return levelPanVolComp; }

    const LYREasingFloat<double>& getAmount() const { return levelAmount; }
    const LYRFadeInFadeOut<double>& getFade() const { return lawFade; }

    /** Level-pan mode values. */
    static constexpr float stereoMode = 0.0f;
    static constexpr float dualMonoMode = 1.0f;

private:
    enum class Mode
    {
        stereo,
        dualMono
    };

    void updateAmount (const LYR0417Block& block);
    void requestSettingsSwitch (const LYR0417Block& block);
    void switchSettingsWhileSilent (const LYR0417Block& block);
    void applyFade (const LYR0417Block& block);
    /** The law and compensation of the settings in force. */
    void takeLaw();
    void panBlock (const LYR0417Block& block);

    void panSource (LYRChannelArray<double>& signal, unsigned int source, Mode mode, const LYR0417Block& block);
    bool needsPerSampleGains (const LYR0417Block& block) const;
    void panPerSample (LYRChannelArray<double>& signal, unsigned int source, Mode mode, const LYR0417Block& block);
    /** The source's per-sample positions in this block, clipped to -1..1. */
    const double* perSamplePositions (unsigned int source, Mode mode, const LYR0417Block& block);
    void panStatic (LYRChannelArray<double>& signal, unsigned int source, Mode mode, const LYR0417Block& block);
    static double sourcePosition (double position, unsigned int source, Mode mode);

    float levelPanMode = stereoMode;
    float levelPanLaw = 2.0f;
    float levelPanVolComp = 1.0f;
    LYR0417PanLaw law;
    double compensation = 1.0; ///< the law's compensation in the mode in force
    LYR0417ParameterList levelAmountParams;
    LYR0417ParameterList levelLawParams;
    LYREasingFloat<double> levelAmount;
    LYRFadeInFadeOut<double> lawFade;
    LYRArray<double> levelPositions;
    LYRChannelArray<double> levelGains;
    LYRChannelArray<double> dualMonoScratch;
    bool staticGainValid[2] = { false, false };
    LYR0417GainPair staticGains[2];
};

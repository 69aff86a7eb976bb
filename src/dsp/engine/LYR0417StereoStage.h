#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/engine/LYR0417Block.h"
#include "dsp/framework/LYRAudioBase.h"
#include "vector/LYRArray.h"

/** The panner engine's stages that work on the stereo picture as a whole,
    between the master pan and the panning methods: left and right trims with
    polarity, stereo width through mid/side, and the left/right flip.

    process() trims and widens the block in place; while the flip exchanges
    the channels (gliding, or standing at 1) it works on a copy in `stage`
    and writes the exchanged result back into the block. Every gain glides:
    trims, width and flip take 150 ms over their full range.

    | control            | gain                                                        |
    |--------------------|-------------------------------------------------------------|
    | trim t dB, polarity| e^(0.115129255 t) in float, negated when polarity is set    |
    | width v = % / 100  | side gain sin(v pi/2) up to 100 %, 3.9810717^((v-1)/2) above |
    | flip               | exchange weight 0 or 1                                      |

    Thread: process on the audio thread; no allocation. */
class LYR0417StereoStage
{
public:
    /** config: the engine's block size, rate and registry; numChannels: C;
        numOutputChannels: the host's output channels (width needs 2). */
    LYR0417StereoStage (const LYRAudioBase::Config& config, unsigned int numChannels, unsigned int numOutputChannels);

    /** Block steps 4 to 9: trim and polarity targets, flip target, trims,
        width, flip. */
    void process (const LYR0417Block& block);

    //==============================================================================
    const LYREasingFloat<double>& getLeftTrim() const { return leftTrim; }
    const LYREasingFloat<double>& getRightTrim() const { return rightTrim; }
    const LYREasingFloat<double>& getWidth() const { return width; }
    const LYREasingFloat<double>& getFlip() const { return flip; }

private:
    /** The mid/side converter of the width stage; `mix` crossfades between the
        converted and the unconverted signal and stands at 1. */
    struct MidSide
    {
        explicit MidSide (const LYRAudioBase::Config& config);

        bool enabled = true;
        LYRArray<double> scratch;
        LYREasingFloat<double> mix;
        LYREasingFloat<double> sideScale;
        LYRChannelArray<double> buffer; ///< mid in channel 0, side in channel 1
    };

    void updateTargets (const LYR0417Block& block);
    void applyTrims (LYRChannelArray<double>& signal, unsigned int n);
    void applyWidth (const LYR0417Block& block, LYRChannelArray<double>& signal);
    bool convertsMidSide() const;
    bool widthHoldsAtUnity() const;
    void mixMidSideInto (LYRChannelArray<double>& signal, unsigned int n);
    void applyFlip (const LYR0417Block& block);

    LYRChannelArray<double> stage;
    LYREasingFloat<double> leftTrim;
    LYREasingFloat<double> rightTrim;
    MidSide midSide;
    LYREasingFloat<double> width;
    LYREasingFloat<double> flip;
    bool widthActive;
};

/*
 * Pans by changing each channel's level above a low band while the low band itself keeps its
 * level. Every block is copied and low-passed, then each of the first two channels becomes w x
 * signal + (1 - w) x low band, with w read from a table at the source position and the two
 * channels reading at mirrored positions. The position is master pan times a signed, gliding
 * amount. Moving positions get a weight per sample, settled ones a single weight per channel. The
 * low-passed copy must be made before weighting, which overwrites block.work.
 */
#include "dsp/engine/LYR0417SpectralPan.h"

#include "dsp/engine/LYR0417Parameters.h"
#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/buffers/LYRAllocatedChannels.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned int weightedChannels = 2;

// Gain above the low band by source position (-1 .. +1 in steps of 0.01),
// as seen from one channel. Measured, not a closed formula.
// clang-format off
constexpr double weights[LYR0417SpectralPan::tableLength] = {
    0.0442602577892055, 0.0452572852750954, 0.0462589601275314, 0.0472699297130597, 0.0482948413982258,
    0.0493383425495761, 0.0504050805336567, 0.0514997027170134, 0.0526268564661927, 0.0537911891477398,
    0.0549973481282016, 0.0562499807741237, 0.0575537344520523, 0.0589132565285331, 0.0603331943701126,
    0.0618181953433365, 0.0633729068147513, 0.0650020140828653, 0.0667124783639672, 0.0685147885469029,
    0.0704197369762221, 0.0724381159964744, 0.07458071795221, 0.0768583351879784, 0.0792817600483293,
    0.0818617848778129, 0.0846092020209786, 0.0875348038223764, 0.090649382626556, 0.0939637307780674,
    0.0974886406214601, 0.101234904501284, 0.105213314762089, 0.109434663748425, 0.113909437508964,
    0.11864456140281, 0.123644663569986, 0.128914333863535, 0.134458162136495, 0.140280738241907,
    0.146386652032811, 0.152780493362249, 0.15946685208326, 0.166450318048885, 0.173735481112163,
    0.181326931126136, 0.189229257943844, 0.197447051418326, 0.205984901402624, 0.214847397749778,
    0.224039130312828, 0.233562294859664, 0.243409510817579, 0.253571003528715, 0.264036998335213,
    0.274797720579217, 0.285843395602867, 0.297164248748307, 0.308750505357678, 0.320592390773122,
    0.332680130336781, 0.345003949390799, 0.357554073277315, 0.370320727338474, 0.383294136916417,
    0.396464527353285, 0.409822123991222, 0.423357287867277, 0.437068521712957, 0.450966947886179,
    0.465064774304119, 0.479374208883957, 0.493907459542868, 0.508676734198032, 0.523694240766624,
    0.538972187165823, 0.554522781312806, 0.570358231124751, 0.586490744518835, 0.602932529412236,
    0.619695793722131, 0.636792745365697, 0.654235592260113, 0.672036542322556, 0.690205162065412,
    0.708720311670393, 0.727541040783285, 0.746626068874275, 0.765934115413554, 0.78542389987131,
    0.805054141717731, 0.824783560423005, 0.844570875457321, 0.864374806290869, 0.884154072393835,
    0.90386739323641, 0.923473488288781, 0.942931077021137, 0.962198878903666, 0.981235613406558,
    1.0, 1.01845629688755, 1.0365909172062, 1.05439581282634, 1.07186293561833,
    1.08898423745255, 1.10575167019936, 1.12215718572914, 1.13819273591225, 1.15385027261908,
    1.16912174771999, 1.18399911308535, 1.19847432058554, 1.21253932209092, 1.22618606947187,
    1.23940651459876, 1.25219260934196, 1.26453663999928, 1.27645095851511, 1.28797901858601,
    1.29916694932808, 1.31006087985744, 1.32070693929018, 1.33115125674242, 1.34143996133025,
    1.3516191821698, 1.36173504837715, 1.37183368906842, 1.38196123335972, 1.39216381036714,
    1.4024875492068, 1.4129785789948, 1.42368302884724, 1.43464702788024, 1.44591355436177,
    1.4574889579502, 1.46935595694289, 1.4814968757812, 1.49389403890647, 1.50652977076004,
    1.51938639578325, 1.53244623841745, 1.54569162310399, 1.5591048742842, 1.57266831639944,
    1.58636427389104, 1.60017507120036, 1.61408303276873, 1.6280704830375, 1.64211974644801,
    1.65621314744162, 1.67033402305625, 1.68446976071622, 1.69860876044245, 1.71273942225584,
    1.72685014617731, 1.74092933222777, 1.75496538042812, 1.76894669079929, 1.78286166336217,
    1.79669869813768, 1.81044619514673, 1.82409255441024, 1.8376261759491, 1.85103545978424,
    1.86430880593656, 1.87743461442698, 1.89040129937085, 1.90319812055062, 1.91581564853268,
    1.92824456663906, 1.94047555819176, 1.95249930651279, 1.96430649492418, 1.97588780674793,
    1.98723392530606, 1.99833553392058, 2.0091833159135, 2.01976795460684, 2.03008013332261,
    2.04011053538282, 2.0498498441095, 2.05928874282464, 2.06841791485027, 2.0772294581066,
    2.08573191521795, 2.09394443829515, 2.10188635627381, 2.10957699808954, 2.11703569267795,
    2.12428176897466, 2.13133455591527, 2.13821338243539, 2.14493757747063, 2.1515264699566,
    2.15799938882891, 2.16437566302317, 2.170674621475, 2.17691559311999, 2.18311790689376,
    2.18930089173193,
};
// clang-format on

constexpr double tablePositionScale = 100.0;
constexpr double tablePositionOffset = 100.0;

}

// At least two channels are required, because the weighting indexes channels 0 and 1 directly and
// designFilters takes filter 0 as its model.
LYR0417SpectralPan::LYR0417SpectralPan (const LYRAudioBase::Config& config, unsigned int numChannels,
                                        unsigned int numParameters)
    : spectralParams ({ LYR0417Param::SpectralPanOnOff, LYR0417Param::SpectralPanAmt, LYR0417Param::SpectralPanFlip },
                      numParameters),
      spectralFilters (config, numChannels, 1, true),
      spectralFiltered (LYRAllocatedChannels<double> (numChannels, (unsigned int) config.blockSize)),
      spectralAmount (config),
      spectralPositions ((unsigned int) config.blockSize, true),
      sampleRate (config.sampleRate)
{
    // Every coefficient change of the low band crossfades over 150 ms.
    for (unsigned int c = 0; c < spectralFilters.getNumFilters(); ++c)
        spectralFilters[c].setCrossfadeMaximumStep (LYR0417Sizes::gainGlidePerSecond / config.sampleRate);

    // The amount glides at the same rate as the filters' crossfade: at 48 kHz a full swing of
    // either takes 7200 samples.
    spectralAmount.range = 1.0;
    spectralAmount.maximumStep = LYR0417Sizes::gainGlidePerSecond / config.sampleRate;
}

//==============================================================================
const double* LYR0417SpectralPan::weightTable()
{
    return weights;
}

// Reads the table with linear interpolation for one position, holding the end values outside -1 ..
// +1. The static path uses it; the per-sample path passes the same table, scale and offset to
// vTabiBlend.
double LYR0417SpectralPan::weightAt (double position)
{
    // Position 0 lands on index 100, where the weight is exactly 1. Position 0.005 gives u =
    // 100.5, halfway between 1 and about 1.0185, so the weight is about 1.0092.
    double u = tablePositionScale * position + tablePositionOffset;
    // Written as a negated comparison so that NaN fails it and becomes 0; the cast to unsigned
    // below would be undefined for NaN.
    if (! (u > 0.0)) // below the table, and NaN
        u = 0.0;
    else if (u >= (double) (tableLength - 1))
        u = (double) (tableLength - 1);

    const auto i = (unsigned int) u;
    const double f = u - (double) i;
    // At the last entry the neighbour index is held to that same entry, so the difference is 0 and
    // nothing is read past the end.
    return weights[i] + (weights[std::min (i, tableLength - 2) + 1] - weights[i]) * f;
}

//==============================================================================
void LYR0417SpectralPan::process (const LYR0417Block& block)
{
    if (spectralParams.isChanged (block.parameters))
        updateTargets (block);

    // The amount advances before the weighting choice, so easing state, output value and buffer
    // all belong to this block.
    spectralAmount.advance (block.numSamples);
    // The filters run in every block, even when the weights turn out to be 1, so their history
    // follows the signal without gaps.
    filterBlock (block);

    if (needsPerSampleWeights (block))
        weightPerSample (block);
    else
        weightStatic (block);
}

void LYR0417SpectralPan::updateTargets (const LYR0417Block& block)
{
    using namespace LYR0417Param;

    double amount = 0.0;
    // An amount of 80 with flip on gives -0.8. When the method is off the amount stays 0, which
    // leads to position 0 and weight 1 in both channels.
    if (block.isOn (SpectralPanOnOff))
        amount = (block.isOn (SpectralPanFlip) ? -block.value (SpectralPanAmt) : block.value (SpectralPanAmt)) * 0.01;

    spectralAmount.setTarget (amount, 0.25);

    // The filters follow the amount's target: switching the amount to 0
    // starts their move to pass-through while the amount glides down.
    designFilters (amount != 0.0);
}

// Sets every filter to the same low-pass or to pass-through. The low-pass depends only on the
// sample rate and the fixed crossover, so the amount decides whether it is present, not its shape.
void LYR0417SpectralPan::designFilters (bool lowBand)
{
    auto makePassThrough = [] (LYRBiquad<double>& filter) {
        // Each section occupies five coefficients with b0 first, so a 1 at every fifth index and 0
        // elsewhere makes all sections identities.
        for (unsigned int i = 0; i < filter.coefficients.size(); ++i)
            filter.coefficients[i] = i % 5 == 0 ? 1.0 : 0.0;
        filter.numSections = 0;
        filter.coefficientsChanged = true;
    };

    // Designed once into the first filter ...
    LYRBiquad<double>& first = spectralFilters[0];
    // The reset comes first: it marks the change and clears every section, and the low-pass, when
    // wanted, is then loaded over it.
    makePassThrough (first);
    if (lowBand)
    {
        const unsigned int count = LYRBiquad<double>::design (first.sections, butterworthLowPass, false, sampleRate,
                                                              crossoverHz, 0.0, 0.0, 1.0);
        first.loadSections (count);
    }

    // ... and copied into the others.
    for (unsigned int c = 1; c < spectralFilters.getNumFilters(); ++c)
    {
        LYRBiquad<double>& filter = spectralFilters[c];
        // This also raises the filter's change flag, which the plain coefficient copy below would
        // not do.
        makePassThrough (filter);
        filter.numSections = first.numSections;
        // Only the sections in use are copied; the rest keep the identity values just written.
        // With pass-through the section count is 0 and nothing is copied.
        std::copy (first.coefficients.data(), first.coefficients.data() + 5 * first.numSections,
                   filter.coefficients.data());
    }
}

void LYR0417SpectralPan::filterBlock (const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    // The filters work on this copy because the weighting still needs the unfiltered signal in
    // block.work.
    LYRCopyChannels (block.work, spectralFiltered, n);

    // The filters change together, so they run in pairs side by side.
    const unsigned int count = spectralFilters.getNumFilters();
    // With three channels, filters 0 and 1 run as a pair and filter 2 runs alone.
    for (unsigned int c = 0; c < count; c += 2)
    {
        if (c + 1 < count)
            LYRBiquad<double>::processPair (spectralFilters[c], spectralFiltered[c], spectralFilters[c + 1],
                                            spectralFiltered[c + 1], n);
        else
            spectralFilters[c].process (spectralFiltered[c], n);
    }
}

bool LYR0417SpectralPan::needsPerSampleWeights (const LYR0417Block& block) const
{
    // The changed flag is cleared at the end of weightPerSample, so a new amount gets at least one
    // per-sample block even if it is not easing.
    if (spectralAmount.isEasing() || spectralAmount.changed)
        return true;
    // At amount 0 the position is 0 for any pan, so the static path handles a moving pan by
    // leaving the signal as it is.
    return block.masterPanMoves() && spectralAmount.getOutput() != 0.0;
}

void LYR0417SpectralPan::weightPerSample (const LYR0417Block& block)
{
    const LYRSIMD& simd = vLYR_tier();
    const unsigned int n = block.numSamples;

    // The source as seen from the right: v.
    const double* sourcePositions = spectralPositions.data();
    // The position is pan times amount, formed in the cheapest way that fits: sample by sample
    // while the amount glides, with one factor when it is steady, and without any copy when that
    // factor is 1.
    if (spectralAmount.isEasing())
        simd.vMul (block.masterPositions, spectralAmount.getBuffer(), spectralPositions.data(), n);
    else if (spectralAmount.getOutput() != 1.0)
        simd.vsMul (block.masterPositions, spectralAmount.getOutput(), spectralPositions.data(), n);
    else
        sourcePositions = block.masterPositions;

    // Each channel: w x signal + (1 - w) x low band, w from the table; the
    // left channel sees the source at -v, read with the scale negated
    // (-s x v is s x (-v) exactly).
    const double scales[weightedChannels] = { -tablePositionScale, tablePositionScale };
    // A position of 0.3 reads index -30 + 100 = 70 for the left channel (weight about 0.465) and
    // 130 for the right (about 1.402), so content above the low band gets louder on the right and
    // softer on the left.
    for (unsigned int c = 0; c < weightedChannels; ++c)
        simd.vTabiBlend (sourcePositions, scales[c], tablePositionOffset, weights, tableLength, spectralFiltered[c],
                         block.work[c], n);

    // Cleared only after the weighting, so later blocks can take the static path once neither
    // amount nor pan moves.
    spectralAmount.changed = false;
}

void LYR0417SpectralPan::weightStatic (const LYR0417Block& block)
{
    const unsigned int n = block.numSamples;
    // Both factors are single values here, which holds because moving pans with a nonzero amount
    // and easing amounts were sent to the per-sample path.
    const double v = spectralAmount.getOutput() * block.masterPan.getOutput();
    const double channelWeights[weightedChannels] = { weightAt (-v), weightAt (v) };

    for (unsigned int c = 0; c < weightedChannels; ++c)
    {
        // Weight 1: low band + (signal - low band) is the signal itself.
        if (channelWeights[c] == 1.0)
            continue;
        // With a weight of 1.4 the sum is 1.4 x signal - 0.4 x low band: low content keeps gain 1
        // and content above it gets 1.4. The low band is scaled in its own buffer, which
        // filterBlock refills in the next block.
        vLYR_tier().vsMul (block.work[c], channelWeights[c], block.work[c], n);
        vLYR_tier().vsMul (spectralFiltered[c], 1.0 - channelWeights[c], spectralFiltered[c], n);
        vLYR_tier().vAdd (spectralFiltered[c], block.work[c], n);
    }
}

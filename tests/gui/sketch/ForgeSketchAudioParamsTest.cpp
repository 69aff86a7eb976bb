/*
 * Checks when an audio configuration record is valid, when two records differ, and how one is
 * filled from the published AudioParamsForUI. Single fields are changed on a default record, so
 * each result can be traced to one field.
 */
#include "gui/sketch/ForgeSketchAudioParams.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
TEST (ForgeSketchAudioParams, TheDefaultRecordIsValidAndAnEngineLessProcessorsIsNot)
{
    const auto standard = ForgeSketchAudioParams::defaultRecord();
    // The order of the braces is block size, host block size, sample rate, host sample rate,
    // inputs, outputs, latency, input layout, output layout.
    EXPECT_EQ (standard, (ForgeSketchAudioParams { 256, 1, 48000.0, 48000.0, 2, 2, 0, 1, 1 }));
    EXPECT_TRUE (standard.isValid());

    // An untouched source gives zeros, but -1 for both layouts.
    const auto withoutEngine = ForgeSketchAudioParams::from (AudioParamsForUI {});
    EXPECT_EQ (withoutEngine, (ForgeSketchAudioParams { 0, 0, 0.0, 0.0, 0, 0, 0, -1, -1 }));
    EXPECT_FALSE (withoutEngine.isValid());
}

TEST (ForgeSketchAudioParams, ValidOnlyWithABlockSizeAPositiveRateAndChannelsOnBothSides)
{
    const std::function<void (ForgeSketchAudioParams&)> breaks[] {
        [] (auto& p) { p.blockSize = 0; },
        [] (auto& p) { p.sampleRate = 0.0; },
        [] (auto& p) { p.sampleRate = -1.0; },
        [] (auto& p) { p.numInputs = 0; },
        [] (auto& p) { p.numOutputs = 0; },
    };
    for (const auto& breakIt : breaks)
    {
        // A fresh record each time, so that breaks do not pile up.
        auto params = ForgeSketchAudioParams::defaultRecord();
        breakIt (params);
        EXPECT_FALSE (params.isValid());
    }
    // The host's block size and rate play no part in isValid, though a change in either still
    // makes two records unequal.
    auto hostFieldsOnly = ForgeSketchAudioParams::defaultRecord();
    hostFieldsOnly.hostBlockSize = 0;
    hostFieldsOnly.hostSampleRate = 0.0;
    EXPECT_TRUE (hostFieldsOnly.isValid());
}

TEST (ForgeSketchAudioParams, EveryOneOfTheNineFieldsMakesADifferentConfiguration)
{
    // Each new value has to differ from the default, such as 2 against 1 for the host block size.
    const std::function<void (ForgeSketchAudioParams&)> changes[] {
        [] (auto& p) { p.blockSize = 512; },
        [] (auto& p) { p.hostBlockSize = 2; },
        [] (auto& p) { p.sampleRate = 96000.0; },
        [] (auto& p) { p.hostSampleRate = 44100.0; },
        [] (auto& p) { p.numInputs = 1; },
        [] (auto& p) { p.numOutputs = 1; },
        [] (auto& p) { p.latencySamples = 64; },
        [] (auto& p) { p.inputLayout = 0; },
        [] (auto& p) { p.outputLayout = 0; },
    };
    for (const auto& change : changes)
    {
        auto params = ForgeSketchAudioParams::defaultRecord();
        change (params);
        EXPECT_NE (params, ForgeSketchAudioParams::defaultRecord());
    }
}

TEST (ForgeSketchAudioParams, TakesThePlainFieldsOfThePublishedConfiguration)
{
    AudioParamsForUI published;
    published.processingBlockSize = 512;
    published.hostBlockSize = 512;
    published.processingSampleRate = 44100.0;
    published.hostSampleRate = 44100.0;
    published.numInputChannels = 1;
    published.numOutputChannels = 2;
    published.latencySamples = 7;
    published.inputLayout = 0;
    published.outputLayout = 1;
    // Inputs and outputs differ, as do the layouts, so a swapped pair would show.
    EXPECT_EQ (ForgeSketchAudioParams::from (published),
               (ForgeSketchAudioParams { 512, 512, 44100.0, 44100.0, 1, 2, 7, 0, 1 }));
}
} // namespace

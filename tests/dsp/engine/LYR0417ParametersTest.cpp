/*
 * Checks the engine's parameter records against the product's table, and the helpers built on
 * them. Snap and normalise look up a record by index and apply its step or range.
 * LYR0417ParameterList watches a chosen set of indices and reports whether one of their records
 * has changed; its indices are checked when it is built.
 */
#include "dsp/engine/LYR0417ParameterList.h"
#include "dsp/engine/LYR0417Parameters.h"
#include "product/KilnParameterTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace P = LYR0417Param;

TEST (EngineParameters, RecordsAgreeWithTheProductTable)
{
    // The loop reads both tables by the same index, so a difference in size must stop the test
    // here.
    ASSERT_EQ (P::records().size(), parameterInfoTable.size());
    for (unsigned int i = 0; i < P::count; ++i)
    {
        const auto& engine = P::records()[i];
        const auto& product = parameterInfoTable.at (i);
        SCOPED_TRACE ("parameter " + std::to_string (i));
        // Each record sits at its own index, which lets the parameter constants be used directly
        // as subscripts.
        EXPECT_EQ (engine.index, (int) i);
        EXPECT_EQ (engine.minValue, product.minValue);
        EXPECT_EQ (engine.maxValue, product.maxValue);
        EXPECT_EQ (engine.defaultValue, product.defaultValue);
        EXPECT_EQ (P::defaults()[i], product.defaultValue);
    }
}

TEST (EngineParameters, RecordsHoldTheEngineSteps)
{
    const auto& r = P::records();
    EXPECT_STREQ (r[P::MasterPan].shortId, "mp");
    EXPECT_TRUE (r[P::MasterPan].extraDecimalBelowTen);
    // A step is a fraction: { 1, 100 } is 0.01, and { 5, 1 } is 5.
    EXPECT_EQ (r[P::LeftTrim].fineStep, (KilnParameterInfo::Step { 1, 100 }));
    EXPECT_EQ (r[P::PanGlideTime].fineStep, (KilnParameterInfo::Step { 5, 1 }));
    EXPECT_STREQ (r[P::PostprocessOutputGain].shortId, "ppog");
    EXPECT_EQ (r[P::LevelPanLaw].defaultValue, 2.0f);
}

// With a step of 5, 252 goes down to 250 and 253 up to 255. Values outside the range end at its
// nearest limit, as -30 does at 10.
TEST (EngineParameters, SnapRoundsToTheStepAndClamps)
{
    struct Case
    {
        unsigned int index;
        float value;
        float expected;
    };
    // clang-format off
    const Case cases[] = {
        { P::LeftTrim, 3.14159f, 3.14f },
        { P::LeftTrim, -24.004f, -24.0f },
        { P::PanGlideTime, 252.0f, 250.0f },
        { P::PanGlideTime, 253.0f, 255.0f },
        { P::PanGlideTime, -30.0f, 10.0f },
        { P::MasterPan, 5.26f, 5.3f },    // a tenth of the step below ten
        { P::MasterPan, 15.26f, 15.0f },
        { P::MasterPan, -5.25f, -5.3f },  // halves away from zero
        { P::StereoWidth, 250.0f, 200.0f },
        { P::LevelPanOnOff, 0.5f, 1.0f },
        { P::LevelPanOnOff, -0.5f, 0.0f },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (P::snap (c.index, c.value), c.expected) << "parameter " << c.index << " value " << c.value;

    // An index without a record returns the value untouched.
    EXPECT_EQ (P::snap (28, 3.7f), 3.7f);
}

TEST (EngineParameters, NormaliseMapsTheRangeOntoZeroToOne)
{
    // (250 - 10) / (2500 - 10) = 0.0963855; the lower limit is subtracted first.
    EXPECT_NEAR (P::normalise (P::PanGlideTime, 250.0f), 0.0963855f, 1e-7f);
    EXPECT_EQ (P::normalise (P::MasterPan, 0.0f), 0.5f);
    EXPECT_EQ (P::normalise (P::LevelPanLaw, 3.0f), 0.75f);
    EXPECT_EQ (P::normalise (28, 1.0f), 0.0f);
}

TEST (EngineParameterList, IsChangedWhenAnyListedRecordChanged)
{
    std::vector<LYRAbstractDSP::ParameterState> records (28);
    const LYR0417ParameterList list ({ 2, 3, 4 }, 28);
    EXPECT_FALSE (list.isChanged (records));
    // Record 5 is just past the listed ones and must not count; record 4 is the last one listed.
    records[5].changed = true;
    EXPECT_FALSE (list.isChanged (records));
    records[4].changed = true;
    EXPECT_TRUE (list.isChanged (records));
}

TEST (EngineParameterList, RefusesIndicesBeyondTheRecordsWhenBuilt)
{
    EXPECT_THROW (LYR0417ParameterList ({ 2, 28 }, 28), std::out_of_range);
    // All five indices are within the 28 records, so it is their number that is refused here.
    EXPECT_THROW (LYR0417ParameterList ({ 1, 2, 3, 4, 5 }, 28), std::out_of_range);
}

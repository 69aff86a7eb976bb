// Installs the vector tier named by the environment variable
// SWIVEL_VECTOR_TIER ("SSE41", "AVX", "AVXFMA", "AVX2FMA", "AVX512F") before
// the first test of the executable runs, so that a suite can run once more on
// another tier than the one the processor merits. Without the variable the
// tier chosen at load time stays. Compiled into the suites that compute
// through the vector library (tests/CMakeLists.txt).

#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
class InstalledVectorTier final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const char* wanted = std::getenv ("SWIVEL_VECTOR_TIER");
        if (wanted == nullptr)
            return;
        for (const auto& tier : swivel_test::vectorTiers)
            if (std::string (wanted) == tier.name)
            {
                ASSERT_TRUE (vLYR_vSSETestInit (tier.level, tier.fused)) << "this processor cannot run " << wanted;
                return;
            }
        FAIL() << "no tier is called " << wanted;
    }
};

[[maybe_unused]] ::testing::Environment* const installedVectorTier = ::testing::AddGlobalTestEnvironment (new InstalledVectorTier);
} // namespace

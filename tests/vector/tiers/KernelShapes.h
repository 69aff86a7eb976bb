#pragma once

// The vector width and the vectors per main-part step of every kernel, per
// tier and precision, as the kernels' contracts give them. The models
// take the boundary between main part and tail, the lanes of a reduction and
// the blocks of a filter from here, never from the library's own tables.

#include "support/VectorTiers.h"

#include <string>
#include <vector>

namespace tiermodels
{
/** W lanes × U vectors per main-part step; W = 0 for a kernel without a
    vector main part (a plain element loop). For interleaved complex arrays W
    counts values of T, two per complex value. */
struct Shape
{
    unsigned lanes = 0;
    unsigned steps = 0;

    bool plainLoop() const { return lanes == 0; }
    unsigned elementsPerStep() const { return lanes * steps; }
};

/** The shape of a kernel ("vsMul", "zvMul interleaved", ...) in the tier of
    that name ("SSE41", "AVX", "AVXFMA", ...) for float or double. A kernel
    or tier missing from the table is a test failure, reported by name. */
Shape shapeOf (const std::string& kernel, const std::string& tier, bool isDouble);

/** The tiers whose shapes the table holds, and the two-halves twin of the
    AVX-512F tier (AVX512FHalves.h), which runs where AVX2 and FMA3 do. */
std::vector<swivel_test::VectorTier> modelledTiers();

/** Elements of the main part of a call over n elements. */
unsigned mainPartLength (const Shape& shape, unsigned n, bool interleavedComplex = false);
} // namespace tiermodels

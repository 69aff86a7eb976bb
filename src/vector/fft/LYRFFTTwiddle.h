#pragma once

#include "vector/LYRComplex.h"

namespace vLYR_FFT
{

/** The twiddle factor e^(−2πi·j/L) of an L-point transform, for j < L and L
    a power of two.

    It is computed in long double and rounded once to T. The angle is first
    reduced to the quarter turn below it, so the quarter turns themselves
    (1, −i, −1, +i) come out exact, and the remaining angle is below π/2. */
template <typename T>
LYRComplex<T> twiddle (unsigned j, unsigned L);

} // namespace vLYR_FFT

#pragma once

// x·y + z rounded once by the processor's FMA3 instruction, so that the
// result honours the calling thread's MXCSR (rounding, denormals-are-zero,
// flush-to-zero) as a fused kernel does. Call only where the processor has
// FMA3; the models ask for it only for the fused tiers.

namespace tiermodels
{
float hardwareFma (float x, float y, float z);
double hardwareFma (double x, double y, double z);
} // namespace tiermodels

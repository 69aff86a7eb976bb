#pragma once

/** Arrays generated from a formula. No allocation, no lock: fit for the audio
    thread. */
namespace accelerate
{

/** out[i] = start + i · step, each value formed on its own (no running sum). */
void ramp (float start, float step, float* out, unsigned n);
void ramp (double start, double step, double* out, unsigned n);

/** The periodic Hann window: w[i] = 0.5 · (1 − cos(2π · i / n)) for
    i < n, first value 0, peak 1 at i = n/2 (the angle formed as i · (2π / n)). */
void hannWindow (float* w, unsigned n);
void hannWindow (double* w, unsigned n);

}

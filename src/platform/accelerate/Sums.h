#pragma once

/** Sums over whole arrays, for the vector library's statistics.

    The order in which the elements are added is not fixed: the loops keep
    many independent partial sums so that they run vectorised, and combine
    them at the end. Results therefore differ from a sequential sum in the
    last bits; sums of small integers are exact.

    No allocation, no lock: fit for the audio thread. */
namespace accelerate
{

/** x[0] + … + x[n−1]; 0 for n = 0. */
float sum (const float* x, unsigned n);
double sum (const double* x, unsigned n);

/** x[0]² + … + x[n−1]²; 0 for n = 0. */
float sumOfSquares (const float* x, unsigned n);
double sumOfSquares (const double* x, unsigned n);

/** sum / n; 0 for n = 0. */
float mean (const float* x, unsigned n);
double mean (const double* x, unsigned n);

/** √(sumOfSquares / n); 0 for n = 0. */
float rootMeanSquare (const float* x, unsigned n);
double rootMeanSquare (const double* x, unsigned n);

}

#pragma once

/** Largest, smallest and largest-magnitude elements of an array, with or
    without the index where they occur.

    Every function gives what a sequential scan gives that starts from a
    bound (−∞ for the largest value, +∞ for the smallest, 0 for the largest
    magnitude) and takes an element only when it is strictly beyond the best so
    far: NaN elements are never taken, and of equal values the first one met
    is kept (so of +0 and −0 the sign of the first). The loops themselves run
    vectorised over blocks and look inside a block only where the result lies.

    No allocation, no lock: fit for the audio thread. */
namespace accelerate
{

/** The largest element; −∞ for n = 0 or when every element is NaN or −∞. */
float largest (const float* x, unsigned n);
double largest (const double* x, unsigned n);

/** The smallest element; +∞ for n = 0 or when every element is NaN or +∞. */
float smallest (const float* x, unsigned n);
double smallest (const double* x, unsigned n);

/** The largest |x[i]|; 0 for n = 0 or when every element is NaN or zero. */
float largestMagnitude (const float* x, unsigned n);
double largestMagnitude (const double* x, unsigned n);

/** A value and the index of the element it was taken from. */
template <typename T>
struct Located
{
    T value;
    int index;
};

/** Which occurrence of an extreme value that occurs more than once. */
enum class Occurrence
{
    first, // the lowest index: the scan runs from element 0 upwards
    last   // the highest index: the scan runs from element n − 1 downwards
};

/** The largest element and its index. When no element is beyond −∞ the value
    is −∞ and the index is the scan's start (0 for first, n − 1 for last);
    for n = 0 the index is −1 and nothing is read. n must stay below 2³¹. */
Located<float> largestAt (const float* x, unsigned n, Occurrence which);
Located<double> largestAt (const double* x, unsigned n, Occurrence which);

/** The largest |x[i]| and its index, by the same rules with 0 as the bound. */
Located<float> largestMagnitudeAt (const float* x, unsigned n, Occurrence which);
Located<double> largestMagnitudeAt (const double* x, unsigned n, Occurrence which);

/** The smallest element and its lowest index, by the same rules with +∞ as
    the bound. */
Located<float> smallestAt (const float* x, unsigned n);
Located<double> smallestAt (const double* x, unsigned n);

}

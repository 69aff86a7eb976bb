#pragma once

/** The elementary functions of the layer as whole-array loops over SLEEF's
    vector functions, once for 16-byte vectors (any x86-64; SLEEF chooses
    between its SSE2 and SSE4.1 code at run time), once for 32-byte vectors
    (processors with AVX; SLEEF chooses between its AVX, FMA4 and AVX2 code)
    and once for 64-byte vectors (processors with AVX-512F). The widest table
    is the cheapest per element where it runs: the double logarithm costs
    about a quarter of the 32-byte one, sine and exponential about half.
    ElementaryFunctions.cpp picks one table when the library loads.

    Each loop takes whole vectors from the arrays and passes the last partial
    one through a small local buffer, so it reads and writes only its n
    elements; every element of a vector is computed independently, so the
    result of an element does not depend on where the vectors fall. An output
    may be an input: every vector is loaded before its results are stored. */
namespace accelerate::detail
{

template <typename T>
struct ElementaryLoops
{
    using Unary = void (*) (const T* a, T* out, unsigned n);
    using Binary = void (*) (const T* a, const T* b, T* out, unsigned n);
    using Pair = void (*) (const T* a, T* first, T* second, unsigned n);

    Unary sine, cosine, exponential, logarithm, arcTangent;
    Binary power;           // a raised to b
    Binary arcTangent2;     // atan2 (a, b): the angle of the point (b, a)
    Pair sineAndCosine;     // the same values as sine and cosine
    Pair sineAndCosineFast; // both in one computation, within 3.5 ulp
    Unary sineFast;         // within 3.5 ulp
    Unary logarithmFast;    // within 3.5 ulp
};

struct ElementaryTable
{
    ElementaryLoops<float> singles;
    ElementaryLoops<double> doubles;
};

/** 16-byte vectors; runs on every x86-64 processor. */
extern const ElementaryTable baselineElementary;

/** 32-byte vectors; runs only where the processor and the system support AVX. */
extern const ElementaryTable wideElementary;

/** 64-byte vectors; runs only where the processor and the system support AVX-512F. */
extern const ElementaryTable widestElementary;

/** The table in use: widestElementary where AVX-512F is usable, otherwise
    wideElementary where AVX is, otherwise the baseline one (also before the
    choice is made at load). */
const ElementaryTable& activeElementary();

}

#pragma once

/** The constants of the free functions' step sequences, each the decimal
    written rounded once to its own type: a float constant is the float nearest
    to the value, not the double rounded again (the two double decibel factors
    are these literals, not computed quotients). */
namespace freefunctions
{

template <typename T>
constexpr T ofType (float single, double twice)
{
    if constexpr (sizeof (T) == sizeof (float))
        return single;
    else
        return twice;
}

template <typename T> constexpr T ln2 = ofType<T> (0.6931471805599453f, 0.6931471805599453);
template <typename T> constexpr T decibelsPerNeper = ofType<T> (8.685889638065037f, 8.685889638065037);     // 20 / ln 10
template <typename T> constexpr T nepersPerDecibel = ofType<T> (0.11512925464970228f, 0.11512925464970228); // ln 10 / 20
template <typename T> constexpr T pi = ofType<T> (3.14159265358979323846f, 3.14159265358979323846);
template <typename T> constexpr T twoPi = ofType<T> (6.28318530717958647692f, 6.28318530717958647692);

}

#pragma once

#include <cstddef>

/** A sum of term(x[i]) over an array, kept in Chains independent partial sums
    that the compiler turns into vector registers, then combined pairwise
    (chain j with chain j + Chains/2, and so on). The elements after the last
    whole group of Chains are added one at a time at the end. */
namespace accelerate::detail
{

template <std::size_t Chains, typename T, class Term>
T partialSums (const T* x, std::size_t n, Term term)
{
    T chains[Chains] = {};
    const std::size_t whole = n - n % Chains;
    for (std::size_t i = 0; i < whole; i += Chains)
        for (std::size_t j = 0; j < Chains; ++j)
            chains[j] += term (x[i + j]);

    for (std::size_t width = Chains / 2; width > 0; width /= 2)
        for (std::size_t j = 0; j < width; ++j)
            chains[j] += chains[j + width];

    T total = chains[0];
    for (std::size_t i = whole; i < n; ++i)
        total += term (x[i]);
    return total;
}

/** Eight 16-byte registers' worth of chains: 32 floats or 16 doubles, enough
    independent additions to hide the adder's latency. */
template <typename T> inline constexpr std::size_t sumChains = 128 / sizeof (T);

}

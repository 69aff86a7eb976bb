#pragma once

#include <cstddef>

/** The element-wise loop shape of the layer: out[i] = op(a[i]) or
    op(a[i], b[i]) in ascending i. Each element is read before its result is
    stored, so out may be a or b. With op inlined the compiler vectorises the
    loop. */
namespace accelerate::detail
{

template <typename T, typename R, class Op>
void mapEach (const T* a, R* out, unsigned n, Op op)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = op (a[i]);
}

template <typename T, typename R, class Op>
void mapEach (const T* a, const T* b, R* out, unsigned n, Op op)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = op (a[i], b[i]);
}

}

#pragma once

/** A pair of bounds passed by value. No order is required: lo may exceed hi.
    An operation that maps one range onto another maps lo to lo and hi to hi. */
template <typename T>
struct LYRRange
{
    T lo;
    T hi;
};

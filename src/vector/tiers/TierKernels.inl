// Kernel templates of every family, included inside each tier's namespace
// after that tier's vector wrappers. No include guard.

#include "vector/simd/VecCommon.inl"
#include "vector/kernels/Pattern.inl"
#include "vector/kernels/FloatControl.inl"
#include "vector/kernels/Elementwise.inl"
#include "vector/kernels/Reductions.inl"
#include "vector/kernels/Complex.inl"
#include "vector/kernels/Filters.inl"
#include "vector/kernels/Lookup.inl"

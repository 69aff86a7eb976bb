// Kernel templates of every family, included inside each tier's namespace
// after that tier's vector wrappers. No include guard.

#include "vector/simd/VecCommon.h"
#include "vector/kernels/Pattern.h"
#include "vector/kernels/FloatControl.h"
#include "vector/kernels/Elementwise.h"
#include "vector/kernels/Reductions.h"
#include "vector/kernels/Complex.h"
#include "vector/kernels/Filters.h"
#include "vector/kernels/Lookup.h"

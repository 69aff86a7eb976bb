// The definition of one elementary-function table. Included by one
// translation unit per vector width after it has defined:
//   ELEMENTARY_TABLE         the table's name (declared in ElementaryTable.h)
//   ELEMENTARY_FLOAT_BATCH   the vector types of its width
//   ELEMENTARY_DOUBLE_BATCH
//   ELEMENTARY_FLOAT_LANES   the lane counts in SLEEF's function names
//   ELEMENTARY_DOUBLE_LANES
//
// Float: sine, cosine, exponential and power within 1 ulp (SLEEF's u10),
// logarithm and the arc tangents within 3.5 ulp (u35). Double: everything
// within 1 ulp. The fast sine, sine-and-cosine and logarithm: within 3.5 ulp
// (u35) in both precisions.

#include "platform/accelerate/ElementaryTable.h"

#include <sleef.h>

#include <cstring>

#define ELEMENTARY_JOIN(a, b, c) a##b##c
#define ELEMENTARY_NAME(a, b, c) ELEMENTARY_JOIN (a, b, c)
#define SLEEF_FLOAT(name, accuracy) ELEMENTARY_NAME (Sleef_##name##f, ELEMENTARY_FLOAT_LANES, _##accuracy)
#define SLEEF_DOUBLE(name, accuracy) ELEMENTARY_NAME (Sleef_##name##d, ELEMENTARY_DOUBLE_LANES, _##accuracy)

namespace accelerate::detail
{
namespace
{
using FloatBatch = ELEMENTARY_FLOAT_BATCH;
using DoubleBatch = ELEMENTARY_DOUBLE_BATCH;
#include "platform/accelerate/ElementaryBatches.inl"

using F = FloatBatch;
using D = DoubleBatch;
}

const ElementaryTable ELEMENTARY_TABLE = {
    loopsOf<float> ([] (F x) { return SLEEF_FLOAT (sin, u10) (x); }, [] (F x) { return SLEEF_FLOAT (cos, u10) (x); },
                    [] (F x) { return SLEEF_FLOAT (exp, u10) (x); }, [] (F x) { return SLEEF_FLOAT (log, u35) (x); },
                    [] (F x) { return SLEEF_FLOAT (atan, u35) (x); }, [] (F x, F y) { return SLEEF_FLOAT (pow, u10) (x, y); },
                    [] (F y, F x) { return SLEEF_FLOAT (atan2, u35) (y, x); }, [] (F x) { return SLEEF_FLOAT (sincos, u35) (x); },
                    [] (F x) { return SLEEF_FLOAT (sin, u35) (x); }, [] (F x) { return SLEEF_FLOAT (log, u35) (x); }),
    loopsOf<double> ([] (D x) { return SLEEF_DOUBLE (sin, u10) (x); }, [] (D x) { return SLEEF_DOUBLE (cos, u10) (x); },
                     [] (D x) { return SLEEF_DOUBLE (exp, u10) (x); }, [] (D x) { return SLEEF_DOUBLE (log, u10) (x); },
                     [] (D x) { return SLEEF_DOUBLE (atan, u10) (x); }, [] (D x, D y) { return SLEEF_DOUBLE (pow, u10) (x, y); },
                     [] (D y, D x) { return SLEEF_DOUBLE (atan2, u10) (y, x); }, [] (D x) { return SLEEF_DOUBLE (sincos, u35) (x); },
                     [] (D x) { return SLEEF_DOUBLE (sin, u35) (x); }, [] (D x) { return SLEEF_DOUBLE (log, u35) (x); }),
};

}

#undef SLEEF_DOUBLE
#undef SLEEF_FLOAT
#undef ELEMENTARY_NAME
#undef ELEMENTARY_JOIN

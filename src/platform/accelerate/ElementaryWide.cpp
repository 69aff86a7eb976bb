// The elementary-function loops over 32-byte vectors, for processors with AVX
// (built with -mavx; SLEEF chooses its AVX, FMA4 or AVX2 code).

#define ELEMENTARY_TABLE wideElementary
#define ELEMENTARY_FLOAT_BATCH __m256
#define ELEMENTARY_DOUBLE_BATCH __m256d
#define ELEMENTARY_FLOAT_LANES 8
#define ELEMENTARY_DOUBLE_LANES 4
#include "platform/accelerate/ElementaryTableDefinition.inl"

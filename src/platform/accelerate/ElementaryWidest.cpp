// The elementary-function loops over 64-byte vectors, for processors with
// AVX-512F (built with -mavx512f; SLEEF chooses its AVX-512F code with or
// without FMA).

#define ELEMENTARY_TABLE widestElementary
#define ELEMENTARY_FLOAT_BATCH __m512
#define ELEMENTARY_DOUBLE_BATCH __m512d
#define ELEMENTARY_FLOAT_LANES 16
#define ELEMENTARY_DOUBLE_LANES 8
#include "platform/accelerate/ElementaryTableDefinition.inl"

// The elementary-function loops over 16-byte vectors, for every x86-64
// processor (built for the baseline; SLEEF chooses its SSE2 or SSE4.1 code).

#define ELEMENTARY_TABLE baselineElementary
#define ELEMENTARY_FLOAT_BATCH __m128
#define ELEMENTARY_DOUBLE_BATCH __m128d
#define ELEMENTARY_FLOAT_LANES 4
#define ELEMENTARY_DOUBLE_LANES 2
#include "platform/accelerate/ElementaryTableDefinition.inl"

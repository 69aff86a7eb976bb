#include "PlainLoops.h"

namespace vectorised_loops
{
#include "PlainLoops.inl"
}

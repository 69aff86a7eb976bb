#include "PlainLoops.h"

namespace scalar_loops
{
#include "PlainLoops.inl"
}

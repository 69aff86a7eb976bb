#include "ReferenceLoops.h"

namespace scalar_loops
{
#include "ReferenceLoops.inl"
}

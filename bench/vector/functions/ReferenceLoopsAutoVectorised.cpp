#include "ReferenceLoops.h"

namespace vectorised_loops
{
#include "ReferenceLoops.inl"
}

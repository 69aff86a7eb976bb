/*
 * Returns the macro SWIVEL_BUILD_IDENTIFIER, which the build has to define.
 */
#include "gui/diagnostics/KilnBuildIdentifier.h"

const char* kilnBuildIdentifier() noexcept
{
    return SWIVEL_BUILD_IDENTIFIER;
}

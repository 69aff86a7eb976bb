/*
 * Maps the normalised value linearly into plain units, then snaps it at fine granularity.
 */
#include "gui/sketch/SnappedPlainValue.h"

#include "gui/controls/stepping/KilnSnapping.h"
#include "product/KilnParameterConversions.h"

float snappedPlainValue (unsigned index, float normalisedValue)
{
    return snapPlainValue (index, KilnGranularity::fine, parameterFromNormalisedLinear (index, normalisedValue));
}

#pragma once

#include "product/KilnParameterIndex.h"
#include "product/KilnParameterRange.h"

#include <array>
#include <cstddef>

/** The panner engine's view of the product's 28 parameters: their indices,
    their records (range, default, snapping step, short identifier) and the two
    value transforms the engine hands to LYRAbstractDSP.

    The records are the product's range records (KilnPluginInfo), so the engine
    and the processor always agree on ranges, defaults and steps. They are
    built while the plug-in loads and only read afterwards, from any thread. */
namespace LYR0417Param
{
/** Parameter indices, by the product's parameter identifiers. */
using KilnParam::Index;
using enum KilnParam::Index;

/** Number of parameter records. */
inline constexpr unsigned int count = KilnParam::count;

/** One record per parameter, in index order: index, minimum, maximum,
    default, the snapping step (`fineStep`) with two further steps, the
    step flags, the short identifier. */
const std::array<KilnParameterRange, count>& records();

/** The default plain value of every parameter, in index order. */
const std::array<float, count>& defaults();

/** Snap transform: the plain value rounded (halves away from zero) to its
    record's step, which is a tenth as large below magnitude 10 when the
    record asks for it (master pan), and clamped to the record's range.
    An index of 28 or more returns the value unchanged. */
float snap (unsigned int index, float plainValue);

/** Normalising transform: the plain value mapped linearly from the record's
    range onto 0..1, unclamped; an index of 28 or more gives 0. */
float normalise (unsigned int index, float plainValue);
}

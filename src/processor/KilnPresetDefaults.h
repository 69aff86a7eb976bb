#pragma once

#include "core/types/LYRChecked.h"
#include "product/KilnParameterTable.h"

#include <array>
#include <optional>

/** What the processor reads from its preset catalogue: the values of the
    default preset, from which new parameters take their starting and reset
    values.

    The preset controller, a layer above the processor, implements it; the
    processor reaches it through this interface only.

    Message thread (the processor's constructor and its slot
    updateParameterDefaultsFromPreset). */
class KilnPresetDefaults
{
public:
    /** Per parameter index: the normalised value the preset stores (not
        clamped), or empty where it stores none. */
    using Values = std::array<LYRChecked<float>, kilnNumParameters>;

    virtual ~KilnPresetDefaults() = default;

    /** The default preset's values, or nothing when no preset is loaded. */
    virtual std::optional<Values> getDefaultPresetValues() const = 0;
};

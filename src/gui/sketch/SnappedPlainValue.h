#pragma once

/** The plain value of a normalised parameter value, snapped onto the
    parameter's fine (mode 0) step grid, with its magnitude-dependent
    refinements, and kept inside its snapping range, exactly as the controls
    snap in that mode. Valid for parameter indices 0 to 27; another index throws
    std::out_of_range. Pure; any thread.

    @code
    snappedPlainValue (KilnParam::LevelPanAmt, 0.5f);   // 50
    @endcode
*/
float snappedPlainValue (unsigned index, float normalisedValue);

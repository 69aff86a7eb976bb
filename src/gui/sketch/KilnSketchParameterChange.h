#pragma once

/** A parameter change a sketch layer asks for during mouse or file-drop
    handling; the sketch host applies it inside a change gesture. */
struct KilnSketchParameterChange
{
    unsigned index = 0;     ///< parameter, 0 to 27
    float value = 0.0f;     ///< normalised, 0 to 1
    unsigned modifiers = 0; ///< the toolkit's modifier-key flags of the event
    bool hasModifiers = false;
};

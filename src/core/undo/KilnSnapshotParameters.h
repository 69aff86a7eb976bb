#pragma once

/** The parameters that undo steps and the compare slots capture and set
    (StateSnapshot): the processor's, which implements this interface.
    Indices run from 0 to getNumParameters() - 1; values are normalised (0..1).
    Message thread. */
class KilnSnapshotParameters
{
public:
    virtual ~KilnSnapshotParameters() = default;

    /** The number of parameters (28 for this product). */
    virtual int getNumParameters() const = 0;

    /** The current normalised value of a parameter. */
    virtual float getNormalisedValue (int index) const = 0;

    /** Sets a parameter's normalised value and notifies its listeners (the
        host, the editor, the parameter manager) with the same value, without
        opening a change gesture. */
    virtual void setNormalisedValueNotifying (int index, float value) = 0;
};

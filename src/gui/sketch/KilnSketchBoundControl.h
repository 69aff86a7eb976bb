#pragma once

/** What a layer sketch and the sketch framework know of a control that puts
    a parameter onto a sketch: the parameter it stands for. The sketch host
    adapts the editor's controls to it, so that the framework never sees the
    controls' classes.

    Threads: message thread. */
class KilnSketchBoundControl
{
public:
    virtual ~KilnSketchBoundControl() = default;

    /** The parameter index (0 to 27) the control edits. */
    virtual unsigned getBoundParameterIndex() const = 0;
};

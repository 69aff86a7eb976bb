#pragma once

#include "gui/controls/keys/KilnKeyHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What a layer sketch and the sketch framework know of a control that puts
    a parameter onto a sketch: the parameter it stands for, the component
    that takes the keyboard focus, and its arrow-key stepping. The sketch
    host adapts the editor's controls to it, so that the framework never
    sees the controls' classes.

    Threads: message thread. */
class KilnSketchBoundControl
{
public:
    virtual ~KilnSketchBoundControl() = default;

    /** The parameter index (0 to 27) the control edits. */
    virtual unsigned getBoundParameterIndex() const = 0;

    /** The component in the editor's keyboard focus order. */
    virtual juce::Component& getFocusComponent() = 0;

    /** Steps the parameter for an arrow key going down. */
    virtual void handleArrowKey (const KilnKeyHandler::HeldKey& key) = 0;

    /** A held key going up: true when taken. */
    virtual bool handleKeyUp (const KilnKeyHandler::HeldKey& key) = 0;
};

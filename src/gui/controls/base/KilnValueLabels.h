#pragma once

#include "gui/foundation/drawing/ForgeDrawingJSON.h"
#include "gui/foundation/elements/KilnDrawingElement.h"

#include <cstdint>

/** The drawn label of one value of a parameter, from the window drawing's
    "param-string-translations" entry (parameter index, value index,
    language code), in the "dark" style for the dark scheme and "default"
    otherwise.

    A language without a label for that value falls back to English ("en");
    a parameter or value without any label gives an empty list (the control
    then shows the value string). For a language other than English (0) the
    installed translations are merged into the drawing first, once. The
    drawing itself is never changed by the lookup; a language index outside
    0 to 12 reads the English label.

    Any thread (the choice control's painter calls it on the render thread).
*/
KilnDrawingElementList loadValueLabelElements (ForgeDrawingJSON& drawing, unsigned parameterIndex, int valueIndex,
                                               int language, bool dark);

#pragma once

#include "gui/controls/base/KilnControl.h"

/** A parameter control that draws nothing of its own: the editor builds it
    for parameters that need a control object without a drawing of their
    own (class selector 11). Everything is KilnControl's.

    Threads: message thread.
*/
class KilnBlankControl : public KilnControl
{
public:
    using KilnControl::KilnControl;
    ~KilnBlankControl() override;
};

#pragma once

#include "gui/foundation/components/KilnMetaComponent.h"

/** A container that fills itself with a painter of its own: the base of the
    modal viewer and of the preset list and its rows. It adds no behaviour. */
class KilnMetaComponentWithBackground : public KilnMetaComponent
{
};

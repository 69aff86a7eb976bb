/*
 * Copies out the stored shadow settings; rec may be null.
 */
#include "platform/skia/effects/SkImageFilter.h"

bool SkImageFilter::asADropShadow (DropShadowRec* rec) const
{
    if (rec != nullptr)
        *rec = dropShadow;
    return true;
}

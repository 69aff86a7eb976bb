/*
 * Copies out the stored gradient, colour lists included; gradient may be null.
 */
#include "platform/skia/effects/SkShader.h"

bool SkShader::asALinearGradient (GradientInfo* gradient) const
{
    if (gradient != nullptr)
        *gradient = info;
    return true;
}

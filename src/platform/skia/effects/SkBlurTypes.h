#pragma once

/** How a blur mask filter combines the blurred coverage with the shape.
    The layer draws the normal style: the blurred coverage alone. */
enum SkBlurStyle : int
{
    kNormal_SkBlurStyle
};

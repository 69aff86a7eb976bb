#pragma once

/** How a drawing combines with the pixels under it. */
enum class SkBlendMode
{
    kClear = 0,  ///< makes the covered pixels transparent
    kSrc = 1,    ///< replaces the covered pixels
    kSrcOver = 3 ///< draws over the pixels (the default)
};

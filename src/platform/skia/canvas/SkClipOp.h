#pragma once

/** How a clip shape combines with the current clip. */
enum class SkClipOp
{
    kDifference = 0, ///< the shape is cut out of the clip
    kIntersect = 1   ///< the clip becomes the overlap
};

#pragma once

/** How a clip shape combines with the current clip. */
enum class SkClipOp
{
    kIntersect = 1 ///< the clip becomes the overlap
};

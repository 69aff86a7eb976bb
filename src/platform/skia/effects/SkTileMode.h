#pragma once

/** What a shader draws outside its defined range. */
enum class SkTileMode
{
    kClamp,  ///< the edge colours continue
    kRepeat, ///< the pattern repeats
    kMirror, ///< the pattern repeats, every other copy mirrored
    kDecal   ///< nothing
};

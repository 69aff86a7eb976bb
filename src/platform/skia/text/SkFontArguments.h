#pragma once

#include "platform/skia/core/SkTypes.h"

/** What to pick from a font file when cloning a typeface: the face in a
    collection and a position in the design space of a variable font. */
struct SkFontArguments
{
    struct VariationPosition
    {
        struct Coordinate
        {
            SkFourByteTag axis; ///< e.g. SkSetFourByteTag ('w', 'g', 'h', 't')
            float value;        ///< design coordinate (400 regular weight, 100 normal width)
        };
        const Coordinate* coordinates = nullptr;
        int coordinateCount = 0;
    };

    SkFontArguments& setCollectionIndex (int index)
    {
        collectionIndex = index;
        return *this;
    }

    /** The coordinates are read by makeClone; they need not outlive it. */
    SkFontArguments& setVariationDesignPosition (VariationPosition position)
    {
        variationDesignPosition = position;
        return *this;
    }

    int getCollectionIndex() const { return collectionIndex; }
    VariationPosition getVariationDesignPosition() const { return variationDesignPosition; }

private:
    int collectionIndex = 0;
    VariationPosition variationDesignPosition;
};

#pragma once

#include "product/KilnFontId.h"

#include <array>
#include <cstdint>
#include <string>

/** The family names under which the text typefaces are registered for
    paragraph layout, indexed by font id (0 to 13). Built while the plug-in
    loads (or on first use) and never changed; any thread may read them. */
struct KilnFontFamilyNames
{
    static constexpr int32_t numFontIds = KilnFontId::count;

    /** The font ids whose typefaces the paragraph font collection registers,
        in registration order (10 and 12 are not registered). */
    static constexpr std::array<int32_t, 12> paragraphFontIds { 0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 13, 11 };

    /** All 14 names, by font id. */
    static const std::array<std::string, numFontIds>& get();

    /** The family name of a font id; an id outside 0 to 13 gives the name of
        id 0, "KilnTextRegular". */
    static const std::string& forFontId (int32_t fontId);
};

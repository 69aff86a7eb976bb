#pragma once

#include "product/KilnLanguage.h"

#include <cstdint>
#include <string>
#include <vector>

/** The interface language a language text selects ("ko" -> Korean,
    "pt-BR" -> Portuguese): by its first two letters for English, Korean,
    Japanese, Portuguese, French, Italian, Spanish, Arabic and Hebrew; Chinese
    (Traditional) for a Chinese tag naming the traditional script or a region
    that writes it (Hant, TW, HK, MO, CHT), Chinese (Simplified) for every
    other Chinese tag; English for anything else. */
KilnLanguage::Language kilnLanguageForText (const std::string& languageText);

/** The language index the editor shows: the preference, or with None the
    language the text selects; English when that language is not among
    `available` (the product's translated languages). */
unsigned kilnEditorLanguage (KilnLanguage::Language preference, const std::string& languageText,
                             const std::vector<int32_t>& available);

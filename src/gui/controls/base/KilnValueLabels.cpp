/*
 * Turns the two indices into string keys and looks the label up in the translation document, at
 * most twice: under the language's own code, then under the English one.
 */
#include "gui/controls/base/KilnValueLabels.h"

#include "gui/foundation/drawing/KilnInstalledTranslations.h"
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "product/KilnLanguage.h"

#include <string>

KilnDrawingElementList loadValueLabelElements (ForgeDrawingJSON& drawing, unsigned parameterIndex, int valueIndex,
                                               int language, bool dark)
{
    const bool known = language >= 0 && language < KilnLanguage::numLanguages;
    // The range check precedes the cast, so -1 or numLanguages reads as English and never becomes
    // an enum value.
    const auto shownLanguage = known ? static_cast<KilnLanguage::Language> (language) : KilnLanguage::Language::English;
    const auto document = KilnInstalledTranslations::documentFor (drawing, shownLanguage);
    if (document == nullptr || valueIndex < 0)
        return {};

    const std::string style = dark ? "dark" : "default";
    const std::string parameter = std::to_string (parameterIndex);
    const std::string value = std::to_string (valueIndex);
    const std::string english = KilnLanguage::getLanguageCode (KilnLanguage::Language::English);
    const std::string code = KilnLanguage::getLanguageCode (shownLanguage);
    auto label = parseDrawingElements (*document, { "param-string-translations", parameter, value, code }, style, {});
    // An empty list is the sign of a missing label; when the code is already English, a second
    // lookup would only repeat the first.
    if (label.empty() && code != english)
        label = parseDrawingElements (*document, { "param-string-translations", parameter, value, english }, style, {});
    return label;
}

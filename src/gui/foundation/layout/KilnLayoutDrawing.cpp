/*
 * Keeps two parsed element lists and refreshes each only when its inputs differ from the previous
 * draw. draw() compares the new data with lastParsed, reparses what is stale, paints, and then
 * stores the data for the next comparison. Both parse methods clear their list first, so a failed
 * lookup never leaves old elements on screen.
 */
#include "gui/foundation/layout/KilnLayoutDrawing.h"

#include "gui/foundation/drawing/KilnInstalledTranslations.h"
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "product/KilnLanguage.h"

#include <string>
#include <utility>

namespace
{
std::string styleNameFor (int32_t darkMode)
{
    // A value such as 2 still gives the default style.
    return darkMode == 1 ? "dark" : "default";
}

ForgeDrawingJSON* drawingOf (const std::shared_ptr<ForgeDrawingData>& data)
{
    return data != nullptr ? data->drawing.get() : nullptr;
}
} // namespace

KilnLayoutDrawing::KilnLayoutDrawing (std::shared_ptr<ForgeDrawingData> data, bool advancedPane, KilnLayoutData initial)
    : isAdvancedPane (advancedPane),
      drawingData (std::move (data)),
      lastParsed (std::move (initial))
{
}

void KilnLayoutDrawing::draw (const KilnLayoutData& current, SkCanvas* canvas)
{
    // Going from language 0 to 2 with the same look leaves sameLook true and sameData false: the
    // captions are parsed again while a filled background is kept.
    const bool sameLook = current.darkMode == lastParsed.darkMode && current.hidden == lastParsed.hidden;
    const bool sameData = sameLook && current.language == lastParsed.language;

    if (! sameData || (captions.empty() && ! captionsMalformed))
        parseCaptions (current);
    if (! sameLook || (background.empty() && ! backgroundMalformed))
        parseBackground (current);

    background.draw (canvas);
    captions.draw (canvas);
    lastParsed = current;
}

void KilnLayoutDrawing::parseCaptions (const KilnLayoutData& current)
{
    captions = {};
    // Reset before the early return, so a missing drawing counts as empty rather than malformed
    // and is tried again at the next draw.
    captionsMalformed = false;
    auto* drawing = drawingOf (drawingData);
    if (drawing == nullptr)
        return;

    const auto language = static_cast<KilnLanguage::Language> (current.language);
    // The language picks both the document and, through its code, the caption list inside it.
    const auto document = KilnInstalledTranslations::documentFor (*drawing, language);
    const auto code = KilnLanguage::getLanguageCode (language);
    const auto& list = ForgeDrawingJSON::findList (*document, { isAdvancedPane ? "clump-labels-adv" : "clump-labels", code });
    captions = parseDrawingElements (list, styleNameFor (current.darkMode), current.hidden, &captionsMalformed);
}

void KilnLayoutDrawing::parseBackground (const KilnLayoutData& current)
{
    background = {};
    backgroundMalformed = false;
    auto* drawing = drawingOf (drawingData);
    if (drawing == nullptr)
        return;

    // Unlike the captions, the background uses the drawing's own document, with no language
    // involved.
    const auto document = drawing->getDocument();
    const auto& list = ForgeDrawingJSON::findList (*document, { isAdvancedPane ? "bg-adv" : "bg" });
    background = parseDrawingElements (list, styleNameFor (current.darkMode), current.hidden, &backgroundMalformed);
}

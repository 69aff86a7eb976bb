#pragma once

#include "gui/foundation/drawing/ForgeDrawingJSON.h"
#include "gui/foundation/elements/KilnDrawingElement.h"

#include <cstdint>
#include <memory>
#include <set>

/** What a layout layer shows: the language of its captions, the light or
    dark look, and the parameters whose controls are hidden. */
struct KilnLayoutData
{
    /** Language index (KilnLanguage::Language); 0 is English. */
    int32_t language = 0;
    /** 1 selects the dark styles; any other value the default ones. */
    int32_t darkMode = 0;
    /** Indices of the parameters whose controls are hidden. */
    std::set<unsigned> hidden;

    friend bool operator== (const KilnLayoutData&, const KilnLayoutData&) = default;
};

/** The drawing of one layout layer: the window drawing's background ("bg",
    or "bg-adv" for the advanced pane) and its group captions
    ("clump-labels", or "clump-labels-adv", in the layer's language), in
    window coordinates, background first.

    Lists are parsed only when they may have changed: the captions when
    anything in the data changed, the background when the look or the hidden
    set changed (the language does not matter to it); a list that came out
    empty is parsed again at the next draw (a list that is not well formed
    only when the data changes again). Other languages than English first
    merge the installed translations into the drawing (once per drawing).

    A drawing that is missing, a document that is null or lacks a list, and a
    language the document has no captions for draw nothing for that list.

    Used by one thread (the painting one) after construction.
*/
class KilnLayoutDrawing
{
public:
    /** For the drawing of `drawingData` (which may be null: nothing is drawn),
        parsed for `initial` at the first draw. */
    KilnLayoutDrawing (std::shared_ptr<ForgeDrawingData> drawingData, bool isAdvancedPane, KilnLayoutData initial);

    /** Parses what `current` needs parsed (see above), then draws the
        background and the captions onto the canvas. */
    void draw (const KilnLayoutData& current, SkCanvas* canvas);

    const KilnDrawingElementList& getBackground() const noexcept { return background; }
    const KilnDrawingElementList& getCaptions() const noexcept { return captions; }

    /** The data the lists were last parsed (or kept) for. */
    const KilnLayoutData& getLastParsed() const noexcept { return lastParsed; }

private:
    void parseCaptions (const KilnLayoutData& current);
    void parseBackground (const KilnLayoutData& current);

    const bool isAdvancedPane;
    std::shared_ptr<ForgeDrawingData> drawingData;
    KilnLayoutData lastParsed;
    KilnDrawingElementList background, captions;
    bool backgroundMalformed = false, captionsMalformed = false;
};

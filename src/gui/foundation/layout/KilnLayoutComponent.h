#pragma once

#include "core/concurrency/LYRDataMover.h"
#include "gui/foundation/layout/KilnLayoutDrawing.h"
#include "gui/foundation/layout/KilnTempJuceSkiaComponent.h"

#include <memory>
#include <set>

/** One of the editor's two layout layers: underneath all controls it shows
    the window drawing's background and group captions, for the main window
    or for the advanced pane, in window coordinates.

    The editor hands it what to show through `dataMover` (language, dark
    mode, hidden parameters; see KilnLayoutData): it edits the staged data
    through a write handle, which publishes it when released, and repaints
    the layer. The painting thread reads the newest data at each paint and
    parses the drawing's lists again only when they may have changed (see
    KilnLayoutDrawing).

    The layer takes no mouse clicks (nor do its children) and no keyboard
    focus.

    @code
    KilnLayoutComponent mainLayer (language, darkMode, false), advancedLayer (language, darkMode, true);
    {
        auto data = mainLayer.dataMover.write();
        data->darkMode = 1;
    }
    mainLayer.repaint();
    mainLayer.setHiddenParameters ({ KilnParam::LevelPanMode });   // writes and repaints
    mainLayer.paintIntoImage (frameImage, 2.0f);                   // render thread
    @endcode

    Threads: construction, the data's writes and setHiddenParameters on the
    message thread; paint(), paintSkia() and paintIntoImage() on one painting
    thread at a time (the editor's render thread).
*/
class KilnLayoutComponent : public KilnTempJuceSkiaComponent
{
public:
    using Data = KilnLayoutData;

    /** A layer of the process-wide window drawing for the language index and
        the dark mode (already resolved to 0 or 1); the advanced pane's layer
        when `isAdvancedPane`. */
    KilnLayoutComponent (int language, int darkMode, bool isAdvancedPane);

    /** The same for another drawing (null: the layer draws nothing). */
    KilnLayoutComponent (int language, int darkMode, bool isAdvancedPane, std::shared_ptr<ForgeDrawingData> drawingData);

    /** Message thread: shows the layer without the elements that only belong
        with the controls of `hidden` being visible. Publishes the set and
        repaints, unless it is the set the layer already has. */
    void setHiddenParameters (const std::set<unsigned>& hidden);

    /** Painting thread: paints the layer into `image` at its top-left
        corner, `scale` image pixels per component unit (nothing for a
        scale that is not a positive number). */
    void paintIntoImage (juce::Image& image, float scale);

    /** Draws the background, then the captions, for the newest data. */
    void paintSkia (SkCanvas* canvas) override;

    bool isAdvancedPane() const noexcept { return advancedPane; }

    /** Language, dark mode and hidden set, from the message thread to the
        painting thread. */
    LYRDataMover<Data> dataMover;

private:
    const bool advancedPane;
    /** The parsed lists; used by the painting thread only. */
    KilnLayoutDrawing drawing;
};

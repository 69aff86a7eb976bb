#pragma once

#include "gui/toolbars/KilnToolbar.h"

#include <string>

/** The toolbar below the main one: Preferences, Diagnostics, Manual,
    Settings URL, Language, MIDI Learn and, at its right end, zoom out and
    zoom in.

    The menu items (Preferences, Diagnostics, Language, MIDI Learn) go to
    state 1 on a click, while their menu is open; the editor puts them back
    with resetMenuButtons() when a menu result arrives. The zoom items show
    whether the window can shrink or grow by a step (setZoomDisplay()).

    @code
    banner.setZoomDisplay (120, 100, 2000, 453);  // both zoom items on offer
    banner.resetMenuButtons();
    @endcode

    Threads: message thread.
*/
class KilnBannerToolbar : public KilnToolbar
{
public:
    KilnBannerToolbar();
    ~KilnBannerToolbar() override;

    /** Preferences, Diagnostics, MIDI Learn and Language (when present) to
        state 0, without animation. */
    void resetMenuButtons();

    /** Shows the zoom steps around `percent` for the window widths from
        `minWidth` to `maxWidth`, `paneCode` being the width at 100 % (453,
        plus 256 while the advanced pane is open): each zoom item in state 1
        while its direction is on offer, else 0 (dimmed, taking no clicks);
        tooltips "Zoom: 1.2x" with the step it leads to. Negative widths count
        as 0. */
    void setZoomDisplay (int percent, int minWidth, int maxWidth, int paneCode);

    /** The tooltip of a zoom item leading to `percent`: "Zoom: " and the
        factor with one decimal, then "x". */
    static std::string zoomTooltip (float percent);
};

#pragma once

#include "gui/toolbars/KilnToolbar.h"

/** The toolbar below the main one: Preferences, Diagnostics, Manual,
    Settings URL, Language, MIDI Learn and, at its right end, zoom out and
    zoom in.

    The menu items (Preferences, Diagnostics, Language, MIDI Learn) go to
    state 1 on a click, while their menu is open; the editor puts them back
    with resetMenuButtons() when a menu result arrives. The zoom items show
    whether the window can shrink or grow by a step (updateZoomButtons(), or
    setZoomDisplay() with signed widths).

    @code
    banner.updateZoomButtons (120, 100, 2000, 453);  // both zoom items on offer
    banner.resetMenuButtons();
    @endcode

    Threads: message thread.
*/
class KilnBannerToolbar : public KilnToolbar
{
public:
    KilnBannerToolbar();
    ~KilnBannerToolbar() override;

    /** updateZoomButtons() with `paneCode` as the width at 100 % (453, plus
        256 while the advanced pane is open); negative widths count as 0. */
    void setZoomDisplay (int percent, int minWidth, int maxWidth, int paneCode);
};

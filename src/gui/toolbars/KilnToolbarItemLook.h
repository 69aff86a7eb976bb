#pragma once

#include "gui/controls/button/KilnTextButton.h"
#include "product/ForgeTaskButtonId.h"

#include <cstdint>
#include <string>

/** The look of each toolbar item: its label in each state, text style,
    shape, outline, palette colours and click rules, in the toolbar colour
    `colour` (the text colour of the toolbar's palette or scheme).

    Applying a look to an existing button changes only what the look sets:
    its state, its laid-in name and every setting made elsewhere stay.

    @code
    applyToolbarItemLook (item, ForgeTaskButtonId::Undo, scaffold->findColour (KilnColourIds::text));
    @endcode

    Threads: message thread.
*/

/** `argb` with its alpha byte replaced by `alphaByte` (0 to 255). */
constexpr uint32_t withAlphaByte (uint32_t argb, uint32_t alphaByte) noexcept
{
    return (argb & 0x00FFFFFFu) | ((alphaByte & 0xFFu) << 24);
}

/** The UTF-8 text of one code point (a glyph of the symbol fonts). */
std::string glyphText (char32_t codePoint);

/** The look of the main toolbar's items (Undo to ToggleB); ids of the
    banner go to styleBannerItem(), any other id changes nothing. */
void applyToolbarItemLook (KilnTextButton& item, ForgeTaskButtonId id, uint32_t colour);

/** The look of a banner item (Preferences to MIDI Learn): a white glyph of
    the symbol font on a rounded rectangle; the menu items and MIDI Learn
    cycle, the zoom items are dimmed and deaf in state 0, and MIDI Learn's
    flash repeats every second until stopped. */
void styleBannerItem (KilnTextButton& item, ForgeTaskButtonId id);

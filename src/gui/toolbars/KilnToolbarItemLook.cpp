/*
 * Gives each toolbar button its label, shape, colours and click behaviour, chosen by its id.
 * applyToolbarItemLook() sends the main toolbar's ids to a helper for their kind of item, and ids
 * with a banner glyph on to styleBannerItem(), which uses fixed white shades in place of the
 * caller's colour. The helpers set text and colour for state 0 and state 1 up front, so later code
 * switches the look by setting the state alone.
 */
#include "gui/toolbars/KilnToolbarItemLook.h"
#include "product/KilnFontId.h"

#include <juce_core/juce_core.h>

namespace
{
using Id = ForgeTaskButtonId;

constexpr uint32_t itemGlyphOutline = 0xFF111111u;
constexpr uint32_t itemTransparentWhite = 0x00FFFFFFu;
// Alpha bytes are shares of 255: 0x59 is 89, about 35 %, 0x26 is 38, about 15 %, and 0x80 is 128,
// about 50 %.
constexpr uint32_t itemDimmedAlpha = 0x59;
constexpr uint32_t itemHoverAlpha = 0x26;
constexpr uint32_t compareOutlineOnAlpha = 0x80;
constexpr uint32_t bannerGlyphColour = 0xF2FFFFFFu;
constexpr uint32_t bannerZoomOffColour = 0x3FFFFFFFu;
constexpr float bannerGlyphSize = 14.0f;
constexpr float midiLearnFlashMs = 1000.0f;

KilnTextStyle centredItemStyle (int32_t fontId, uint32_t colour, float size)
{
    return KilnTextStyle (fontId, colour, 1, itemGlyphOutline, 0, size);
}

/** The same text in both states, in `offColour` in state 0 and `onColour` in state 1. */
void setTwoStateText (KilnTextButton& item, const std::string& text, int32_t fontId, float size, uint32_t offColour, uint32_t onColour)
{
    item.setStateText (0, text, centredItemStyle (fontId, offColour, size), false);
    item.setStateText (1, text, centredItemStyle (fontId, onColour, size), false);
}

// State 0 shows the glyph faded and ignores clicks, state 1 shows it opaque. A click doesn't
// change the state, so other code must set it to 1 before the item responds. A colour of
// 0xFF202020 becomes 0x59202020 in state 0.
void styleUndoRedoItem (KilnTextButton& item, char32_t glyph, uint32_t colour)
{
    setTwoStateText (item, glyphText (glyph), KilnFontId::symbols, 14.0f, withAlphaByte (colour, itemDimmedAlpha), withAlphaByte (colour, 0xFF));
    item.setShape (KilnTextButton::rectangle);
    item.setOutlined (false);
    item.setSlotColour (KilnTextButton::fillOff, itemTransparentWhite);
    item.setSlotColour (KilnTextButton::fillOn, itemTransparentWhite);
    item.setCycleOnClick (false);
    item.ignoreClicksInStateZero();
}

void stylePresetStepItem (KilnTextButton& item, char32_t glyph, uint32_t colour)
{
    setTwoStateText (item, glyphText (glyph), KilnFontId::symbols, 18.0f, colour, colour);
    item.setShape (KilnTextButton::rectangle);
    item.setSlotColour (KilnTextButton::hoverFill, withAlphaByte (colour, itemHoverAlpha));
    item.setCycleOnClick (false);
}

void stylePresetsItem (KilnTextButton& item, uint32_t colour)
{
    setTwoStateText (item, {}, KilnFontId::textRegular, 14.0f, colour, colour);
    item.setShape (KilnTextButton::rectangle);
    for (const auto slot : { KilnTextButton::fillOff, KilnTextButton::outlineOff, KilnTextButton::outlineOn, KilnTextButton::hoverOutline })
        item.setSlotColour (slot, itemTransparentWhite);
    item.setSlotColour (KilnTextButton::fillOn, withAlphaByte (colour, itemHoverAlpha));
    item.setSlotColour (KilnTextButton::hoverFill, withAlphaByte (colour, itemHoverAlpha));
    item.setCycleOnClick (true);
}

void styleCompareSlotItem (KilnTextButton& item, const char* letter, uint32_t colour)
{
    setTwoStateText (item, letter, KilnFontId::symbols, 15.0f, withAlphaByte (colour, itemDimmedAlpha), colour);
    item.setShape (KilnTextButton::roundedRectangle);
    item.setOutlined (true);
    item.setSlotColour (KilnTextButton::fillOff, itemTransparentWhite);
    item.setSlotColour (KilnTextButton::fillOn, itemTransparentWhite);
    // Alpha 0 hides the outline in state 0 although outlining is on, so a visible outline marks
    // the slot that is in state 1.
    item.setSlotColour (KilnTextButton::outlineOff, withAlphaByte (colour, 0));
    item.setSlotColour (KilnTextButton::outlineOn, withAlphaByte (colour, compareOutlineOnAlpha));
    item.setSlotColour (KilnTextButton::hoverFill, withAlphaByte (colour, itemHoverAlpha));
    item.setCycleOnClick (false);
}

// The value 0 doubles as the mark of an id that isn't a banner item: isBannerItem() tests for it,
// so an id added here is also routed to styleBannerItem().
char32_t bannerGlyph (Id id)
{
    switch (id)
    {
        case Id::Preferences: return 0xE104;
        case Id::Diagnostics: return 0xE11E;
        case Id::Manual: return 0xE11B;
        case Id::Language: return 0xE11C;
        case Id::SettingsURL: return 0xE11D;
        case Id::ZoomIn: return 0xE23B;
        case Id::ZoomOut: return 0xE23A;
        case Id::MidiLearn: return 0xE120;
        default: return 0;
    }
}

// A click moves these four items out of state 0, and KilnToolbar::resetMenuButtons() puts the same
// four back; keep the two lists in step.
bool bannerItemCycles (Id id)
{
    return id == Id::Preferences || id == Id::Diagnostics || id == Id::Language || id == Id::MidiLearn;
}

bool isBannerItem (Id id)
{
    return bannerGlyph (id) != 0;
}

void repeatFlashUntilStopped (KilnTextButton& item)
{
    auto& flashing = item.getPainter().animations[KilnTextButton::Painter::flashAnimation];
    flashing.setDuration (midiLearnFlashMs);
    // The increment of 0 belongs with the count of 1: together they let the flash repeat until it
    // is stopped, one pass per second.
    flashing.repeatCount = 1;
    flashing.repeatIncrement = 0;
}
} // namespace

// The code point 0xE110, for example, becomes the three bytes EE 84 90.
std::string glyphText (char32_t codePoint)
{
    return juce::String::charToString (static_cast<juce::juce_wchar> (codePoint)).toStdString();
}

void applyToolbarItemLook (KilnTextButton& item, ForgeTaskButtonId id, uint32_t colour)
{
    switch (id)
    {
        case Id::Undo: styleUndoRedoItem (item, 0xE110, colour); break;
        case Id::Redo: styleUndoRedoItem (item, 0xE111, colour); break;
        case Id::PrevPreset: stylePresetStepItem (item, 0xE80A, colour); break;
        case Id::NextPreset: stylePresetStepItem (item, 0xE80B, colour); break;
        case Id::Presets: stylePresetsItem (item, colour); break;
        case Id::ToggleA: styleCompareSlotItem (item, "A", colour); break;
        case Id::ToggleB: styleCompareSlotItem (item, "B", colour); break;
        case Id::CopyAB:
            item.setShape (KilnTextButton::roundedRectangle);
            item.setCycleOnClick (false);
            break;
        default:
            // This branch returns early because styleBannerItem() sets the focus rule and asks for
            // the redraw itself, and an unknown id must leave the button untouched.
            if (isBannerItem (id))
                styleBannerItem (item, id);
            return;
    }
    item.setWantsKeyboardFocus (false);
    item.setNeedsRedraw();
}

void styleBannerItem (KilnTextButton& item, ForgeTaskButtonId id)
{
    item.setShape (KilnTextButton::roundedRectangle);
    item.setCycleOnClick (bannerItemCycles (id));
    item.setWantsKeyboardFocus (false);
    const bool zoom = id == Id::ZoomIn || id == Id::ZoomOut;
    // Zoom glyphs drop from alpha 0xF2 to 0x3F in state 0, about 95 % to 25 %; the other banner
    // glyphs have the same colour in both states.
    setTwoStateText (item, glyphText (bannerGlyph (id)), KilnFontId::symbols, bannerGlyphSize, zoom ? bannerZoomOffColour : bannerGlyphColour,
                     bannerGlyphColour);
    if (zoom)
    {
        item.setSlotColour (KilnTextButton::fillOff, itemTransparentWhite);
        item.setSlotColour (KilnTextButton::fillOn, itemTransparentWhite);
        item.ignoreClicksInStateZero();
    }
    if (id == Id::MidiLearn)
        repeatFlashUntilStopped (item);
    item.setNeedsRedraw();
}

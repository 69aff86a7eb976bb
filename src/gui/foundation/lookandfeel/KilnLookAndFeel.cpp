#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"

// The colour lists name JUCE's ids by value; they must stay JUCE's.
static_assert (juce::ToggleButton::tickColourId == 0x01006502);
static_assert (juce::TextEditor::textColourId == 0x01000201);
static_assert (juce::TextEditor::highlightColourId == 0x01000202);
static_assert (juce::TextEditor::outlineColourId == 0x01000205);
static_assert (juce::TextEditor::focusedOutlineColourId == 0x01000206);
static_assert (juce::ScrollBar::thumbColourId == 0x01000400);
static_assert (juce::ScrollBar::trackColourId == 0x01000401);
static_assert (juce::PopupMenu::textColourId == 0x01000600);
static_assert (juce::PopupMenu::backgroundColourId == 0x01000700);
static_assert (juce::PopupMenu::highlightedTextColourId == 0x01000800);
static_assert (juce::PopupMenu::highlightedBackgroundColourId == 0x01000900);
static_assert (juce::TooltipWindow::backgroundColourId == 0x01001B00);
static_assert (juce::TooltipWindow::textColourId == 0x01001C00);

KilnLookAndFeel::KilnLookAndFeel()
    : palette (KilnColourSchemes::allColours (KilnColourSchemes::light))
{
    colourScheme = KilnColourSchemes::automatic;
    copyPaletteToJuceColours();
}

void KilnLookAndFeel::setColourScheme (int scheme)
{
    colourScheme = scheme;
    for (const auto& [id, argb] : KilnColourSchemes::schemeColours (scheme))
        palette.store (id, argb);
    copyPaletteToJuceColours();
}

uint32_t KilnLookAndFeel::getControlColour (std::size_t parameterIndex) const
{
    return KilnColourSchemes::parameterColour (parameterIndex, colourScheme.load());
}

void KilnLookAndFeel::copyPaletteToJuceColours()
{
    for (const auto& [id, argb] : palette.toPairs())
        setColour (id, juce::Colour (argb));
}

/*
 * Draws a one-line strip along the editor's bottom edge and hides it on a click. Showing and
 * hiding only change state and repaint the strip's area; the drawing happens when paint() is
 * called. The area is computed from the editor's current bounds, so it follows a resize.
 */
#include "gui/editor/frame/KilnCPUPathNotice.h"

KilnCPUPathNotice::KilnCPUPathNotice (juce::Component& owner) : editor (owner)
{
    editor.addMouseListener (this, true);
}

KilnCPUPathNotice::~KilnCPUPathNotice()
{
    editor.removeMouseListener (this);
}

void KilnCPUPathNotice::show (const std::string& sentence, float zoom)
{
    text = juce::String::fromUTF8 (sentence.c_str()) + "  (Click to hide.)";
    // Set before getArea() is called, because the strip's height depends on it: at zoom 1.5 it is
    // 27 units.
    scale = zoom;
    shown = true;
    editor.repaint (getArea().getSmallestIntegerContainer());
}

juce::Rectangle<float> KilnCPUPathNotice::getArea() const
{
    const auto bounds = editor.getLocalBounds().toFloat();
    return bounds.withTop (bounds.getBottom() - height * scale);
}

void KilnCPUPathNotice::paint (juce::Graphics& g) const
{
    if (! shown)
        return;
    const auto area = getArea();
    g.setColour (juce::Colour (0xe0202020));
    g.fillRect (area);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (11.0f * scale));
    g.drawFittedText (text, area.reduced (6.0f * scale, 0.0f).getSmallestIntegerContainer(),
                      juce::Justification::centredLeft, 1, 1.0f);
}

bool KilnCPUPathNotice::click (juce::Point<float> position)
{
    if (! shown || ! getArea().contains (position))
        return false;
    shown = false;
    editor.repaint (getArea().getSmallestIntegerContainer());
    return true;
}

void KilnCPUPathNotice::mouseDown (const juce::MouseEvent& event)
{
    // The click may have landed on a child, so its position is converted to the editor's
    // coordinates.
    click (event.getEventRelativeTo (&editor).position);
}

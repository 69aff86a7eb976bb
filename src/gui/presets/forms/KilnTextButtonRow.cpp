/*
 * Builds two buttons side by side and sizes the row to fit: button 1 starts at 80 + 6 = 86 and
 * ends at 166.
 */
#include "gui/presets/forms/KilnTextButtonRow.h"

KilnTextButtonRow::KilnTextButtonRow()
{
    for (unsigned index = 0; index < 2; ++index)
    {
        auto button = std::make_shared<KilnTextButton> (index, 2);
        button->setSize (buttonWidth, buttonHeight);
        button->setTopLeftPosition (int (index) * (buttonWidth + gap), top);
        buttons.push_back (button);
        childComponents.push_back (button);
        button->setVisible (true);
        addAndMakeVisible (button.get());
    }
    setSize (gap + 2 * buttonWidth, 2 * top + buttonHeight);
}

KilnTextButtonRow::~KilnTextButtonRow()
{
    // A button may have other owners that outlive the row, so each is detached here.
    for (const auto& button : buttons)
        removeChildComponent (button.get());
}

#pragma once

#include "gui/controls/button/KilnTextButton.h"
#include "gui/foundation/components/KilnMetaComponent.h"

#include <memory>
#include <vector>

/** A form's row of two text buttons, 80 x 24 each, 6 apart and 8 below the
    row's top: button 0 (kind word 0) confirms, button 1 (kind word 1)
    cancels. Each button has two states. The row is 166 x 40.

    @code
    KilnTextButtonRow row;
    row.buttons[0]->setText ("Save", style, false);
    row.buttons[1]->clicked.connect (this, &Dialog::cancelClicked);
    @endcode

    Threads: message thread.
*/
class KilnTextButtonRow : public KilnMetaComponent
{
public:
    KilnTextButtonRow();
    ~KilnTextButtonRow() override;

    std::vector<std::shared_ptr<KilnTextButton>> buttons;
    const int buttonWidth = 80;
    const int buttonHeight = 24;
    const int gap = 6;
    const int top = 8;
};

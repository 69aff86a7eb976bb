/*
 * Switches the pane between open and closed as one transaction with the host. setOpen() first asks
 * for the window size and only on success changes the layout, the layer, the recorded state and
 * its own flag, in that order. Focus is checked before the switch and moved after it.
 */
#include "gui/editor/controls/KilnAdvancedPane.h"

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/editor/controls/KilnEditorControls.h"
#include "gui/foundation/components/KilnMetaComponent.h"

KilnAdvancedPane::KilnAdvancedPane (juce::Component& editorToUse, KilnMetaComponent& layerToUse,
                                    KilnEditorControls& controlsToUse, Host& hostToUse)
    : editor (editorToUse), layer (layerToUse), controls (controlsToUse), host (hostToUse)
{
}

void KilnAdvancedPane::setOpen (bool shouldBeOpen, bool force)
{
    if (! force && shouldBeOpen == open)
        return;
    const float scale = host.storedWindowScale();
    if (shouldBeOpen)
        snapAnimations();
    // A forced call may not come from the button, so the button is set to match; an unforced call
    // touches it only after a refusal.
    if (force)
        host.showAdvancedControlsButton (shouldBeOpen);
    // Noted before the layer hides: hiding it hands the focus elsewhere.
    const bool paneHadFocus = ! shouldBeOpen && holdsFocus();

    if (host.sizeWindowForPane (shouldBeOpen, scale))
    {
        host.fitEditorToPane (shouldBeOpen);
        layer.setVisible (shouldBeOpen);
        host.recordPaneState (shouldBeOpen);
        // Set last, so isOpen() still gives the old state during the host calls above.
        open = shouldBeOpen;
    }
    else
    {
        host.showAdvancedControlsButton (! shouldBeOpen);
    }
    if (paneHadFocus)
        moveFocusOut();
}

void KilnAdvancedPane::snapAnimations()
{
    for (const auto& control : controls.getControls())
        if (control != nullptr && KilnEditorControlKinds::inAdvancedPane (control->info))
        {
            for (auto& animation : control->painter->animations)
                animation.snapNext = true;
            // Requested after the flags are set, so the repaint finds them.
            control->needsRepaint.store (true);
        }
}

bool KilnAdvancedPane::holdsFocus() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // isParentOf() covers all depths, so focus in a child inside a control counts too.
    return focused != nullptr && layer.isParentOf (focused) && editor.isParentOf (focused);
}

void KilnAdvancedPane::moveFocusOut()
{
    // Tested first because JUCE may pass the focus to another component when the one asked does
    // not take it.
    if (editor.getWantsKeyboardFocus() && editor.isEnabled())
        editor.grabKeyboardFocus();
    else if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}

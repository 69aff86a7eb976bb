/*
 * Moves the keyboard focus between parameter controls in the order given by the parameter table. A
 * step turns the current control's parameter into its focus row, walks the rows with wrap-around
 * until one can take the focus, and turns that row back into a control. Two mappings are involved,
 * parameter to row from the table and row to parameter from an inverse built once, and they must
 * agree.
 */
#include "gui/editor/tasks/KilnKeyboardFocusTraverser.h"

#include "core/types/KilnCheckedRow.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "product/KilnParameterTable.h"

#include <array>

namespace
{
constexpr unsigned numFocusRows = KilnParam::count;

/** The parameter of each focus row: the inverse of the rows' focusOrder. */
const std::array<unsigned, numFocusRows>& focusRowToParameter()
{
    // Built on the first call and kept. The focusOrder values must be a permutation of 0 to
    // numFocusRows - 1: `at` throws for a larger one, and a duplicate would overwrite one
    // parameter and leave another row at parameter 0. A parameter 7 with focusOrder 3 is stored as
    // byRow[3] = 7.
    static const auto rows = [] {
        std::array<unsigned, numFocusRows> byRow {};
        const auto& table = KilnParameterTable::records();
        for (unsigned index = 0; index < numFocusRows; ++index)
            byRow.at (size_t (table.at (index).focusOrder)) = index;
        return byRow;
    }();
    return rows;
}

unsigned focusRowOfParameter (unsigned parameter)
{
    return unsigned (KilnParameterTable::records().at (parameter).focusOrder);
}

bool inAdvancedPaneForFocus (unsigned parameter)
{
    const auto pane = KilnParameterTable::records().at (parameter).pane;
    return pane == 2 || pane == 3;
}

bool enabledUpToTop (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return false;
    return true;
}
} // namespace

KilnKeyboardFocusTraverser::KilnKeyboardFocusTraverser (
    juce::Component& rootComponent, const std::vector<std::shared_ptr<KilnControl>>& editorControls, bool paneOpen)
    : root (&rootComponent), controls (&editorControls), advancedPaneOpen (paneOpen)
{
}

juce::Component* KilnKeyboardFocusTraverser::getDefaultComponent (juce::Component*)
{
    return root->getWantsKeyboardFocus() && root->isEnabled() ? root : nullptr;
}

juce::Component* KilnKeyboardFocusTraverser::getNextComponent (juce::Component* current)
{
    return stepFrom (current, 1);
}

juce::Component* KilnKeyboardFocusTraverser::getPreviousComponent (juce::Component* current)
{
    return stepFrom (current, -1);
}

bool KilnKeyboardFocusTraverser::isFocusableRow (unsigned row) const
{
    const auto parameter = focusRowToParameter().at (row);
    if (! advancedPaneOpen && inAdvancedPaneForFocus (parameter))
        return false;
    const auto& control = controls->at (parameter);
    // The null test has to come first, as the others dereference the control. isVisible reads the
    // control's own flag, while isShowing also takes its parents into account.
    if (control == nullptr || ! enabledUpToTop (*control) || ! control->isVisible() || ! control->isShowing())
        return false;
    return control->getWantsKeyboardFocus() && ! control->painter->data.staged().dimmed;
}

juce::Component* KilnKeyboardFocusTraverser::stepFrom (juce::Component* current, int direction) const
{
    const auto* control = dynamic_cast<const KilnControl*> (current);
    if (control == nullptr)
    {
        // Just the end row is tried here. If it cannot take the focus, the result is null and no
        // further row is searched.
        const unsigned end = direction > 0 ? 0 : numFocusRows - 1;
        return isFocusableRow (end) ? controlOfRow (end) : nullptr;
    }
    // Going back is written as adding numFocusRows - 1, which keeps the unsigned row from falling
    // below zero. With 10 rows, back from row 0 is (0 + 9) % 10 = 9, and back from row 4 is 13 %
    // 10 = 3.
    const unsigned step = direction > 0 ? 1 : numFocusRows - 1;
    unsigned row = (focusRowOfParameter (unsigned (kilnCheckedIndex (control->parameterIndex, numFocusRows))) + step) % numFocusRows;
    // The walk starts one step away and makes numFocusRows tries, so the last row tried is the
    // starting one. A control that is the sole focusable one therefore gets the focus back.
    for (unsigned tried = 0; tried < numFocusRows; ++tried, row = (row + step) % numFocusRows)
        if (isFocusableRow (row))
            return controlOfRow (row);
    return nullptr;
}

juce::Component* KilnKeyboardFocusTraverser::controlOfRow (unsigned row) const
{
    return controls->at (focusRowToParameter().at (row)).get();
}

// KilnIndexedControl's popup menu: building it, showing it and taking its result.

#include "gui/controls/choice/KilnIndexedControl.h"

#include "gui/controls/base/KilnValueLabels.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/menus/KilnDrawableCustomComponent.h"
#include "product/KilnLanguage.h"

#include <cmath>
#include <utility>

namespace
{
// The limit is inclusive: with a press at 1000 ms, a dismissal at 1499 ms can still reset the
// value and one at 1500 ms cannot.
constexpr int64_t doubleClickDismissMs = 499;
constexpr int menuItemHeight = 22;

/** Every fill, shadow and stroke colour of the label made `colour` (its alpha kept for shadows). */
void recolourLabel (KilnDrawingElementList& label, uint32_t colour)
{
    for (auto& element : label.elements)
    {
        // A fill of 0 is left alone, so an element without a fill does not turn into a solid shape
        // in the text colour.
        if (element.fillColour != 0)
            element.fillColour = colour;
        if (element.shadow)
            element.shadow->colour = colour;
        if (element.stroke)
            element.stroke->colour = colour;
    }
}

bool isExcluded (const KilnParameterInfo& row, int valueIndex)
{
    const auto index = static_cast<size_t> (valueIndex);
    // The list of flags may be shorter than the list of values; a value past its end counts as not
    // excluded.
    return index < row.excludedValues.size() && row.excludedValues[index];
}
} // namespace

juce::PopupMenu KilnIndexedControl::buildChoiceMenu()
{
    const float current = currentPlainValue();
    const auto& shown = painter->data.staged();
    // The clamp keeps the cast inside the enum for valueToText below.
    const auto language = static_cast<KilnLanguage::Language> (std::clamp (shown.language, 0, KilnLanguage::numLanguages - 1));
    const auto labelColour = static_cast<uint32_t> (juce::LookAndFeel::getDefaultLookAndFeel().findColour (KilnColourIds::text).getARGB());

    juce::PopupMenu menu;
    // maxValue is included, and an excluded value leaves a gap in the ids: with maxValue 3 and
    // value 1 excluded, the ids are 1, 3 and 4. finishMenu can therefore turn an id into a value
    // by subtracting 1.
    for (int i = 0; static_cast<float> (i) <= info.maxValue; ++i)
    {
        if (isExcluded (info, i))
            continue;
        juce::PopupMenu::Item item;
        item.itemID = i + 1;
        item.isEnabled = parameter->isValueEnabled (static_cast<float> (i));
        // The comparison is exact, so a current value between two entries, or NaN, ticks none.
        item.isTicked = static_cast<float> (i) == current;

        auto label = drawing != nullptr && info.showsPopupLabels
                         ? loadValueLabelElements (*drawing, parameterIndex, i, shown.language, shown.colourScheme == KilnColourSchemes::dark)
                         : KilnDrawingElementList {};
        if (! label.empty())
        {
            recolourLabel (label, labelColour);
            // The custom component is built from the item, so the id, enabled and ticked states
            // have to be set before this line. The item holds the component by reference count and
            // needs no delete.
            item.customComponent = new KilnDrawableCustomComponent (item, { label, label });
        }
        else
        {
            item.text = KilnAudioParameter::valueToText (parameterIndex, false, language, false, static_cast<float> (i)).text;
        }
        menu.addItem (std::move (item));
    }
    return menu;
}

juce::Rectangle<int> KilnIndexedControl::menuTargetArea() const
{
    return menuAnchor.getScreenBounds();
}

void KilnIndexedControl::showChoiceMenu()
{
    auto menu = buildChoiceMenu();
    // This runs before the dismissal, so the old menu's result finds the mark in place whenever it
    // arrives. With menu 1 open the mark becomes 2, the number the new menu takes below, and
    // finishMenu sees 1 < 2 and skips the reset.
    if (openMenus > 0)
        firstMenuNotReplaced = menusShown + 1; // the open menus are about to be dismissed by this one
    juce::PopupMenu::dismissAllActiveMenus();
    menuOpen = true;
    menuShown (true);

    const float current = currentPlainValue();
    // Value 2 preselects item 3. A NaN or infinite value must not be cast to int, so it gives 0,
    // which selects nothing.
    const auto menuOptions = juce::PopupMenu::Options()
                                 .withTargetComponent (this)
                                 .withTargetScreenArea (menuTargetArea())
                                 .withMinimumWidth (static_cast<int> (button.width))
                                 .withMaximumNumColumns (1)
                                 .withStandardItemHeight (menuItemHeight)
                                 .withInitiallySelectedItem (std::isfinite (current) ? static_cast<int> (current) + 1 : 0);
    // The number and the count are updated before the presenter runs, so a presenter that calls
    // back at once still finds them right.
    const uint64_t number = ++menusShown;
    ++openMenus;
    // The result can arrive after the control is deleted, so the callback holds a SafePointer
    // instead of a bare this.
    menuPresenter (menu, menuOptions, [control = juce::Component::SafePointer<KilnIndexedControl> (this), number] (int result) {
        choiceMenuFinished (result, control, number);
    });
}

void KilnIndexedControl::choiceMenuFinished (int result, juce::Component::SafePointer<KilnIndexedControl> control, uint64_t menuNumber)
{
    if (auto* alive = control.getComponent())
        alive->finishMenu (result, menuNumber);
}

void KilnIndexedControl::finishMenu (int result, uint64_t menuNumber)
{
    if (result > 0)
    {
        KilnAudioParameter::ScopedGesture gesture (*parameter, KilnAudioParameter::mouseSource);
        setPlainValue (false, static_cast<float> (result - 1));
    }
    else
    {
        const bool replacedByReshow = menuNumber < firstMenuNotReplaced;
        // The time runs from the last press to this result, not from the moment the menu appeared.
        const bool secondClick = getClock().wallMs() - mouse.lastPressMs <= doubleClickDismissMs && keyboardFocusMode.load() == 0;
        if (secondClick && ! replacedByReshow)
        {
            KilnAudioParameter::ScopedGesture gesture (*parameter, KilnAudioParameter::mouseSource);
            setPlainValue (false, info.defaultValue);
        }
    }

    // When a menu is shown again the count goes from 1 to 2 and back to 1 as the old one reports,
    // so menuOpen stays true until the last menu has finished.
    openMenus = std::max (openMenus - 1, 0);
    if (openMenus == 0)
    {
        menuOpen = false;
        menuShown (false);
    }
    needsRepaint.store (true);
}

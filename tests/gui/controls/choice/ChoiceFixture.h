#pragma once

// The choice suites' fixture: choice controls on the parameter host inside
// the input suites' editor window, with the clock and key state answered by
// the test and every menu the control shows recorded instead of opened.

#include "../base/InputFixture.h"
#include "gui/controls/choice/KilnIndexedControl.h"

#include <functional>
#include <vector>

namespace swivel_test
{
/** A menu the control asked to show, with its callback. */
struct RecordedMenu
{
    juce::PopupMenu menu;
    juce::PopupMenu::Options options;
    std::function<void (int)> finished;
};

/** The items of a menu, in order. */
inline std::vector<juce::PopupMenu::Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem());
    return items;
}

class ChoiceFixture : public InputFixture
{
protected:
    /** The choice control for `index` set to `plain`, shown, in the editor,
        its menus recorded in `menus`; the host's record starts empty. */
    KilnIndexedControl& addChoice (unsigned index, float plain, const KilnParameterTable::Records& table = KilnParameterTable::records())
    {
        parameter (index).setValue (parameterToNormalised (index, plain));
        auto* control = new KilnIndexedControl (&parameter (index), index, table);
        control->setClock (clock.inputClock());
        control->setKeyStateQuery ([this] (int keyCode) { return keysDown.contains (keyCode); });
        control->menuPresenter = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> finished) {
            menus.push_back ({ menu, options, std::move (finished) });
        };
        const auto& bounds = control->info.bounds;
        control->setBounds (0, 70 * editor.getNumChildComponents(), static_cast<int> (bounds.width), static_cast<int> (bounds.height));
        editor.addAndMakeVisible (control);
        control->refreshEnabledState();
        tick (*control);
        forgetHostEvents();
        return *control;
    }

    /** A press and release at a point of the control, at the clock's time. */
    void clickAt (KilnIndexedControl& control, juce::Point<float> point, juce::ModifierKeys modifiers = {})
    {
        Pointer { control }.click (point, clock.wallMs, modifiers);
    }

    std::vector<RecordedMenu> menus;
    KilnSignals::Trackable listener; ///< connects the tests to the controls' signals
};
} // namespace swivel_test

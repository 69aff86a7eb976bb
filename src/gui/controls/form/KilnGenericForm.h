#pragma once

#include "gui/foundation/components/KilnMetaComponent.h"

#include <memory>
#include <vector>

/** A column of components: each keeps its own size, the column is centred
    horizontally against its widest member, the members are stacked in list
    order by their own y and height, and the whole block sits at the golden
    section of the free height (or at the top). The form moves its members
    by their transforms only, never by their bounds.

    A member whose JUCE property "floating" is true is centred and placed at
    the running offset like the others, but neither widens the column nor
    takes height. Tab and Shift+Tab walk the list (GenericFormFocusTraverser).

    @code
    KilnGenericForm form;
    form.setComponents ({ title, nameField, buttonRow });
    form.setBounds (0, 0, 500, 400);   // lays the column out
    @endcode

    Threads: message thread.
*/
class KilnGenericForm : public KilnMetaComponent
{
public:
    class GenericFormFocusTraverser;

    static constexpr double goldenSection = 0.38196602;

    /** Replaces the form's members (null entries are kept in the list and
        skipped everywhere else) and marks them all for drawing. */
    void setComponents (std::vector<std::shared_ptr<juce::Component>> components);

    const std::vector<std::shared_ptr<juce::Component>>& getComponents() const noexcept { return componentList; }

    /** A traverser over a copy of the member list. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** Lays the column out; nothing on a form without area. */
    void resized() override;

    /** Place the block at the golden section of the free height, else at the top. */
    bool goldenSectionLayout = true;

private:
    std::vector<std::shared_ptr<juce::Component>> componentList;
};

// The form's column layout by transforms, its Tab order over the member
// list, and Tab through a form of text fields in a desktop window.

#include "gui/controls/form/GenericFormFocusTraverser.h"
#include "gui/controls/form/KilnGenericForm.h"
#include "gui/controls/texteditor/KilnTextEditor.h"
#include "support/JuceGuiEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Members = std::vector<std::shared_ptr<juce::Component>>;

// The floating mark is a component property set only on request, so an ordinary member carries no
// such property at all, rather than a false one.
std::shared_ptr<juce::Component> member (int x, int y, int width, int height, bool floating = false)
{
    auto c = std::make_shared<juce::Component>();
    c->setBounds (x, y, width, height);
    if (floating)
        c->getProperties().set ("floating", true);
    return c;
}

// Reads the shift a form gave a member from its transform. The layout leaves the bounds alone, so
// getX and getY would still return the member's own position.
juce::Point<float> offsetOf (const juce::Component& c)
{
    const auto t = c.getTransform();
    return { t.getTranslationX(), t.getTranslationY() };
}

// Wanting focus and being enabled are separate switches because either one alone takes a member
// out of the Tab order. The component stays invisible, without a size and without a parent, so the
// traverser must not depend on those.
std::shared_ptr<juce::Component> focusable (bool wants = true, bool enabled = true)
{
    auto c = std::make_shared<juce::Component>();
    c->setWantsKeyboardFocus (wants);
    c->setEnabled (enabled);
    return c;
}
} // namespace

TEST (KilnGenericForm, LaysTheColumnOutByTransforms)
{
    struct Case
    {
        const char* what;
        Members members;
        bool golden;
        int width, height;
        std::vector<juce::Point<float>> offsets; ///< of the non-null members, in order
    };
    // In the worked example x is half the spare width, (500 - 200) / 2 = 150 and (500 - 300) / 2 =
    // 100. The column is 40 + 60 = 100 high, and 0.382 of the spare 300 is 114.6, so it starts at
    // 115 and the second member at 115 + 40 = 155. In the last case the member's right and bottom
    // edges count: (300 - 111) / 2 = 94.5 becomes 95, and 0.382 of 100 - 25 is 28.65, which
    // becomes 29.
    const std::vector<Case> cases {
        { "the worked example", { member (0, 0, 200, 40), member (0, 0, 300, 60) }, true, 500, 400, { { 150, 115 }, { 100, 155 } } },
        { "golden section off", { member (0, 0, 200, 40), member (0, 0, 300, 60) }, false, 500, 400, { { 150, 0 }, { 100, 40 } } },
        { "a floating member takes no height", { member (0, 0, 200, 40), member (0, 0, 100, 20, true), member (0, 0, 300, 60) }, false, 500, 400, { { 150, 0 }, { 200, 40 }, { 100, 40 } } },
        { "null members are skipped", { nullptr, member (0, 0, 200, 40), nullptr, member (0, 0, 300, 60) }, true, 500, 400, { { 150, 115 }, { 100, 155 } } },
        { "own positions space the column; halves round away from zero", { member (10, 5, 101, 20) }, true, 300, 100, { { 95, 29 } } },
    };
    for (const auto& c : cases)
    {
        KilnGenericForm form;
        form.goldenSectionLayout = c.golden;
        form.setComponents (c.members);
        form.setBounds (0, 0, c.width, c.height);
        std::vector<juce::Point<float>> offsets;
        for (const auto& m : c.members)
            if (m != nullptr)
                offsets.push_back (offsetOf (*m));
        // Exact float comparison works here because the layout rounds its shifts to whole pixels.
        EXPECT_EQ (offsets, c.offsets) << c.what;
        for (const auto& m : c.members)
        {
            if (m != nullptr)
            {
                EXPECT_TRUE (m->isVisible() && m->getParentComponent() == &form) << c.what;
            }
        }
    }
}

TEST (KilnGenericForm, AFormWithoutAreaKeepsThePreviousTransforms)
{
    KilnGenericForm form;
    const Members members { member (0, 0, 200, 40), member (0, 0, 300, 60) };
    form.setComponents (members);
    form.setBounds (0, 0, 500, 400);
    // A layout run at width 0 would move the first member to (0 - 200) / 2 = -100, so the
    // unchanged 150 shows that the layout was left out.
    form.setBounds (0, 0, 0, 400);
    EXPECT_EQ (offsetOf (*members[0]), juce::Point<float> (150, 115));
    // Here the width is valid and only the height is missing, so the second member's y is the
    // telling value: a layout run at height 0 would pull it from 155 to about 2.
    form.setBounds (0, 0, 500, 0);
    EXPECT_EQ (offsetOf (*members[1]), juce::Point<float> (100, 155));
    EXPECT_EQ (members[1]->getBounds(), juce::Rectangle<int> (0, 0, 300, 60)) << "bounds are never touched";
}

TEST (KilnGenericForm, SetComponentsReplacesTheMembersAndListsTheDrawnOnes)
{
    KilnGenericForm form;
    auto drawn = std::make_shared<KilnTextEditor>();
    // Both members become JUCE children, but only the text editor enters childComponents; the
    // plain component is not something the form draws itself.
    form.setComponents ({ member (0, 0, 10, 10), drawn });
    EXPECT_EQ (form.getNumChildComponents(), 2);
    ASSERT_EQ (form.childComponents.size(), 1u);
    EXPECT_EQ (form.childComponents[0], drawn);

    // The editor is in the old and the new list and must survive the swap, while the plain member
    // leaves. The null keeps its slot in getComponents but adds no child.
    form.setComponents ({ drawn, nullptr });
    EXPECT_EQ (form.getNumChildComponents(), 1);
    EXPECT_EQ (form.getComponents().size(), 2u);
}

TEST (KilnGenericForm, TheTraverserWalksTheListSkippingWhatTakesNoFocusAndWraps)
{
    const auto a = focusable(), off = focusable (false), b = focusable(), disabled = focusable (true, false), c = focusable();
    // The list order alone decides the walk: a, off, null, b, disabled, c, of which only a, b and
    // c can be reached.
    KilnGenericForm::GenericFormFocusTraverser traverser ({ a, off, nullptr, b, disabled, c });
    juce::Component stranger;

    struct Step
    {
        juce::Component* from;
        juce::Component* next;
        juce::Component* previous;
    };
    // A component that takes no focus still marks a place in the list: from off the walk goes on
    // to b and back to a. A stranger or null has no place, so forward starts at the first usable
    // member and backward at the last.
    for (const auto& step : std::vector<Step> { { a.get(), b.get(), c.get() },
                                                { b.get(), c.get(), a.get() },
                                                { c.get(), a.get(), b.get() },
                                                { off.get(), b.get(), a.get() },
                                                { &stranger, a.get(), c.get() },
                                                { nullptr, a.get(), c.get() } })
    {
        EXPECT_EQ (traverser.getNextComponent (step.from), step.next);
        EXPECT_EQ (traverser.getPreviousComponent (step.from), step.previous);
    }
    EXPECT_EQ (traverser.getDefaultComponent (nullptr), nullptr);

    KilnGenericForm::GenericFormFocusTraverser none ({ off, disabled, nullptr });
    // With no usable member the search has to stop after one round, or it would circle for ever.
    EXPECT_EQ (none.getNextComponent (off.get()), nullptr) << "none after a full turn";
    EXPECT_EQ (none.getPreviousComponent (nullptr), nullptr);
    EXPECT_EQ (KilnGenericForm::GenericFormFocusTraverser ({}).getNextComponent (nullptr), nullptr);
}

TEST (KilnGenericForm, TabAndShiftTabMoveTheFocusThroughTheFormsFields)
{
    auto first = std::make_shared<KilnTextEditor>(), second = std::make_shared<KilnTextEditor>(), third = std::make_shared<KilnTextEditor>();
    for (auto* field : { first.get(), second.get(), third.get() })
        field->setBounds (0, 0, 200, 30);
    // Disabled before the form is shown, so the first Tab has to pass over the middle field and
    // land on the third.
    second->setEnabled (false);

    KilnGenericForm form;
    form.setComponents ({ first, second, third });
    form.setBounds (40, 40, 300, 200);
    // The form needs a native window before the steps below: getPeer returns null without one, and
    // a component that is not showing cannot take the keyboard focus.
    form.addToDesktop (0);
    form.setVisible (true);

    const juce::KeyPress tab (juce::KeyPress::tabKey), shiftTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
    first->grabKeyboardFocus();
    ASSERT_TRUE (first->hasKeyboardFocus (false));
    // Keys go in through the window's peer rather than straight to a field, so JUCE's own Tab
    // handling has to find the form's traverser.
    EXPECT_TRUE (form.getPeer()->handleKeyPress (tab));
    EXPECT_TRUE (third->hasKeyboardFocus (false)) << "the disabled field is skipped";
    EXPECT_TRUE (form.getPeer()->handleKeyPress (tab));
    EXPECT_TRUE (first->hasKeyboardFocus (false)) << "wraps at the end";
    EXPECT_TRUE (form.getPeer()->handleKeyPress (shiftTab));
    EXPECT_TRUE (third->hasKeyboardFocus (false)) << "and at the start";
    form.removeFromDesktop();
}

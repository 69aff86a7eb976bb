// The component family on the message thread: dirty marks instead of JUCE
// repaints, enablement that makes a subtree click-through, mouse-downs handed
// to the parent, containers that ask every drawn child, the tooltip client
// and the delayed call.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/components/KilnHelpers.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "gui/foundation/components/KilnTooltipClient.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "support/MessagePump.h"

#include <memory>
#include <vector>

namespace
{
/** A component that answers needsRedraw as told and counts the questions. */
class Polled : public KilnComponent
{
public:
    explicit Polled (bool answer) : redraw (answer) {}

    bool needsRedraw (bool force) override
    {
        ++asked;
        lastForce = force;
        return redraw;
    }

    void resized() override { ++laidOut; }

    bool redraw;
    int asked = 0;
    bool lastForce = false;
    int laidOut = 0;
};

/** A plain JUCE parent that records the mouse-downs it receives. */
class Recorder : public juce::Component
{
public:
    void mouseDown (const juce::MouseEvent& event) override { positions.push_back (event.getPosition()); }
    std::vector<juce::Point<int>> positions;
};

// Builds a single click by hand, so that mouseDown can be called directly without a real pointer.
// The component is both receiver and originator, and the position serves as the current point and
// as the point where the press began.
juce::MouseEvent mouseDownAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, position, now, 1, false };
}

/** A desktop window holding one component, so that it is showing. */
struct OnScreen
{
    explicit OnScreen (juce::Component& content)
    {
        window.setBounds (50, 50, 300, 200);
        window.addAndMakeVisible (content);
        // JUCE counts a component as showing only if it and its ancestors are visible and the
        // topmost one has a native window, which this call creates.
        window.addToDesktop (0);
        window.setVisible (true);
    }

    // Takes the native window down before the member is destroyed. The content is referenced, not
    // owned, and stays with the caller.
    ~OnScreen() { window.removeFromDesktop(); }

    juce::Component window;
};
} // namespace

TEST (SkiaComponent, IsOpaqueStartsDirtyAndMarksShowHideAndAlpha)
{
    KilnComponent component;
    const auto& scaffold = component.getScaffold();
    EXPECT_TRUE (component.isOpaque());
    // takeDirty reads the mark and clears it, so each check below sees only what the call just
    // before it has set.
    EXPECT_TRUE (scaffold->takeDirty()) << "painted on the first pass";

    component.setVisible (true);
    EXPECT_TRUE (scaffold->takeDirty());
    component.setVisible (false);
    EXPECT_TRUE (scaffold->takeDirty());
    component.setAlpha (0.5f);
    EXPECT_TRUE (scaffold->takeDirty());
    component.setAlpha (0.5f);
    EXPECT_FALSE (scaffold->takeDirty()) << "an unchanged alpha is no change";

    EXPECT_EQ (scaffold->findColour (KilnColourIds::brandDeep), 0xFF362D68u) << "the shared look and feel's colours";
}

TEST (Component, ADisabledSubtreeTakesNoClicksAndEachEmitsItsSignal)
{
    juce::Component window;
    KilnComponent parent, child;
    window.setBounds (0, 0, 200, 200);
    // JUCE's hit test skips invisible components, so the window needs the flag even though it
    // never goes on the desktop.
    window.setVisible (true);
    parent.setBounds (10, 10, 100, 100);
    child.setBounds (10, 10, 50, 50);
    window.addAndMakeVisible (parent);
    parent.addAndMakeVisible (child);

    int parentSignals = 0, childSignals = 0;
    parent.enablementSignal.connect ([&] { ++parentSignals; });
    child.enablementSignal.connect ([&] { ++childSignals; });

    // In window coordinates the child runs from 10 + 10 = 20 to 70, so (30, 30) hits it. (100,
    // 100) is past the child but inside the parent, which ends at 110.
    const juce::Point<int> insideChild { 30, 30 }, insideParentOnly { 100, 100 };
    ASSERT_EQ (window.getComponentAt (insideChild), &child);

    // Only the parent is disabled. The child's signal counts too because JUCE passes an enablement
    // change on to the children.
    parent.setEnabled (false);
    EXPECT_EQ (window.getComponentAt (insideChild), &window) << "the click goes through";
    EXPECT_EQ (window.getComponentAt (insideParentOnly), &window);
    EXPECT_EQ (parentSignals, 1);
    EXPECT_EQ (childSignals, 1);

    parent.setEnabled (true);
    EXPECT_EQ (window.getComponentAt (insideChild), &child);
    EXPECT_EQ (window.getComponentAt (insideParentOnly), &parent);
    EXPECT_EQ (parentSignals, 2);
    EXPECT_EQ (childSignals, 2);
}

TEST (Component, HandsAMouseDownToItsParentInTheParentsCoordinates)
{
    Recorder parent;
    KilnComponent child;
    parent.setBounds (0, 0, 200, 200);
    child.setBounds (40, 30, 50, 50);
    parent.addAndMakeVisible (child);

    // The event is in the child's coordinates: (5, 6) plus the child's origin (40, 30) is the (45,
    // 36) expected at the parent.
    child.mouseDown (mouseDownAt (child, { 5.0f, 6.0f }));
    ASSERT_EQ (parent.positions.size(), 1u);
    EXPECT_EQ (parent.positions[0], juce::Point<int> (45, 36));

    KilnComponent orphan;
    orphan.mouseDown (mouseDownAt (orphan, { 1.0f, 1.0f })); // nowhere to go, nothing happens
    EXPECT_FALSE (orphan.needsRedraw (true)) << "the base never asks for a redraw";
}

TEST (MetaComponent, AsksEveryDrawnChildAndOrsTheAnswers)
{
    auto container = std::make_shared<KilnMetaComponent>();
    auto yes = std::make_shared<Polled> (true);
    auto no = std::make_shared<Polled> (false);
    // With yes listed first, an OR that stopped at the first true answer would leave the count of
    // no at 0. The children are entered both here and in the JUCE hierarchy below.
    container->childComponents = { yes, no };
    container->setBounds (0, 0, 100, 100);
    container->addAndMakeVisible (*yes);
    container->addAndMakeVisible (*no);

    EXPECT_FALSE (container->needsRedraw (false)) << "not showing";
    EXPECT_EQ (yes->asked + no->asked, 0) << "no child asked while hidden";

    EXPECT_TRUE (container->needsRedraw (true)) << "forced while hidden";
    EXPECT_EQ (no->asked, 1) << "asked after the first child said yes";
    EXPECT_FALSE (yes->lastForce) << "force is not handed down";

    OnScreen screen (*container);
    EXPECT_TRUE (container->needsRedraw (false));
    // One question came from the forced call and one from this call; the unforced call while
    // hidden added none.
    EXPECT_EQ (yes->asked, 2);
    EXPECT_EQ (no->asked, 2);

    yes->redraw = false;
    EXPECT_FALSE (container->needsRedraw (false));
}

TEST (MetaComponent, LetsClicksThroughItselfButNotItsChildren)
{
    juce::Component window;
    KilnMetaComponent container;
    KilnComponent child;
    window.setBounds (0, 0, 200, 200);
    window.setVisible (true);
    container.setBounds (0, 0, 200, 200);
    child.setBounds (10, 10, 20, 20);
    window.addAndMakeVisible (container);
    container.addAndMakeVisible (child);

    // (15, 15) lies in the child's square from 10 to 30. At (100, 100) there is only the
    // container, which covers the whole window, so the hit must fall through to the window behind
    // it.
    EXPECT_EQ (window.getComponentAt (juce::Point<int> (15, 15)), &child);
    EXPECT_EQ (window.getComponentAt (juce::Point<int> (100, 100)), &window);
}

TEST (MetaComponent, MarksItsWholeSubtreeDirtyAndLetsChildrenLayOutAgain)
{
    auto outer = std::make_shared<KilnMetaComponent>();
    auto inner = std::make_shared<KilnMetaComponent>();
    auto leaf = std::make_shared<Polled> (false);
    auto sibling = std::make_shared<Polled> (false);
    outer->childComponents = { inner, sibling };
    inner->childComponents = { leaf };
    outer->addAndMakeVisible (*inner);
    outer->addAndMakeVisible (*sibling);
    // Set before the outer container is laid out, so that the last check can tell whether layout
    // moved the child.
    sibling->setBounds (1, 2, 3, 4);

    // Clears the marks the components start with; a mark found after the next call can then come
    // only from markSubtreeDirty.
    for (auto* component : std::initializer_list<KilnComponent*> { outer.get(), inner.get(), leaf.get(), sibling.get() })
        component->getScaffold()->takeDirty();

    // leaf hangs below inner, not directly below outer, so marking has to descend through nested
    // containers.
    outer->markSubtreeDirty();
    for (auto* component : std::initializer_list<KilnComponent*> { outer.get(), inner.get(), leaf.get(), sibling.get() })
        EXPECT_TRUE (component->getScaffold()->takeDirty());

    // The count already includes the setBounds call above, so only the difference says anything.
    const int before = sibling->laidOut;
    // The sibling's own size does not change here, so JUCE would not call its resized() by itself;
    // the extra call has to come from the container's layout.
    outer->setBounds (0, 0, 50, 50);
    EXPECT_EQ (sibling->laidOut, before + 1);
    EXPECT_EQ (sibling->getBounds(), juce::Rectangle<int> (1, 2, 3, 4)) << "bounds stay";
}

TEST (TooltipClient, ShowsTheStoredTextOnlyWhileShown)
{
    KilnTooltipClient client;
    client.setTooltip ("Dismiss");
    // JUCE shows no tooltip for an empty string, so hiding works by answering with empty text
    // while the stored text is kept.
    EXPECT_EQ (client.getTooltip(), "");
    client.showTooltip();
    EXPECT_EQ (client.getTooltip(), "Dismiss");
    client.setTooltip ("Close");
    EXPECT_EQ (client.getTooltip(), "Close") << "a shown tooltip follows its text";
    client.hideTooltip();
    EXPECT_EQ (client.getTooltip(), "");
    EXPECT_EQ (client.getStoredTooltip(), "Close");
}

TEST (AsyncFunction, CallsOnceAfterTheDelayAndNeverOnceDestroyed)
{
    int calls = 0;
    KilnHelpers::AsyncFunction later ([&calls] { ++calls; });
    later.startTimer (5);
    // JUCE delivers timer callbacks on the message thread, which is this one, so the message loop
    // must be pumped for the call to happen.
    ASSERT_TRUE (swivel_test::pumpUntil ([&calls] { return calls == 1; }));
    EXPECT_FALSE (later.isTimerRunning());

    int cancelledCalls = 0;
    {
        KilnHelpers::AsyncFunction cancelled ([&cancelledCalls] { ++cancelledCalls; });
        // The object goes out of scope with its timer still pending and no message pumped in
        // between, so destruction has to cancel the call.
        cancelled.startTimer (1);
    }
    // Waits well past the 1 ms delay, then pumps, to give a call that was still owed its chance to
    // arrive.
    juce::Thread::sleep (20);
    swivel_test::pumpPending();
    EXPECT_EQ (cancelledCalls, 0);
    // More than 5 ms have passed again since the first call, so a timer that kept repeating would
    // show up here as a second one.
    EXPECT_EQ (calls, 1);
}

// The focus ring parent on the message thread and its render-pass step: it
// follows JUCE's keyboard focus to the focused element's ring and sits over
// that element grown by the margin, asks for redraws only while a ring is
// shown (and once after a change), and hands the render pass the focused
// ring's record, or the default record once the focus has moved on.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/focus/KilnFocusRingPainter.h"

#include <memory>

namespace
{
using Data = KilnFocusRing::Data;

/** A focusable element with a ring. */
class Focusable : public KilnComponent, public KilnFocusRing
{
public:
    explicit Focusable (int index) : KilnFocusRing (index) { setWantsKeyboardFocus (true); }
};

/** A focusable component without a ring. */
class Plain : public juce::Component
{
public:
    Plain() { setWantsKeyboardFocus (true); }
};

/** An editor-like window: a root layer holding two elements with rings, a
    plain focusable component and the ring parent. */
struct EditorWindow
{
    EditorWindow()
    {
        window.setBounds (40, 40, 300, 200);
        root.setBounds (10, 5, 280, 190);
        first.setBounds (20, 30, 60, 24);
        second.setBounds (120, 90, 50, 50);
        plain.setBounds (200, 10, 20, 20);
        for (juce::Component* child : { (juce::Component*) &first, (juce::Component*) &second, (juce::Component*) &plain, (juce::Component*) &parent })
            root.addAndMakeVisible (child);
        window.addAndMakeVisible (root);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~EditorWindow() { window.removeFromDesktop(); }

    juce::Component window, root;
    Focusable first { 3 }, second { 5 };
    Plain plain;
    KilnFocusRingParent parent;
};

Data visibleRing (float width)
{
    Data ring;
    ring.visible = true;
    ring.width = width;
    ring.height = 10.0f;
    ring.colour = { 0.0f, 0.0f, 1.0f, 1.0f };
    return ring;
}

bool interceptsAnyClicks (const juce::Component& component)
{
    bool self = true, children = true;
    component.getInterceptsMouseClicks (self, children);
    return self || children;
}

TEST (KilnFocusRingParent, TakesNoClicksAndNoFocus)
{
    EditorWindow editor;
    EXPECT_FALSE (interceptsAnyClicks (editor.parent));
    EXPECT_FALSE (editor.parent.getWantsKeyboardFocus());
    EXPECT_EQ (editor.parent.getScaffold()->painter.load().get(), &editor.parent.getPainter());

    // Components follow their enablement; the ring parent stays click-through.
    int signals = 0;
    editor.parent.enablementSignal.connect ([&signals] { ++signals; });
    editor.root.setEnabled (false);
    editor.root.setEnabled (true);
    EXPECT_EQ (signals, 2);
    EXPECT_FALSE (interceptsAnyClicks (editor.parent));
    EXPECT_TRUE (interceptsAnyClicks (editor.first));
}

TEST (KilnFocusRingParent, ElementsStartWithTheirIndexAndDefaults)
{
    Focusable element (7);
    Data expected;
    expected.index = 7;
    EXPECT_EQ (*element.getRingData()->load(), expected);
    EXPECT_EQ (expected.dashOn, 4.0f);
    EXPECT_EQ (expected.dashOff, 3.0f);
    EXPECT_EQ (expected.outset, 3.0f);
    EXPECT_EQ (expected.strokeWidth, 2.0f);
    EXPECT_TRUE (expected.transform.isIdentity());
}

TEST (KilnFocusRingParent, PublishingMakesANewRecordOnlyOnChange)
{
    Focusable element (1);
    auto& slot = *element.getRingData();
    const auto before = slot.load();
    slot.publish (*before);
    EXPECT_EQ (slot.load(), before) << "an equal record is not published again";

    auto changed = *before;
    changed.visible = true;
    slot.publish (changed);
    const auto after = slot.load();
    EXPECT_NE (after, before);
    EXPECT_TRUE (after->visible);
    EXPECT_FALSE (before->visible) << "a published record never changes";
}

TEST (KilnFocusRingParent, FollowsTheFocusedElementAndSitsOverIt)
{
    EditorWindow editor;
    EXPECT_EQ (editor.parent.followFocus (editor.window), nullptr);

    editor.first.grabKeyboardFocus();
    ASSERT_TRUE (editor.first.hasKeyboardFocus (false));
    auto ring = editor.parent.followFocus (editor.window);
    EXPECT_EQ (ring, editor.first.getRingData());
    EXPECT_EQ (editor.parent.getFocusedRing(), ring);
    EXPECT_EQ (editor.parent.getBounds(), juce::Rectangle<int> (12, 22, 76, 40));

    editor.second.grabKeyboardFocus();
    EXPECT_EQ (editor.parent.followFocus (editor.window), editor.second.getRingData());
    EXPECT_EQ (editor.parent.getBounds(), juce::Rectangle<int> (112, 82, 66, 66));

    // A new record of the focused element keeps its slot: no move, no change.
    editor.parent.needsRedraw (false);
    editor.second.getRingData()->publish (visibleRing (50.0f));
    editor.second.setTopLeftPosition (130, 90);
    EXPECT_EQ (editor.parent.followFocus (editor.window), editor.second.getRingData());
    EXPECT_EQ (editor.parent.getBounds(), juce::Rectangle<int> (112, 82, 66, 66));

    editor.plain.grabKeyboardFocus(); // focusable, but without a ring
    EXPECT_EQ (editor.parent.followFocus (editor.window), nullptr);
    EXPECT_EQ (editor.parent.getBounds(), juce::Rectangle<int> (112, 82, 66, 66)) << "stays where it was";

    // A focused element outside the editor has no ring here.
    editor.first.grabKeyboardFocus();
    EXPECT_EQ (editor.parent.followFocus (editor.plain), nullptr);
}

TEST (KilnFocusRingParent, SizeOfAnEmptyElementIsTheMarginOnly)
{
    EditorWindow editor;
    editor.first.setSize (0, 0);
    editor.parent.setFocusedRing (editor.first.getRingData(), &editor.first);
    EXPECT_EQ (editor.parent.getBounds(), juce::Rectangle<int> (12, 22, 16, 16));
}

TEST (KilnFocusRingParent, RedrawsWhileARingIsShownAndOnceAfterItGoes)
{
    EditorWindow editor;
    auto& parent = editor.parent;
    auto& scaffold = *parent.getScaffold();
    scaffold.takeDirty();

    EXPECT_FALSE (parent.needsRedraw (false));
    EXPECT_FALSE (scaffold.takeDirty());
    EXPECT_TRUE (parent.needsRedraw (true));
    EXPECT_TRUE (scaffold.takeDirty());

    parent.setFocusedRing (editor.first.getRingData(), &editor.first);
    for (int tick = 0; tick < 3; ++tick)
    {
        EXPECT_TRUE (parent.needsRedraw (false)) << "tick " << tick;
        EXPECT_TRUE (scaffold.takeDirty());
    }

    parent.setFocusedRing (nullptr, nullptr);
    EXPECT_TRUE (parent.needsRedraw (false)) << "once to take the ring away";
    EXPECT_TRUE (scaffold.takeDirty());
    EXPECT_FALSE (parent.needsRedraw (false));
    EXPECT_FALSE (scaffold.takeDirty());

    parent.setFocusedRing (nullptr, nullptr); // no change, no redraw
    EXPECT_FALSE (parent.needsRedraw (false));
}

TEST (KilnFocusRingParent, RenderPassShowsTheFocusedRecordOrTheDefault)
{
    EditorWindow editor;
    auto& parent = editor.parent;
    auto& scaffold = *parent.getScaffold();
    auto& slot = *editor.first.getRingData();
    slot.publish (visibleRing (60.0f));

    parent.setFocusedRing (editor.first.getRingData(), &editor.first);
    const auto handed = parent.getFocusedRing();
    scaffold.takeDirty();
    parent.updateShownRing (handed);
    EXPECT_EQ (parent.getPainter().ring, *slot.load());
    EXPECT_TRUE (scaffold.takeDirty());

    parent.updateShownRing (handed);
    EXPECT_FALSE (scaffold.takeDirty()) << "an unchanged record asks for no repaint";

    slot.publish (visibleRing (30.0f)); // the element changes its ring
    parent.updateShownRing (handed);
    EXPECT_EQ (parent.getPainter().ring.width, 30.0f);
    EXPECT_TRUE (scaffold.takeDirty());

    // The focus moved on since the tick that handed the first ring over.
    parent.setFocusedRing (editor.second.getRingData(), &editor.second);
    parent.updateShownRing (handed);
    EXPECT_EQ (parent.getPainter().ring, Data {});
    EXPECT_TRUE (scaffold.takeDirty());
    parent.updateShownRing (parent.getFocusedRing());
    EXPECT_EQ (parent.getPainter().ring.index, 5);

    parent.setFocusedRing (nullptr, nullptr); // unfocused: nothing drawn on the next pass
    parent.updateShownRing (nullptr);
    EXPECT_EQ (parent.getPainter().ring, Data {});
    EXPECT_FALSE (parent.getPainter().ring.visible);
}
} // namespace

// The modal viewer on the message thread: Escape closes only a dismissable
// view and then never reaches the content, other keys go to the content,
// content removed from inside its own callback outlives that callback, the
// Dismiss button follows the settings, and the dimming painter's colour.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/controls/modal/KilnModalViewer.h"
#include "platform/skia/canvas/SkSurface.h"
#include "support/MessagePump.h"

#include <memory>
#include <vector>

namespace
{
/** Modal content that records the keys it is offered and can close the
    modal from inside its own callback. */
class Content : public KilnComponent
{
public:
    // The flag is shared with the test so that it can be read after the content is gone; tests
    // that do not follow the lifetime use the default one.
    explicit Content (std::shared_ptr<bool> destroyedFlag = std::make_shared<bool> (false))
        : destroyed (std::move (destroyedFlag))
    {
        setWantsKeyboardFocus (true);
    }

    ~Content() override { *destroyed = true; }

    // Takes every key it is offered. A key that reaches the content first therefore never travels
    // up to the viewer, which is why the viewer has to catch Escape before the content does.
    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key.getKeyCode());
        return true;
    }

    /** A button callback of the content that closes the modal view. */
    bool closeFromInside (KilnModalViewer& viewer)
    {
        viewer.clearContent();
        // Reads a member after the viewer has let go of the content. If clearContent destroyed it
        // at once, this line would touch freed memory.
        return ! *destroyed; // still alive here
    }

    std::vector<int> keys;
    std::shared_ptr<bool> destroyed;
};

/** An editor-like window on the desktop holding the viewer. */
struct EditorWindow
{
    // The window goes on the desktop because keys are delivered through its peer and focus needs a
    // showing component. The lambda keeps this object's address, so the struct must not be copied
    // or moved.
    EditorWindow()
    {
        window.setBounds (40, 40, 453, 402);
        viewer.setBounds (window.getLocalBounds());
        // Adds the viewer without showing it; presenting content is what makes it visible.
        window.addChildComponent (viewer);
        window.addToDesktop (0);
        window.setVisible (true);
        viewer.closeRequested.connect ([this] { ++closeRequests; });
    }

    ~EditorWindow() { window.removeFromDesktop(); }

    /** Delivers a key the way the window system does: to the focused
        component first, then up its parents. */
    void press (int keyCode) { window.getPeer()->handleKeyPress (juce::KeyPress (keyCode)); }

    // Declared before the viewer, so the viewer is destroyed first and leaves a parent that still
    // exists.
    juce::Component window;
    KilnModalViewer viewer;
    int closeRequests = 0;
};

// A single press at (5, 5) in the component, whatever its size, with no modifier or button flags
// set.
juce::MouseEvent clickAt (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> centre { 5.0f, 5.0f };
    return { juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, centre, now, 1, false };
}

/** The pixels a painter leaves on a transparent surface (BGRA, premultiplied). */
std::vector<uint8_t> paintPixels (KilnPainterBase& painter, int width, int height)
{
    std::vector<uint8_t> pixels (static_cast<size_t> (width * height * 4), 0);
    // The surface draws straight into the vector and does not own it, so the pixels must outlive
    // the surface. Rows are packed, width * 4 bytes each, which lets the tests step through the
    // pixels without gaps.
    auto surface = SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (width, height), pixels.data(),
                                                static_cast<size_t> (width * 4));
    painter.paint (surface->getCanvas());
    return pixels;
}
} // namespace

TEST (ModalViewer, EscapeClosesADismissableViewAndNeverReachesTheContent)
{
    EditorWindow editor;
    auto content = std::make_shared<Content>();
    editor.viewer.presentContent (content, { true });
    // Runs the waiting messages so that the focus has settled on the content before a key is sent;
    // the window delivers keys to whatever has the focus.
    swivel_test::pumpPending();
    ASSERT_TRUE (content->hasKeyboardFocus (false)) << "the content holds the keyboard focus";

    editor.press (juce::KeyPress::escapeKey);
    EXPECT_EQ (editor.closeRequests, 1);
    EXPECT_TRUE (content->keys.empty()) << "the content never sees the Escape";

    // Escape only raised closeRequested, and nobody here acts on it, so the content is still shown
    // and takes the next key.
    editor.press ('a');
    EXPECT_EQ (content->keys, (std::vector<int> { 'a' }));
    EXPECT_EQ (editor.closeRequests, 1);
}

TEST (ModalViewer, EscapeGoesToTheContentOfAViewThatCannotBeDismissed)
{
    EditorWindow editor;
    auto content = std::make_shared<Content>();
    editor.viewer.presentContent (content, { false });
    swivel_test::pumpPending();

    // The same key as in the test before; only the dismissable setting decides whether it is a
    // command or ordinary input.
    editor.press (juce::KeyPress::escapeKey);
    EXPECT_EQ (editor.closeRequests, 0);
    EXPECT_EQ (content->keys, (std::vector<int> { juce::KeyPress::escapeKey }));
}

TEST (ModalViewer, KeysThatReachTheViewerGoToTheContentOnce)
{
    EditorWindow editor;
    auto content = std::make_shared<Content>();
    editor.viewer.presentContent (content, { true });

    content->keys.clear();
    editor.viewer.grabKeyboardFocus();
    // Passing a key down to a child that could pass it back up risks a second delivery, so the
    // exact list is checked, not just that the key arrived.
    EXPECT_TRUE (editor.viewer.keyPressed (juce::KeyPress ('b')));
    EXPECT_EQ (content->keys, (std::vector<int> { 'b' }));
    EXPECT_TRUE (editor.viewer.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (editor.closeRequests, 1);
    // Escape is held back on this path too: the content still has only the 'b'.
    EXPECT_EQ (content->keys.size(), 1u);

    editor.viewer.clearContent();
    EXPECT_FALSE (editor.viewer.keyPressed (juce::KeyPress ('c'))) << "no content, nobody takes it";
}

TEST (ModalViewer, ContentRemovedInItsOwnCallbackLivesUntilTheAsyncUpdate)
{
    EditorWindow editor;
    // The inner scope drops the test's own reference, which leaves the viewer as the only owner.
    // With another one alive the content would never be destroyed and the wait at the end would
    // fail.
    auto destroyed = std::make_shared<bool> (false);
    {
        auto content = std::make_shared<Content> (destroyed);
        editor.viewer.presentContent (content, { true });
    }

    // A raw pointer on purpose: a copy of the shared pointer would keep the content alive and hide
    // an early destruction.
    auto* content = static_cast<Content*> (editor.viewer.getContent().get());
    EXPECT_TRUE (content->closeFromInside (editor.viewer));
    EXPECT_FALSE (*destroyed) << "still alive after the callback returned";
    EXPECT_EQ (editor.viewer.getContent(), nullptr);
    // The viewer is fully reset before the content dies: no content, no children, not even the
    // Dismiss button, and the settings back to not dismissable.
    EXPECT_EQ (editor.viewer.getNumChildComponents(), 0);
    EXPECT_TRUE (editor.viewer.childComponents.empty());
    EXPECT_FALSE (editor.viewer.getSettings().dismissable);

    // Destruction is put off to the message loop, so the loop has to run before the flag can
    // change.
    ASSERT_TRUE (swivel_test::pumpUntil ([&destroyed] { return *destroyed; }));
}

TEST (ModalViewer, PresentingShowsTheContentOverTheWholeViewerAndClosingHidesIt)
{
    EditorWindow editor;
    auto content = std::make_shared<Content>();
    editor.viewer.presentContent (content, { false });

    EXPECT_TRUE (editor.viewer.isVisible());
    EXPECT_TRUE (editor.viewer.modalShown.load());
    EXPECT_EQ (content->getBounds(), editor.viewer.getLocalBounds());
    EXPECT_EQ (editor.viewer.getChildComponent (0), content.get());
    EXPECT_FALSE (editor.viewer.getSettings().dismissable);
    EXPECT_EQ (editor.viewer.getPainter().alpha.load(), 0.925f);

    // Widens the viewer from 453 to 709 while the content is shown; the content has to be resized
    // with it, not only when it is presented.
    editor.viewer.setBounds (0, 0, 709, 402);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 709, 402)) << "the first child follows";

    editor.viewer.closeModal();
    EXPECT_FALSE (editor.viewer.isVisible());
    EXPECT_FALSE (editor.viewer.modalShown.load());
    EXPECT_EQ (editor.viewer.getContent(), nullptr);
}

TEST (ModalViewer, TheDismissButtonIsShownExactlyWhenDismissable)
{
    EditorWindow editor;
    auto& button = editor.viewer.getDismissButton();
    const auto& label = button.getStateLabel (0);
    ASSERT_TRUE (label != nullptr && label->textLine != nullptr && label->textLine->runs.size() == 1u);
    const auto& glyph = label->textLine->runs[0];
    // The three bytes are the UTF-8 form of U+E906, a private-use code that only has a shape in
    // the icon font, so the font number matters as much as the text.
    EXPECT_EQ (glyph.text, "\xee\xa4\x86");
    EXPECT_EQ (glyph.style.fontId, 3);
    EXPECT_EQ (glyph.style.size, 21.0f);
    EXPECT_EQ (button.getNumStates(), 1u);
    EXPECT_EQ (button.getStoredTooltip(), "Dismiss");

    // Clears whatever building the viewer left behind, so the flag read below can only come from
    // applySettings.
    editor.viewer.getScaffold()->takeDirty();
    editor.viewer.applySettings ({ true });
    EXPECT_TRUE (button.isVisible());
    EXPECT_EQ (button.getParentComponent(), &editor.viewer);
    EXPECT_TRUE (editor.viewer.getScaffold()->takeDirty());

    editor.viewer.applySettings ({ false });
    EXPECT_FALSE (button.isVisible());

    editor.viewer.applySettings ({ true });
    // Puts the button 4 from the top and 453 - 421 - 28 = 4 from the right edge. No content is
    // presented, so the button works from the settings alone.
    button.setBounds (421, 4, 28, 28);
    button.mouseDown (clickAt (button));
    EXPECT_EQ (editor.closeRequests, 1) << "a press on Dismiss asks to close";
}

TEST (ModalViewer, TheDimmingTakesThePaletteColourAtThePaintersOpacity)
{
    EditorWindow editor;
    auto& painter = editor.viewer.getPainter();
    const auto brandDeep = editor.viewer.getScaffold()->findColour (KilnColourIds::brandDeep);
    ASSERT_EQ (brandDeep, 0xFF362D68u);

    // The bytes are the opacity times 255, rounded: 127.5 becomes 128 and 235.875 becomes 236. The
    // middle value is the opacity the viewer sets when it presents content.
    for (const auto& [opacity, alphaByte] : { std::pair { 0.5f, 128 }, std::pair { 0.925f, 236 }, std::pair { 0.0f, 0 } })
    {
        SCOPED_TRACE (opacity);
        painter.alpha = opacity;
        const auto pixels = paintPixels (painter, 4, 4);
        EXPECT_EQ (pixels[3], alphaByte);
        EXPECT_EQ (pixels[pixels.size() - 1], alphaByte) << "the whole canvas";
        // Premultiplied BGRA: each channel is the colour's scaled by the alpha.
        EXPECT_NEAR (pixels[2], 0x36 * alphaByte / 255.0, 1.0);
        // At opacity 0.5 green is 45 * 128 / 255 = 22.6, so 22 and 23 both pass; the tolerance of
        // 1 leaves room for either rounding.
        EXPECT_NEAR (pixels[1], 0x2D * alphaByte / 255.0, 1.0);
        EXPECT_NEAR (pixels[0], 0x68 * alphaByte / 255.0, 1.0);
    }
}

TEST (ModalViewer, TheDismissGlyphIsDrawnInItsPaletteColour)
{
    EditorWindow editor;
    auto& button = editor.viewer.getDismissButton();
    // The painter takes its area from the scaffold, which is filled in by hand since no renderer
    // runs here.
    button.getScaffold()->bounds = { 0, 0, 28, 28 };
    auto painter = button.getScaffold()->painter.load();
    ASSERT_NE (painter, nullptr);

    const auto pixels = paintPixels (*painter, 28, 28);
    int inked = 0;
    // Steps one pixel at a time. Only nearly solid pixels are judged, which leaves out the soft
    // edges of the glyph.
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i + 3] > 200)
        {
            ++inked;
            // A premultiplied channel cannot exceed its alpha, and white reaches it. The byte read
            // is blue, with 2 allowed for rounding.
            EXPECT_GE (pixels[i], pixels[i + 3] - 2) << "white: every channel at the alpha";
        }
    // Without this count an empty picture would pass, since the check in the loop would never run.
    EXPECT_GT (inked, 20) << "the glyph U+E906 of the numbers and symbols font";
}

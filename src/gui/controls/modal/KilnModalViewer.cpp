/*
 * Holds one modal content at a time above a dimmed background. Presenting first clears whatever
 * was shown, then adds the content, applies the settings and takes the focus. The Dismiss button
 * and Escape only emit `closeRequested`; the view stays up until closeModal() is called. Removed
 * content is parked in a list and let go on a later message-loop turn.
 */
#include "gui/controls/modal/KilnModalViewer.h"

#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "product/KilnFontId.h"

#include <algorithm>

namespace
{
constexpr float presentedOpacity = 0.925f;

constexpr const char* dismissGlyph = "\xee\xa4\x86"; // U+E906 of the symbols font
constexpr float dismissGlyphSize = 21.0f;
} // namespace

void KilnModalViewer::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const auto colour = KilnColourBytes::withAlpha (scaffold->findColour (KilnColourIds::brandDeep), alpha.load());
    canvas->drawColor (colour, SkBlendMode::kSrc);
}

KilnModalViewer::KilnModalViewer()
    : dismissButton (std::make_shared<KilnTextButton> (0, 1)),
      painter (std::make_shared<Painter>())
{
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);

    // The glyph's colour is read from the palette once, here, unlike the dimming colour, which is
    // looked up on every paint.
    const KilnTextStyle glyphStyle (KilnFontId::symbols, getScaffold()->findColour (KilnColourIds::textOnBrand), 1, 0xff111111, 0,
                                    dismissGlyphSize);
    dismissButton->setText (dismissGlyph, glyphStyle, false);
    dismissButton->setTooltip ("Dismiss");
    dismissButton->clicked.connect (this, &KilnModalViewer::onDismissClicked);
    setPainter (painter);
}

KilnModalViewer::~KilnModalViewer()
{
    cancelPendingUpdate();
    // The content is shared and may outlive the viewer, so it must not keep a pointer to the
    // catcher, which is a member of the viewer.
    if (content != nullptr)
        content->removeKeyListener (&escapeCatcher);
}

void KilnModalViewer::applySettings (ModalSettings newSettings)
{
    settings = std::move (newSettings);
    showDismissButton (settings.dismissable);
    repaint();
    getScaffold()->markDirty();
}

void KilnModalViewer::showDismissButton (bool shown)
{
    // clearContent() detaches the button along with the content, so it is added again when next
    // needed; the parent check keeps repeated calls from listing it twice in childComponents.
    if (shown && dismissButton->getParentComponent() != this)
    {
        addChildComponent (*dismissButton);
        childComponents.push_back (dismissButton);
    }
    dismissButton->setVisible (shown);
}

void KilnModalViewer::clearContent()
{
    if (content != nullptr)
        content->removeKeyListener (&escapeCatcher);

    removeAllChildren();
    childComponents.clear();
    settings = {};
    if (content != nullptr)
    {
        // The content may be the very component whose callback led here, so dropping the last
        // reference now could destroy it while its code is still running.
        pendingRelease.push_back (std::move (content));
        triggerAsyncUpdate();
    }
    content = nullptr;
}

void KilnModalViewer::presentContent (std::shared_ptr<juce::Component> newContent, ModalSettings newSettings)
{
    // Clearing also resets the settings, so the new ones are applied only after it.
    clearContent();
    painter->alpha = presentedOpacity;
    getScaffold()->markDirty();

    content = std::move (newContent);
    if (content != nullptr)
    {
        content->addKeyListener (&escapeCatcher);
        if (auto drawn = std::dynamic_pointer_cast<KilnComponent> (content))
            childComponents.push_back (drawn);
        // Index 0 puts the content at the back, so the Dismiss button, added later by
        // applySettings(), lies on top of it; resized() relies on the same index.
        addAndMakeVisible (*content, 0);
        content->setBounds (getLocalBounds());
    }
    applySettings (std::move (newSettings));

    // Must come before the focus calls below, because JUCE gives focus only to a component that is
    // showing.
    setVisible (true);
    modalShown = true;
    if (content != nullptr && content->getWantsKeyboardFocus())
        content->grabKeyboardFocus();
    else
        grabKeyboardFocus();
}

void KilnModalViewer::closeModal()
{
    setVisible (false);
    modalShown = false;
    clearContent();
}

bool KilnModalViewer::dismissesWith (const juce::KeyPress& key) const
{
    // Once clearContent() has reset the settings, `dismissable` is false and Escape is no longer
    // taken.
    return settings.dismissable && key.getKeyCode() == juce::KeyPress::escapeKey;
}

bool KilnModalViewer::keyPressed (const juce::KeyPress& key)
{
    if (dismissesWith (key))
    {
        requestClose();
        return true;
    }

    // A key that comes up from the focused content has been offered to it already.
    if (content == nullptr || content->hasKeyboardFocus (true))
        return false;
    return content->keyPressed (key);
}

bool KilnModalViewer::EscapeCatcher::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (! viewer.dismissesWith (key))
        return false;
    viewer.requestClose();
    return true;
}

void KilnModalViewer::resized()
{
    if (auto* first = getChildComponent (0))
        first->setBounds (getLocalBounds());
}

void KilnModalViewer::handleAsyncUpdate()
{
    // Checking for empty on each turn lets several contents, removed before one update arrived,
    // all go in that single update.
    while (! pendingRelease.empty())
        pendingRelease.pop_back();
}

void KilnModalViewer::requestClose()
{
    closeRequested();
}

void KilnModalViewer::onDismissClicked (unsigned, unsigned)
{
    requestClose();
}

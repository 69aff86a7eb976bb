/*
 * Joins two sliders, for the lower and the upper end of a range, and shows the band between their
 * thumbs. The lower slider covers the area above the track's middle and the upper one the area
 * below it. Arrow keys and key releases go to both sliders, and mouse events on the band reach
 * them as listeners. State flows the other way in needsRedraw: it asks both sliders, then
 * publishBand copies their thumb positions into the focus ring and the painter's record.
 */
#include "gui/controls/slider/KilnRangeControl.h"

#include "core/types/KilnCheckedRow.h"
#include "gui/controls/keys/KilnEditorFocus.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float rangeRingOutset = 2.5f;
constexpr float disabledAlphaDrop = 0.6f;

// Reads the colour as 0xAARRGGBB and drops its alpha: 0x80FF8000 becomes 1, 0.502, 0 with alpha 1.
std::array<float, 4> opaqueUnitColour (uint32_t argb)
{
    const auto channel = [argb] (int shift) { return static_cast<float> ((argb >> shift) & 0xff) / 255.0f; };
    return { channel (16), channel (8), channel (0), 1.0f };
}

bool isArrow (int keyCode)
{
    return keyCode == juce::KeyPress::leftKey || keyCode == juce::KeyPress::rightKey || keyCode == juce::KeyPress::upKey
           || keyCode == juce::KeyPress::downKey;
}
} // namespace

KilnRangeControl::KilnRangeControl (KilnAudioParameter* lower, unsigned lowerIndex, KilnAudioParameter* upper, unsigned upperIndex,
                                    const KilnParameterTable::Records& table)
    : KilnFocusRing (static_cast<int> (lowerIndex)),
      lowerSlider (std::make_shared<KilnSlider> (lower, lowerIndex, KilnSliderGeometry::lowerThumb,
                                                 static_cast<float> (kilnCheckedRow (table, lowerIndex).controlLength), table)),
      upperSlider (std::make_shared<KilnSlider> (upper, upperIndex, KilnSliderGeometry::upperThumb,
                                                 static_cast<float> (kilnCheckedRow (table, upperIndex).controlLength), table))
{
    auto ring = *getRingData()->load();
    ring.outset = rangeRingOutset;
    getRingData()->publish (ring);

    addKeyListener (this);
    ignoreKeyRepeat = lowerSlider->options.ignoreKeyRepeat;
    addAndMakeVisible (*lowerSlider);
    addAndMakeVisible (*upperSlider);

    lowerSlider->thumbMoved.connect (this, &KilnRangeControl::requestRedraw);
    lowerSlider->enablementSignal.connect (this, &KilnRangeControl::applyMouseInterception);
    upperSlider->enablementSignal.connect (this, &KilnRangeControl::applyMouseInterception);
    // With false the sliders hear events on this component itself but not those of its children;
    // otherwise each slider would receive its own events a second time.
    addMouseListener (lowerSlider.get(), false);
    addMouseListener (upperSlider.get(), false);
    applyMouseInterception();

    setWantsKeyboardFocus (true);
    rangePainter = std::make_shared<Painter> (lowerSlider->painter);
    setPainter (rangePainter);
    // Must follow the creation of rangePainter, because the forced pass calls publishBand, which
    // writes into it.
    needsRedraw (true);
}

KilnRangeControl::~KilnRangeControl()
{
    // The listener list holds plain pointers, so the sliders are taken off it while they still
    // exist.
    removeMouseListener (upperSlider.get());
    removeMouseListener (lowerSlider.get());
    removeKeyListener (this);
}

//==============================================================================
void KilnRangeControl::resized()
{
    const auto& track = lowerSlider->geometry.track;
    // Truncated to a whole pixel that both sliders share, leaving no gap or overlap: a track at 40
    // with height 5 splits at 42. The maxima below keep heights from going negative when the
    // component is smaller than that.
    const int middle = static_cast<int> (track.y + track.height / 2.0f);
    lowerSlider->setBounds (0, 0, getWidth(), std::max (middle, 0));
    upperSlider->setBounds (0, middle, getWidth(), std::max (getHeight() - middle, 0));
}

void KilnRangeControl::applyMouseInterception()
{
    // One disabled slider is enough to switch off clicks for the band and both children, since a
    // range needs both ends.
    const bool takesClicks = lowerSlider->isEnabled() && upperSlider->isEnabled();
    setInterceptsMouseClicks (takesClicks, takesClicks);
}

void KilnRangeControl::enablementChanged()
{
    KilnComponent::enablementChanged();
    // A JUCE child counts as disabled when its parent is, so a change here can alter what both
    // sliders report.
    applyMouseInterception();
}

//==============================================================================
bool KilnRangeControl::needsRedraw (bool force)
{
    const bool flagged = redraw.exchange (false);
    force = force || hasKeyboardFocus (false);
    // Both calls are made before the results are combined; joined directly with ||, a pending
    // lower slider would keep the upper one from being asked.
    const bool lowerPending = lowerSlider->needsRedraw (force);
    const bool upperPending = upperSlider->needsRedraw (force);
    const bool pending = force || flagged || lowerPending || upperPending;
    if (pending)
        publishBand();
    // Runs even when nothing is pending, so a change in the disabled amount reaches the
    // component's alpha without a band update.
    followDisabledLook();
    return pending;
}

void KilnRangeControl::publishBand()
{
    const auto lowerCentre = lowerSlider->getThumbCentre();
    const auto upperCentre = upperSlider->getThumbCentre();
    const auto& g = lowerSlider->geometry;
    // Centres the band on the track: a track at 40 with height 4 and a padding of 8 gives a band
    // from 38 to 46.
    const float top = g.track.y + g.track.height / 2.0f - g.rangePadding / 2.0f;
    const auto& lowerShown = lowerSlider->painter->data.staged();
    const uint32_t colour = KilnColourSchemes::parameterColour (lowerSlider->info, lowerShown.colourScheme);

    auto ring = *getRingData()->load();
    // Hidden when the thumbs meet or cross; the ring then keeps its last position and size, and
    // only its visibility changes.
    ring.visible = upperCentre.x > lowerCentre.x;
    if (ring.visible)
    {
        const bool keepsTop = ring.shape == KilnFocusRing::Data::roundedRectangle || ring.shape == KilnFocusRing::Data::bracket;
        ring.x = lowerCentre.x;
        ring.y = keepsTop ? top : top - 1.0f;
        ring.width = upperCentre.x - lowerCentre.x;
        ring.height = g.rangePadding;
        ring.cornerRadius = 0.0f;
        ring.colour = opaqueUnitColour (colour);
    }
    getRingData()->publish (ring);

    {
        // The enclosing block destroys this write handle before the scaffold is marked dirty.
        auto record = rangePainter->data.write();
        record->lowerX = lowerCentre.x;
        record->lowerY = lowerCentre.y;
        record->upperX = upperCentre.x;
        record->upperY = upperCentre.y;
        record->left = lowerCentre.x;
        record->right = std::max (upperCentre.x, lowerCentre.x); // no width while the thumbs cross
        record->top = top;
        record->bottom = top + g.rangePadding;
        record->colour = colour;
        record->language = lowerShown.language;
        record->colourScheme = lowerShown.colourScheme;
        record->hoverMarkers = lowerShown.hoverMarkers;
    }
    if (getScaffold() != nullptr)
        getScaffold()->markDirty();
}

void KilnRangeControl::followDisabledLook()
{
    const float disabledAmount = lowerSlider->painter->data.staged().disabledAmount;
    // Set only when the 8-bit alpha the component keeps changes.
    const float alpha = static_cast<float> (std::lround (255.0f * (1.0f - disabledAlphaDrop * disabledAmount))) / 255.0f;
    if (alpha != getAlpha())
        setAlpha (alpha);
}

//==============================================================================
void KilnRangeControl::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
    {
        KilnComponent::mouseDown (event);
        return;
    }
    // Asks for a redraw only when the state really changes. A popup press has returned above
    // without setting pressed, so its release does not trigger a redraw either.
    if (! pressed.exchange (true))
        redraw.store (true);
}

void KilnRangeControl::mouseUp (const juce::MouseEvent&)
{
    if (pressed.exchange (false))
        redraw.store (true);
}

//==============================================================================
bool KilnRangeControl::handleKeyDown (const HeldKey& key)
{
    const int code = key.key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
    {
        handKeyboardFocusToEditor (*this);
        return true;
    }
    if (isArrow (code))
    {
        // Both sliders get the same key, so the arrows act on both ends together. The key counts
        // as used whatever the sliders make of it.
        lowerSlider->handleArrowKey (key);
        upperSlider->handleArrowKey (key);
        return true;
    }
    if (code == juce::KeyPress::tabKey)
    {
        // Shift must be the sole modifier to go back; Tab with Shift and another modifier moves
        // forward.
        const bool back = key.key.getModifiers().withoutMouseButtons() == juce::ModifierKeys::shiftModifier;
        moveKeyboardFocusToSibling (! back);
        return true;
    }
    if (key.key.getTextCharacter() == '`')
    {
        moveKeyboardFocusToSibling (false);
        return true;
    }
    return false;
}

bool KilnRangeControl::handleKeyUp (const HeldKey& key)
{
    // Each slider must hear the release, so the results are stored first; a short-circuit could
    // leave the upper slider with a key it still takes as held.
    const bool lowerTook = lowerSlider->handleKeyUp (key);
    const bool upperTook = upperSlider->handleKeyUp (key);
    return lowerTook || upperTook;
}

std::unique_ptr<juce::ComponentTraverser> KilnRangeControl::createKeyboardFocusTraverser()
{
    // False leaves out the children: with the focus on the range itself the traverser works on the
    // two sliders, and once a slider holds it the base's traverser is used.
    if (hasKeyboardFocus (false))
        return std::make_unique<KilnKeyboardFocusTraverser> (*lowerSlider, *upperSlider);
    return KilnComponent::createKeyboardFocusTraverser();
}

void KilnRangeControl::focusGained (FocusChangeType cause)
{
    // Focus that arrives by a click or the Tab key is kept; focus set directly by code goes to the
    // editor.
    if (cause == focusChangedDirectly)
        handKeyboardFocusToEditor (*this);
}

void KilnRangeControl::focusLost (FocusChangeType)
{
    // Key releases go to whichever component has the focus, so keys still held would otherwise
    // stay recorded as down.
    releaseAllKeys();
    // needsRedraw forces a pass only while the focus is here; this flag provides the one that
    // follows its loss.
    redraw.store (true);
}

/*
 * Turns clicks, drags and keys into parameter values by hit-testing a list of option rectangles,
 * and keeps a highlight rectangle following the shown value. The rectangles are copied once at
 * construction into a geometry object shared with the painter, and an option's position in that
 * list is also the plain value it stands for. Input handlers set the value; updateValueDisplay
 * separately reads the shown value, moves the highlight, publishes it to the painter and fits the
 * focus ring around it. A press records the earlier value, so that the release can tell whether a
 * toggle is still due.
 */
#include "gui/controls/toggle/KilnToggle.h"

#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "processor/parameters/KilnUTF8.h"
#include "product/KilnParameterConversions.h"

#include <algorithm>
#include <cmath>

namespace
{
// This 7 is compared with controlClass and the next one with drawStyle. The fields are
// independent, so the two constants can't be merged.
constexpr int32_t toggleClass = 7;
constexpr int32_t switchStyle = 7;
constexpr int32_t steppedClass = 8;
constexpr float highlightMs = 75.0f;
constexpr float switchKnobInset = 2.25f;
constexpr int64_t clickFocusGuardMs = 50;

// Constructor arguments are evaluated before the base constructor runs, so an index past the table
// must yield a default row here instead of reading out of bounds.
KilnParameterInfo toggleRowOrNeutral (const KilnParameterTable::Records& table, unsigned index)
{
    return index < table.size() ? table[index] : KilnParameterInfo {};
}

KilnControl::Options toggleOptions()
{
    KilnControl::Options options;
    options.textEntryKind = KilnTextEntry::choiceByDigits;
    options.wrapAround = false;
    options.gestureOnMouseDown = true;
    options.invertWheel = false;
    options.ignoreKeyRepeat = true;
    return options;
}

KilnControl::TapOptions toggleTapOptions (const KilnParameterInfo& row)
{
    const bool taps = row.tapScale != 0.0f;
    return { taps, taps && row.controlClass != 0 };
}

bool isArrow (int keyCode)
{
    return keyCode == juce::KeyPress::upKey || keyCode == juce::KeyPress::downKey || keyCode == juce::KeyPress::leftKey
           || keyCode == juce::KeyPress::rightKey;
}

bool rectContains (const KilnRectF& r, juce::Point<float> point)
{
    // Left and top edges are in, right and bottom are out, so a point on the border shared by two
    // touching options belongs to one of them.
    return point.x >= r.x && point.x < r.right() && point.y >= r.y && point.y < r.bottom();
}

KilnRectF shrunk (const KilnRectF& r, float by)
{
    // An option 20 wide shrunk by 2.25 becomes 15.5 wide and stays centred. Sizes stop at 0, so a
    // rectangle narrower than twice the amount never gets a negative width.
    return { r.x + by, r.y + by, std::max (r.width - 2.0f * by, 0.0f), std::max (r.height - 2.0f * by, 0.0f) };
}

/** +1 when `other` lies more than a pixel from `current` in the arrow's direction, -1 the other way, else 0. */
int sideOf (const KilnRectF& current, const KilnRectF& other, int keyCode)
{
    const bool vertical = keyCode == juce::KeyPress::upKey || keyCode == juce::KeyPress::downKey;
    const float from = vertical ? current.y + current.height / 2.0f : current.x + current.width / 2.0f;
    const float to = vertical ? other.y + other.height / 2.0f : other.x + other.width / 2.0f;
    const bool forwards = keyCode == juce::KeyPress::downKey || keyCode == juce::KeyPress::rightKey;
    // Screen y grows downwards, so down and right count as forwards. With centres at y 10 and 30,
    // the down key gives 20 and thus +1, the up key gives -20 and thus -1, and the left and right
    // keys see no distance and give 0.
    const float along = forwards ? to - from : from - to;
    return along > 1.0f ? 1 : (along < -1.0f ? -1 : 0);
}

std::shared_ptr<const KilnToggle::Geometry> makeGeometry (const KilnParameterInfo& row, const std::vector<KilnRectF>& optionRects)
{
    auto geometry = std::make_shared<KilnToggle::Geometry>();
    // Keeps a pointer, not a copy, so the row passed in must live as long as the geometry. The
    // constructor passes the control's own info, which the base class has already built by then.
    geometry->descriptor = &row;
    geometry->labelled = row.controlClass == toggleClass && row.drawStyle != switchStyle;
    // Option rectangles arrive in editor coordinates. Subtracting the control's origin makes them
    // comparable with mouse positions and usable for drawing: an option at x 110 in a control at x
    // 100 is stored at 10.
    for (const auto& r : optionRects)
        geometry->options.push_back ({ r.x - row.bounds.x, r.y - row.bounds.y, r.width, r.height });
    return geometry;
}
} // namespace

KilnToggle::KilnToggle (KilnAudioParameter* parameterToEdit, unsigned index, const std::vector<KilnRectF>& optionRects,
                        const KilnParameterTable::Records& table)
    : KilnControl (parameterToEdit, index, toggleOptions(), toggleTapOptions (toggleRowOrNeutral (table, index)), table),
      geometry (makeGeometry (info, optionRects))
{
    if (! geometry->labelled)
    {
        // Copies the current ring data, changes the dash and outset, and publishes the whole, so
        // the other fields keep their values.
        auto ring = *getRingData()->load();
        ring.dashOn = 3.0f;
        ring.dashOff = 2.0f;
        ring.outset = 2.0f;
        getRingData()->publish (ring);
    }

    // The same painter is held here by its own type and handed to the base class.
    // updateValueDisplay uses both handles, so both must be set before its first call.
    togglePainter = std::make_shared<ControlPainter> (info, displayedValue.load(), geometry);
    togglePainter->animations.at (Painter::valueChange).setDuration (highlightMs);
    installPainter (togglePainter);
    finishConstruction();
}

KilnToggle::KilnToggle (KilnAudioParameter* parameterToEdit, unsigned index, const KilnParameterTable::Records& table)
    : KilnToggle (parameterToEdit, index, toggleRowOrNeutral (table, index).valueRects, table)
{
}

//==============================================================================
void KilnToggle::toggle()
{
    const float from = currentPlainValue();
    // With a range of 0 to 2 and a step of 1, repeated calls go 0, 1, 2 and then 3, which is past
    // the maximum and becomes 0.
    float next = from + info.normalStep.value();
    if (next > info.maxValue)
        next = info.minValue;
    setPlainValue (false, next);
}

int KilnToggle::optionAt (juce::Point<float> point) const
{
    const auto& options = geometry->options;
    const auto found = std::find_if (options.begin(), options.end(), [point] (const KilnRectF& r) { return rectContains (r, point); });
    return found == options.end() ? -1 : static_cast<int> (found - options.begin());
}

bool KilnToggle::selectByPosition (juce::Point<float> point)
{
    const int option = optionAt (point);
    if (option < 0)
        return false;
    setPlainValue (false, static_cast<float> (option));
    return true;
}

//==============================================================================
void KilnToggle::mouseMove (const juce::MouseEvent& event)
{
    const int option = optionAt (event.position);
    // A pointer outside the options, or over an option without a name, leaves the last tooltip
    // text in place. An unchanged text is not set again, so moving within one option does not show
    // the tooltip anew.
    if (option >= 0 && static_cast<size_t> (option) < info.nameValueStrings.size())
    {
        const auto text = juceStringFromLatin1 (info.nameValueStrings[static_cast<size_t> (option)]);
        if (text != getStoredTooltip())
        {
            setTooltip (text);
            if (isTooltipShown())
                showTooltip();
        }
    }
    KilnControl::mouseMove (event);
}

void KilnToggle::mouseDown (const juce::MouseEvent& event)
{
    // Read before the press is handled, so that it is the value displayed when the button went
    // down.
    const float remembered = displayedValue.load();
    if (handleMouseDown (event))
        return;
    // mouseUp compares this with the parameter. A press that has already changed the value
    // therefore isn't toggled back by its own release.
    mouse.dragStartValue.set (remembered);
    if (handleModifierClick (event.mods))
        return;

    const int option = optionAt (event.position);
    const float shown = currentPlainValue();
    if (option < 0 || static_cast<float> (option) == shown)
        return; // outside every option, or on the selected one: the release may toggle
    if (info.drawStyle == switchStyle)
        toggle();
    else
        selectByPosition (event.position);
}

void KilnToggle::mouseDrag (const juce::MouseEvent& event)
{
    // Selection follows the pointer unless the modifier handling takes the drag. Outside the
    // options selectByPosition sets nothing, so the last selected value stays.
    if (trackDragModifiers (event.mods, event.mouseWasDraggedSinceMouseDown(), event.position))
        return;
    selectByPosition (event.position);
}

void KilnToggle::mouseUp (const juce::MouseEvent& event)
{
    if (! mouse.buttonDown)
        return;
    // A press at 1020 ms with focus gained at 1000 ms gives 20 and counts as the focusing click;
    // focus gained at 900 ms gives 120 and does not. Focus that arrives just after the press gives
    // a negative difference, which counts too.
    const bool clickGaveFocus = mouse.lastPressMs - mouse.lastFocusByClickMs <= clickFocusGuardMs;
    const bool unchanged = mouse.dragStartValue.isValid() && mouse.dragStartValue.get() == parameter->getValue();
    if (info.valueCount == 2.0f && ! event.mouseWasDraggedSinceMouseDown() && unchanged && ! clickGaveFocus
        && optionAt (event.mouseDownPosition) >= 0)
        toggle();
    KilnControl::mouseUp (event);
}

void KilnToggle::resized()
{
    // The option rectangles were fixed at construction, so a new size moves none of them and only
    // needs a redraw.
    needsRedraw (true);
}

//==============================================================================
bool KilnToggle::handleKeyDown (const HeldKey& key)
{
    if (key.key.getKeyCode() != juce::KeyPress::returnKey)
        return KilnControl::handleKeyDown (key);
    // The gesture stays open after this returns; handleKeyUp closes it when Return is released.
    parameter->beginGesture (KilnAudioParameter::keyboardSource);
    toggle();
    return true;
}

bool KilnToggle::handleKeyUp (const HeldKey& key)
{
    const int code = key.key.getKeyCode();
    if (code != juce::KeyPress::returnKey && ! isArrow (code))
        return false;
    // A release can arrive without a gesture opened by the keyboard, so one is ended only if it is
    // open. The key counts as handled either way.
    if (parameter->getOpenGestureCount (KilnAudioParameter::keyboardSource) > 0)
        parameter->endGesture (KilnAudioParameter::keyboardSource);
    return true;
}

void KilnToggle::handleArrowKey (const HeldKey& key)
{
    // A held arrow repeats but is released once, so only the first press opens a gesture for that
    // single release to close.
    if (! key.isRepeat)
        parameter->beginGesture (KilnAudioParameter::keyboardSource);
    const int code = key.key.getKeyCode();
    // Here arrows follow the value and not the layout: down and left lower it, up and right raise
    // it.
    if (info.controlClass == steppedClass)
    {
        if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
            stepDown (key.key.getModifiers());
        else
            stepUp (key.key.getModifiers());
        return;
    }
    // With two values the direction is ignored, so each arrow moves to the other value.
    if (info.valueCount == 2.0f)
    {
        toggle();
        return;
    }
    moveOnScreen (key);
}

// Looks at where the neighbouring values' rectangles lie and steps to the one in the arrow's
// direction. With values 0, 1, 2 stacked from top to bottom and 1 shown, the down key finds value
// 2 below and steps the value up.
void KilnToggle::moveOnScreen (const HeldKey& key)
{
    const auto& options = geometry->options;
    const float shown = currentPlainValue();
    // Written as a negation so that NaN is rejected as well, before the value is cut to an index.
    if (! (shown >= 0.0f) || shown >= static_cast<float> (options.size()))
        return;
    const auto current = static_cast<size_t> (shown);
    // At either end of the list the missing neighbour is replaced by the current option, whose
    // distance is 0, so it never draws the move.
    const size_t previous = current > 0 ? current - 1 : current;
    const size_t next = current + 1 < options.size() ? current + 1 : current;
    const int code = key.key.getKeyCode();
    const int p = sideOf (options[current], options[previous], code);
    const int n = sideOf (options[current], options[next], code);
    const bool downwards = code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey;
    // The layout doesn't decide, as when up is pressed on a single row and both sides give 0. The
    // arrow then follows the value order.
    if (p == n)
    {
        if (downwards)
            stepDown (key.key.getModifiers());
        else
            stepUp (key.key.getModifiers());
    }
    else if (p == 1)
    {
        stepDown (key.key.getModifiers());
    }
    else if (n == 1)
    {
        stepUp (key.key.getModifiers());
    }
}

//==============================================================================
void KilnToggle::updateValueDisplay()
{
    const auto& options = geometry->options;
    const float shown = currentPlainValue();
    if (options.empty() || ! (shown >= 0.0f) || shown >= static_cast<float> (options.size()))
        return; // no option for the value: the highlight stays where it is

    auto target = options[static_cast<size_t> (shown)];
    if (info.drawStyle == switchStyle)
        target = shrunk (target, switchKnobInset);

    const auto& animation = painter->animations.at (Painter::valueChange);
    const bool gliding = animation.active.load() && animation.progress.load() < 1.0f;
    const float c = animation.coefficient.load();
    // Each call keeps the fraction c of the remaining distance: from 10 towards 30 with c at 0.25
    // gives 25. Once the animation is over the highlight lands exactly on the target.
    const auto follow = [&] (float current, float to) { return gliding ? to + c * (current - to) : to; };
    highlight = { follow (highlight.x, target.x), follow (highlight.y, target.y), follow (highlight.width, target.width),
                  follow (highlight.height, target.height) };
    togglePainter->publishHighlight (highlight);
    placeFocusRing();
}

void KilnToggle::placeFocusRing()
{
    auto ring = *getRingData()->load();
    const bool square = ring.shape == KilnFocusRing::Data::roundedRectangle || ring.shape == KilnFocusRing::Data::bracket;
    const float grow = info.controlClass == steppedClass ? 1.0f : 0.0f;
    ring.x = highlight.x - grow;
    // Shapes other than the two rectangular ones sit higher by 1 plus the growth. For a highlight
    // at y 20 in class 8, a rectangular ring starts at 19 and another shape at 17.
    ring.y = highlight.y - grow - (square ? 0.0f : 1.0f + grow);
    ring.width = highlight.width + 2.0f * grow;
    ring.height = highlight.height + 2.0f * grow;
    ring.cornerRadius = info.cornerRadius;
    ring.visible = true;
    getRingData()->publish (ring);
}

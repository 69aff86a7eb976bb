#pragma once

#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "gui/foundation/text/KilnParagraph.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

/** The control for a parameter with a short list of values: a switch, a
    flip, a mode, a multiplier or the pan law. It shows the current value as
    its drawn label from the window drawing (or as the value string when the
    drawing has none) and changes it by clicking, stepping, typing a digit or
    choosing from a popup menu of every value.

    Clicks by class selector: class 1 steps down left of the button's middle
    and up right of it (both wrap, so either half toggles a two-valued
    switch); class 2 with control style 0 (and a click inside the rounded
    button for other styles) steps up to the next value, wrapping; classes 3
    and 13 step in their arrow zones beside the button and open the menu on
    a click anywhere else. Each click that steps is one mouse gesture.

    Keys: Return toggles a two-valued switch in one keyboard gesture and opens
    the menu of the pan law (not a second one); Up and Left go to the
    previous value of the list, Down and Right to the next; a digit n picks
    value n - 1 (0 the first) at once, a refused value giving way to the
    nearest enabled one. No key is taken while the menu is open.

    The menu lists every value the parameter does not exclude, in order, with
    id index + 1, the current one ticked and refused ones greyed; choosing
    sets the value inside one mouse gesture. Dismissing it within 499 ms of
    the press that opened it (single-click focus mode) is a double click and
    resets the parameter to its default, but a menu the control dismissed
    itself to show the menu again for a new value is never taken as one.
    `menuShown` tells when the first menu opens and the last one closes.

    @code
    KilnIndexedControl law (&parameter, KilnParam::LevelPanLaw);
    law.menuShown.connect (editor, [] (bool open) { ... });
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnIndexedControl : public KilnControl
{
public:
    class ControlPainter;

    /** Shows a built menu and calls back with its result (0 dismissed). */
    using MenuPresenter = std::function<void (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                              std::function<void (int result)> finished)>;

    /** The arrow zones of classes 3 and 13 (also the painter's hovered arrow). */
    enum Arrow : int
    {
        noArrow = 0,
        downArrow = 1,
        upArrow = 2
    };

    /** The choice control for parameter `index` (0 to 27) of `table`, which
        must outlive it; throws as KilnControl's constructor does. */
    KilnIndexedControl (KilnAudioParameter* parameterToEdit, unsigned index,
                        const KilnParameterTable::Records& table = KilnParameterTable::records());
    ~KilnIndexedControl() override;

    //==============================================================================
    /** The click rules of the class (see the class description), after the
        base's press handling and modifier clicks. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Returns a momentary parameter to its default, ends the press's mouse
        gesture when one is open, then the base's release. */
    void mouseUp (const juce::MouseEvent& event) override;

    /** The hovered arrow, the pointer-over-button tooltip, then the base's rule. */
    void mouseMove (const juce::MouseEvent& event) override;

    /** Drops the hovered arrow and the pointer-over-button tooltip. */
    void mouseExit (const juce::MouseEvent& event) override;

    bool handleKeyDown (const HeldKey& key) override;
    bool handleKeyUp (const HeldKey& key) override;

    /** Up and Left step down, Down and Right step up, inside a keyboard
        gesture opened by the first (not repeated) press. */
    void handleArrowKey (const HeldKey& key) override;

    /** The base step, then the step flash. */
    float stepUp (juce::ModifierKeys modifiers) override;
    float stepDown (juce::ModifierKeys modifiers) override;

    /** Updates the tooltip and shows an open menu again for the new value. */
    void displayedValueChanged() override;

    //==============================================================================
    /** The popup menu of the values (see the class description); custom items
        with the drawn labels when the descriptor asks for popup labels. */
    juce::PopupMenu buildChoiceMenu();

    /** Builds the menu, dismisses every other open menu, marks the menu open
        (`menuOpen`, `menuShown (true)`) and shows it below the button
        through the menu presenter. */
    void showChoiceMenu();

    /** The result of menu `menuNumber` of `control` (nothing when the control
        is gone): a value chosen (result > 0) or a dismissal (0); see the
        class description. */
    static void choiceMenuFinished (int result, juce::Component::SafePointer<KilnIndexedControl> control, uint64_t menuNumber);

    /** The tooltip text for value `valueIndex`: its name-and-value string
        while the pointer is over the button, else the display name. */
    void updateTooltipForIndex (int valueIndex);

    /** The screen area the menu opens at: the anchor's bounds through every
        parent and its transform. */
    juce::Rectangle<int> menuTargetArea() const;

    /** The number of the last menu shown (1 for the first). */
    uint64_t lastMenuNumber() const noexcept { return menusShown; }

    int openMenuCount() const noexcept { return openMenus; }
    Arrow hoveredArrow() const noexcept;

    /** Shows menus; JUCE's asynchronous popup unless replaced (tests). */
    MenuPresenter menuPresenter;

    const KilnRectF button;     ///< the descriptor's inner rectangle
    const KilnRectF downZone;   ///< classes 3 and 13
    const KilnRectF upZone;     ///< classes 3 and 13
    juce::Component menuAnchor; ///< the button grown by 6 pixels above and below

private:
    void pressButton (const juce::MouseEvent& event);
    void stepInMouseGesture (bool up, juce::ModifierKeys modifiers);
    bool hasArrows() const noexcept;
    bool isInsideRoundedButton (juce::Point<float> point) const;
    Arrow arrowAt (juce::Point<float> point) const;
    void setHoveredArrow (Arrow arrow);
    void setPointerOverButton (bool over);
    void placeFocusRing();
    void finishMenu (int result, uint64_t menuNumber);

    std::shared_ptr<ControlPainter> indexedPainter;
    int openMenus = 0;
    uint64_t menusShown = 0;
    uint64_t firstMenuNotReplaced = 1; ///< menus numbered below were dismissed to be shown again
    bool pointerOverButton = false;
};

/** The choice control's drawing: the arrows, the body of its style, the
    drawn label or the value string, with the step flash. */
class KilnIndexedControl::ControlPainter : public KilnControl::Painter
{
public:
    ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue, KilnRectF buttonRect);

    /** Render thread: draws the control for the data (see the class description). */
    void drawControl (SkCanvas* canvas, const Data& shown) override;

    std::atomic<int> hoveredArrow { noArrow }; ///< an Arrow, written on the message thread
    const KilnRectF button;
    std::map<int, float> arrowHover { { downArrow, 0.0f }, { upArrow, 0.0f } }; ///< render thread
    KilnDrawingElementList label;                                               ///< render thread

private:
    void drawArrows (SkCanvas* canvas, uint32_t colour);
    void drawArrow (SkCanvas* canvas, Arrow arrow, const SkRect& column, uint32_t colour);
    void drawBody (SkCanvas* canvas, uint32_t colour, float pulse, float onAmount) const;
    void drawLabel (SkCanvas* canvas, const Data& shown, int index, uint32_t colour, float pulse);
    void drawValueString (SkCanvas* canvas, int index, uint32_t colour);

    KilnParagraph valueString; ///< render thread
    int valueStringIndex = -1; ///< the value the paragraph shows
    uint32_t valueStringColour = 0;
};

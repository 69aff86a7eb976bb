#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/button/KilnTextButton.h"
#include "gui/foundation/drawing/ForgeDrawingJSON.h"
#include "product/KilnPluginInfo.h"

#include <memory>
#include <vector>

/** The heads-up row: one multi-state text button per item of the product's
    HUD layout, each bound to a parameter, every state standing for one plain
    value of it.

    The editor routes every parameter value to parameterValueChanged(), which
    shows the state of the value; a click emits `valueChosen` with the chosen
    value, which the editor applies to the parameter. An item that remembers
    its value is a two-state switch between a special value (state 1) and the
    value it replaced: switching it off restores that value. The button labels
    are the window drawing's "hud-controls" -> item -> state -> language code
    element lists, loaded by loadButtonDrawings(). This product's layout is
    empty: the row holds no buttons, ignores every value and shows nothing.

    @code
    hud = std::make_shared<KilnHUDControl> (KilnPluginInfo::get().hudLayout);
    hud->loadButtonDrawings (language);
    hud->valueChosen.connect (this, &Editor::hudValueChanged);
    @endcode

    Threads: message thread; the painter draws on the render thread from the
    scaffold's size only.
*/
class KilnHUDControl : public KilnComponent, public KilnSignals::Trackable
{
public:
    using Definition = KilnHUDLayout;
    using Item = KilnHUDLayout::Cell;
    using State = KilnHUDLayout::State;

    /** The rounded, dimmed and outlined background of the row. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;
    };

    /** The row of the definition, its labels read later from `drawing`. */
    explicit KilnHUDControl (const Definition& definition, std::shared_ptr<ForgeDrawingJSON> drawing = nullptr);
    ~KilnHUDControl() override;

    /** (parameter index, normalised value) chosen by a click. */
    KilnSignals::Signal<void (unsigned, float)> valueChosen;

    /** Shows the state of a parameter's new value on the first item bound to
        it (snapped in fine mode); nothing when no item is. A remembering
        switch shows state 1 for its special value and otherwise state 0,
        remembering the value. Builds the item's tooltip: an item whose
        parameter index is above 27 throws std::out_of_range "array::at". */
    void parameterValueChanged (unsigned parameterIndex, float normalisedValue);

    /** Gives each button the drawn labels of its states in the language
        (0 English, 1 "ko", ... 12 "none"; any other index the empty code),
        with the installed translations merged first for languages other than
        English. A missing entry is an empty label; there is no fallback to
        English. */
    void loadButtonDrawings (int languageIndex);

    /** Connected to each button's `clicked`: emits `valueChosen` with the
        clicked state's value (a remembering switch turned off: the
        remembered value). */
    void buttonClicked (unsigned state, unsigned kindWord);

    /** The button's tooltip: the parameter's display name, with " — " and
        the state's label after it when the label is not empty; a shown
        tooltip changes at once. */
    void updateButtonTooltip (unsigned state, unsigned itemIndex);

    /** Passes the question on to every button; false for the row itself. */
    bool needsRedraw (bool force) override;

    const std::vector<std::unique_ptr<KilnTextButton>>& getButtons() const noexcept { return buttons; }
    float getRememberedValue (unsigned itemIndex) const { return rememberedValues.at (itemIndex); }

private:
    int findItemOf (unsigned parameterIndex) const;
    unsigned stateForValue (unsigned itemIndex, float plainValue);

    KilnRectF bounds;
    std::vector<Item> items;
    std::vector<std::unique_ptr<KilnTextButton>> buttons;
    std::vector<float> rememberedValues;
    std::shared_ptr<ForgeDrawingJSON> drawing;
    std::shared_ptr<Painter> painter;
};

/*
 * Builds one cycling button per cell and links it to a parameter. Incoming values are snapped and
 * mapped to a button state; clicks go the other way, from a state to a plain value, which is
 * normalised and sent out through valueChosen. The two directions share rememberedValues, which
 * lets a two-state cell return to the value it had before its second state. Items, buttons and
 * remembered values are parallel lists with one index.
 */
#include "gui/controls/hud/KilnHUDControl.h"

#include "gui/controls/stepping/KilnSnapping.h"
#include "gui/foundation/drawing/KilnInstalledTranslations.h"
#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "processor/parameters/KilnUTF8.h"
#include "product/KilnLanguage.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include <cmath>
#include <string>

namespace
{
bool remembersTwoStates (const KilnHUDLayout::Cell& item)
{
    return item.remembersValue && item.states.size() >= 2;
}
} // namespace

// Members are initialised in the order the class declares them, so items has to come before
// rememberedValues, which takes its size from it.
KilnHUDControl::KilnHUDControl (const Definition& definition, std::shared_ptr<ForgeDrawingJSON> sharedDrawing)
    : bounds (definition.bounds),
      items (definition.cells),
      rememberedValues (items.size(), 0.0f),
      drawing (sharedDrawing != nullptr ? std::move (sharedDrawing) : getSharedDrawing()),
      painter (std::make_shared<Painter>())
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const Item& item = items[i];
        auto button = std::make_unique<KilnTextButton> (unsigned (i), unsigned (item.states.size()));
        button->setCycleOnClick (true);
        button->setShape (KilnTextButton::roundedRectangle);
        button->setShadowed (true);
        button->setSlotColour (KilnTextButton::fillOn, 0x00000000);
        button->setSlotColour (KilnTextButton::outlineOn, 0x00000000);
        // Cell bounds share the coordinate space of the control's own bounds: a cell at x 130 in a
        // control at x 100 puts its button at 30.
        button->setBounds (juce::Rectangle<float> (item.bounds.x - bounds.x, item.bounds.y - bounds.y, item.bounds.width,
                                                   item.bounds.height)
                               .toNearestInt());
        addAndMakeVisible (*button);
        button->clicked.connect (this, &KilnHUDControl::buttonClicked);
        // Starting from the first state's value makes a click before any parameter change give
        // that value.
        if (item.remembersValue && ! item.states.empty())
            rememberedValues[i] = item.states.front().plainValue;
        buttons.push_back (std::move (button));
    }
    setPainter (painter);
}

KilnHUDControl::~KilnHUDControl() = default;

int KilnHUDControl::findItemOf (unsigned parameterIndex) const
{
    // The sign is tested before the cast, since -1 would become a huge unsigned index. If two
    // cells share a parameter, the first one is found.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].parameterIndex >= 0 && unsigned (items[i].parameterIndex) == parameterIndex)
            return int (i);
    return -1;
}

void KilnHUDControl::parameterValueChanged (unsigned parameterIndex, float normalisedValue)
{
    const int found = findItemOf (parameterIndex);
    if (found < 0)
        return;
    const auto itemIndex = unsigned (found);
    // Snapping comes first because stateForValue compares with exact equality.
    const float plain = snapPlainValue (parameterIndex, KilnGranularity::fine, parameterFromNormalised (parameterIndex, normalisedValue));
    const unsigned state = stateForValue (itemIndex, plain);
    buttons[itemIndex]->setState (state, KilnTextButton::Animation::none);
    updateButtonTooltip (state, itemIndex);
}

unsigned KilnHUDControl::stateForValue (unsigned itemIndex, float plainValue)
{
    const Item& item = items[itemIndex];
    // Here the value itself is the state number, cut to a whole number; negative, NaN and infinite
    // values give state 0.
    if (! item.remembersValue)
        return std::isfinite (plainValue) && plainValue >= 0.0f ? unsigned (plainValue) : 0u;
    if (remembersTwoStates (item) && plainValue == item.states[1].plainValue)
        return 1;
    // The second state's value returns above and is never stored. With states 50 and 0, a
    // parameter at 70 stores 70; moving to 0 shows state 1 and keeps the 70.
    rememberedValues[itemIndex] = plainValue;
    return 0;
}

void KilnHUDControl::buttonClicked (unsigned state, unsigned kindWord)
{
    if (kindWord >= items.size() || state >= items[kindWord].states.size())
        return;
    const Item& item = items[kindWord];
    float value = item.states[state].plainValue;
    // Going on with that example, a click back to state 0 sends 70 instead of 50, while a click to
    // state 1 sends 0.
    if (remembersTwoStates (item) && value != item.states[1].plainValue && rememberedValues[kindWord] != item.states[0].plainValue)
        value = rememberedValues[kindWord];

    const auto parameterIndex = unsigned (item.parameterIndex);
    const float normalised = parameterToNormalised (parameterIndex, value);
    updateButtonTooltip (state, kindWord);
    valueChosen (parameterIndex, normalised);
}

void KilnHUDControl::updateButtonTooltip (unsigned state, unsigned itemIndex)
{
    const Item& item = items.at (itemIndex);
    juce::String tooltip = juceStringFromLatin1 (parameterInfoTable.at (std::size_t (item.parameterIndex)).name);
    const juce::String label = state < item.states.size() ? juceStringFromLatin1 (item.states[state].label) : juce::String();
    // The bytes are a UTF-8 dash, so they need fromUTF8; JUCE's plain char constructor expects
    // ASCII. A state without a label leaves just the parameter's name.
    if (label.isNotEmpty())
        tooltip << juce::String::fromUTF8 (" \xe2\x80\x94 ") << label;
    buttons.at (itemIndex)->setTooltip (tooltip);
}

void KilnHUDControl::loadButtonDrawings (int languageIndex)
{
    if (items.empty() || drawing == nullptr)
        return;
    const auto language = static_cast<KilnLanguage::Language> (languageIndex);
    const auto document = KilnInstalledTranslations::documentFor (*drawing, language);
    // Returning here leaves the buttons with the drawings they already have.
    if (document == nullptr)
        return;

    const std::string code = KilnLanguage::getLanguageCode (language);
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t s = 0; s < items[i].states.size() && s < buttons[i]->getNumStates(); ++s)
        {
            // The path is built from cell, state and language code, so state 1 of cell 2 is looked
            // up under "hud-controls", "2", "1" and the code.
            auto label = std::make_shared<KilnButtonData>();
            label->elements = std::make_unique<KilnDrawingElementList> (
                parseDrawingElements (*document, { "hud-controls", std::to_string (i), std::to_string (s), code }, "default", {}));
            buttons[i]->setButtonData (unsigned (s), std::move (label), false);
        }
}

bool KilnHUDControl::needsRedraw (bool force)
{
    // The buttons' own answers are dropped; the result is false whatever they return.
    for (auto& button : buttons)
        button->needsRedraw (force);
    return false;
}

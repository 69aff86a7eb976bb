/*
 * Records the parameters' normalised values with the preset selection and later writes both back.
 * The parameters are reached through a raw pointer tested for null, the selection through a weak
 * pointer locked on each use, so losing one leaves the other half working.
 */
#include "model/undo/StateSnapshot.h"

StateSnapshot::StateSnapshot (KilnSnapshotParameters* parametersToUse,
                              std::weak_ptr<KilnSnapshotPresetSelection> presetSelection)
    : parameters (parametersToUse), presetController (std::move (presetSelection))
{
}

void StateSnapshot::capture (const std::string& uuid)
{
    // Nothing is cleared first: after a second capture the indices repeat, and apply() ends on the
    // later value.
    if (parameters != nullptr)
        for (int index = 0; index < parameters->getNumParameters(); ++index)
            values.emplace_back (index, parameters->getNormalisedValue (index));

    presetUuid = uuid;
    presetModified = currentModifiedFlag();
}

void StateSnapshot::apply() const
{
    for (const auto& [index, value] : values)
        if (isValidIndex (index))
            parameters->setNormalisedValueNotifying (index, value);

    // The selection comes after the parameter writes, so the recorded flag is set last, over any
    // change their notifications made to it.
    const auto selection = presetController.lock();
    if (selection == nullptr)
        return;

    if (! presetUuid.empty())
        selection->restoreSelection (presetUuid, presetModified);
    else
        selection->setModified (presetModified);
}

bool StateSnapshot::currentModifiedFlag() const
{
    const auto selection = presetController.lock();
    return selection == nullptr || selection->isModified();
}

float StateSnapshot::currentValue (int32_t index) const
{
    return isValidIndex (index) ? parameters->getNormalisedValue (index) : 0.0f;
}

bool StateSnapshot::isValidIndex (int32_t index) const
{
    return parameters != nullptr && index >= 0 && index < parameters->getNumParameters();
}

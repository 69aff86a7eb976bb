#pragma once

#include "core/undo/KilnSnapshotParameters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

//==============================================================================
/** The preset selection a StateSnapshot records and restores: the preset
    controller's. */
class KilnSnapshotPresetSelection
{
public:
    virtual ~KilnSnapshotPresetSelection() = default;

    /** Whether the selected preset has been modified. */
    virtual bool isModified() const = 0;

    /** Selects the preset with the uuid without applying its values and without
        announcing a preset change, and sets the modified flag; a uuid that
        matches no preset changes nothing. */
    virtual void restoreSelection (const std::string& presetUuid, bool modified) = 0;

    /** Sets the modified flag, announcing it when it changed. */
    virtual void setModified (bool modified) = 0;
};

//==============================================================================
/** Captured parameter state with the preset selection, used by undo and by the
    compare slots.

    `values` are (parameter index, normalised value) pairs in capture order: all
    parameters for a whole-state snapshot, only the touched ones for a gesture.
    `presetUuid` is the uuid of the selected preset or empty; `presetModified`
    the preset's modified flag at capture time.

    @code
    StateSnapshot before (&processorParameters, presetController);
    before.capture (currentPresetUuid);
    ...
    before.apply();           // sets every captured value and restores the selection
    @endcode

    Message thread only.
*/
class StateSnapshot
{
public:
    using Values = std::vector<std::pair<int32_t, float>>;

    /** An empty snapshot bound to the parameters (not owned; may be null, then
        it captures and sets nothing) and to the preset selection (may be
        empty or expire). */
    StateSnapshot (KilnSnapshotParameters* parameters,
                   std::weak_ptr<KilnSnapshotPresetSelection> presetSelection);

    /** Appends every parameter's value (after what the list already holds),
        sets the uuid and records the modified flag: true when the preset
        selection is gone. */
    void capture (const std::string& uuid);

    /** Sets each captured value in order (pairs whose index is out of range
        are skipped), then restores the preset selection: the preset with
        `presetUuid` when it is not empty, otherwise only the modified flag.
        Does nothing with the selection when it is gone. */
    void apply() const;

    /** The modified flag to record now: the selection's, or true when the
        selection is gone. */
    bool currentModifiedFlag() const;

    /** The current value of a parameter, for recording one touched parameter;
        0 when the index is out of range or no parameters are bound. */
    float currentValue (int32_t index) const;

    /** Whether an index names one of the bound parameters. */
    bool isValidIndex (int32_t index) const;

    Values values;
    std::string presetUuid;
    bool presetModified = false;

private:
    KilnSnapshotParameters* parameters;
    std::weak_ptr<KilnSnapshotPresetSelection> presetController;
};

#pragma once

#include <cstdint>

/** How a parameter's value is shown, typed and tapped: the `displayKind` of
    its record (KilnParameterInfo). The values are those of the product data;
    3, 9, 11 and 12 name no kind. */
enum class KilnDisplayKind : int32_t
{
    namedValues = 0, ///< one text per value
    percent = 1,
    onOff = 2, ///< a switch
    decibels = 4,
    frequency = 5, ///< Hz; with `displayVariant` 1, kHz from 1000 up and note names typed
    rate = 6,      ///< a tapped interval gives `tapScale` / interval
    pan = 7,
    milliseconds = 8,   ///< seconds from 1000 up; tempo-syncable
    ratio = 10,         ///< typed as a ratio
    tempoSyncable = 13, ///< a value typed as a note length follows the host tempo
};

/*
 * Publishes each ring record as a new immutable object behind an atomic shared pointer, so a
 * reader holding the previous record keeps it unchanged.
 */
#include "gui/foundation/focus/KilnFocusRing.h"

namespace
{
KilnFocusRing::Data defaultRecordOf (int index)
{
    KilnFocusRing::Data record;
    record.index = index;
    return record;
}
} // namespace

KilnFocusRing::DataSlot::DataSlot (const Data& initial) : record (std::make_shared<const Data> (initial)) {}

void KilnFocusRing::DataSlot::publish (const Data& newRecord)
{
    // Load, compare and store are separate steps, which relies on a single publishing thread.
    if (*record.load() == newRecord)
        return;
    record.store (std::make_shared<const Data> (newRecord));
}

KilnFocusRing::KilnFocusRing (int index) : ringData (std::make_shared<DataSlot> (defaultRecordOf (index))) {}

KilnFocusRing::~KilnFocusRing() = default;

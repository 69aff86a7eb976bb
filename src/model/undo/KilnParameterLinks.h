#pragma once

#include "core/types/LYRChecked.h"
#include "product/KilnParameterInfo.h"

#include <vector>

/** The links between parameters that a change gesture carries along: while
    a parameter with links is in a gesture, each change of it may move the
    parameters it links to, and the undo step records them too.

    A record links through its upper-bound link (the table's `rangeLeader`:
    the parameter must stay at or below factor x this one), its lower-bound
    link (`rangePartner`: at or above), or a list of exclusive links
    (`linkedParameters`: switched off when this one is switched on). The
    product's table defines none, so these rules never act in this product.

    Pure functions over the product's parameter table; any thread. */
namespace KilnParameterLinks
{
/** The parameters a gesture on `index` carries along: the upper-bound link
    alone when set, else the lower-bound link alone when set, else the
    exclusive links; empty for an index above 27. */
std::vector<LYRChecked<int>> linkedParameters (unsigned int index);

/** The plain value a linked parameter should take, by the rule of `record`
    (the moving parameter's): 0 when `movingValue` is 1 and `linkedValue`
    otherwise with exclusive links, min (linkedValue, factor x movingValue)
    with an upper-bound link, max (...) with a lower-bound link, and 0 for a
    record without links. */
float linkTarget (const KilnParameterInfo& record, float movingValue, float linkedValue);
} // namespace KilnParameterLinks

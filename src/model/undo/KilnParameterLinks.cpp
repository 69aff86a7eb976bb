/*
 * Reads from the parameter table which parameters follow a moving one, and works out the value a
 * follower takes.
 */
#include "model/undo/KilnParameterLinks.h"

#include "product/KilnParameterTable.h"

#include <algorithm>

namespace KilnParameterLinks
{
std::vector<LYRChecked<int>> linkedParameters (unsigned int index)
{
    if (index >= kilnNumParameters)
        return {};

    const auto& record = parameterInfoTable.at (index);
    // A link index of 0 is valid, as parameter 0 exists; a negative one means no link.
    if (record.rangeLeader >= 0)
        return { LYRChecked<int> (record.rangeLeader) };
    if (record.rangePartner >= 0)
        return { LYRChecked<int> (record.rangePartner) };

    std::vector<LYRChecked<int>> links;
    for (const auto link : record.linkedParameters)
        links.emplace_back (link);
    return links;
}

float linkTarget (const KilnParameterInfo& record, float movingValue, float linkedValue)
{
    if (! record.linkedParameters.empty())
        return movingValue == 1.0f ? 0.0f : linkedValue;
    // With factor 2 and a moving value of 10, a linked 25 comes down to 20 and a linked 15 stays.
    if (record.rangeLeader >= 0)
        return std::min (linkedValue, record.linkFactor * movingValue);
    if (record.rangePartner >= 0)
        return std::max (linkedValue, record.linkFactor * movingValue);
    return 0.0f;
}
} // namespace KilnParameterLinks

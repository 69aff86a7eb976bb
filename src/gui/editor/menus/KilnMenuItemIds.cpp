#include "gui/editor/menus/KilnMenuItemIds.h"

#include <cmath>

namespace KilnMenuItemIds
{
namespace
{
int64_t triangle (int64_t n) noexcept { return n * (n + 1) / 2; }
} // namespace

std::optional<Decoded> decode (int32_t identifier) noexcept
{
    if (identifier < 1)
        return std::nullopt;
    // The sum a + g is the largest d with d(d + 1) / 2 <= identifier; the
    // square root's estimate is corrected in integers.
    const auto id = int64_t (identifier);
    auto sum = int64_t ((std::sqrt (8.0 * double (id) + 1.0) - 1.0) / 2.0);
    while (triangle (sum) > id)
        --sum;
    while (triangle (sum + 1) <= id)
        ++sum;
    const auto argument = int32_t (id - triangle (sum));
    const auto action = int32_t (sum) - argument;
    if (action < 1)
        return std::nullopt;
    return Decoded { action, argument };
}
} // namespace KilnMenuItemIds

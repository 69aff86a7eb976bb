/*
 * Copies the caller's bytes into a vector, ignoring size when data is null.
 */
#include "platform/skia/core/SkData.h"

sk_sp<SkData> SkData::MakeWithCopy (const void* data, size_t size)
{
    const auto* first = static_cast<const uint8_t*> (data);
    return sk_sp<SkData> (new SkData (data != nullptr ? std::vector<uint8_t> (first, first + size) : std::vector<uint8_t>()));
}

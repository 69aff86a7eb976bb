#pragma once

#include "platform/skia/core/SkRefCnt.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** An immutable, shared block of bytes (font files held in memory). */
class SkData : public SkRefCnt
{
public:
    /** A copy of size bytes from data (an empty block when data is null). */
    static sk_sp<SkData> MakeWithCopy (const void* data, size_t size);

    const void* data() const { return bytes.data(); }
    size_t size() const { return bytes.size(); }
    bool isEmpty() const { return bytes.empty(); }

private:
    explicit SkData (std::vector<uint8_t> contents) : bytes (std::move (contents)) {}

    std::vector<uint8_t> bytes;
};

#pragma once

/** How an image is sampled where it is drawn at a fractional position or
    scale: the nearest pixel, or linear interpolation between four. */
enum class SkFilterMode
{
    kNearest,
    kLinear
};

struct SkSamplingOptions
{
    SkSamplingOptions() = default;
    explicit SkSamplingOptions (SkFilterMode mode) : filter (mode) {}

    SkFilterMode filter = SkFilterMode::kNearest;
};

/*
 * Blurs an 8-bit mask in place with a Gaussian or a three-box approximation of it, along the rows
 * and then down the columns. Pixels outside the mask count as 0, and spread beyond its edges is
 * cut off. One filter is chosen up front and shared by both passes. Each pass finds where values
 * change, filters copies of the stretches within reach of a change, and writes back once all its
 * stretches are computed.
 */
#include "platform/skia/effects/AlphaMaskBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace sklayer
{
namespace
{
// From this sigma on, boxes replace the kernel. A running sum costs the same per pixel for any box
// size, while the kernel's taps grow with sigma: already 13 at 1.9.
constexpr float boxBlurFromSigma = 2.0f;

// Adding 0.5 before the cast truncates makes it round to nearest; the clamp keeps the cast within
// a byte.
uint8_t toByte (float value)
{
    return uint8_t (std::clamp (value + 0.5f, 0.0f, 255.0f));
}

/** A box of `size` pixels whose window for output x starts at x - left. */
struct Box
{
    int size;
    int left;
};

/** The one-dimensional filter applied along rows, then along columns: the
    exact kernel, or three boxes. */
struct Filter
{
    std::vector<float> kernel; ///< empty when boxes are used
    std::array<Box, 3> boxes {};
    int reach = 0; ///< how far one input pixel spreads
};

Filter filterFor (float sigma)
{
    Filter filter;
    if (sigma < boxBlurFromSigma)
    {
        const int r = blurReach (sigma);
        double sum = 0;
        for (int i = -r; i <= r; ++i)
        {
            const double w = std::exp (-double (i * i) / (2.0 * sigma * sigma));
            filter.kernel.push_back (float (w));
            sum += w;
        }
        // Dividing by the sum makes the cut-off kernel add up to 1, so uniform areas keep their
        // value, which skipping them relies on.
        for (auto& w : filter.kernel)
            w = float (w / sum);
        filter.reach = r;
        return filter;
    }

    // The box width whose triple pass approximates the Gaussian. Sigma 2.5 gives 5, three centred
    // boxes; sigma 2 gives 4, where windows of -2 to 1 and -1 to 2 cancel each other's half-pixel
    // shift before a centred box of 5.
    const int d = std::max (1, int (std::floor (sigma * 3.0 * std::sqrt (2.0 * M_PI) / 4.0 + 0.5)));
    if (d % 2 == 1)
        filter.boxes = { { { d, d / 2 }, { d, d / 2 }, { d, d / 2 } } };
    else // two boxes centred on the pixel's left and right edges, one of d + 1 on the pixel
        filter.boxes = { { { d, d / 2 }, { d, d / 2 - 1 }, { d + 1, d / 2 } } };
    // Boxes run one after another, so their reaches add up: 2 + 2 + 2 = 6 for sigma 2.
    for (const Box& box : filter.boxes)
        filter.reach += std::max (box.left, box.size - 1 - box.left);
    return filter;
}

//==============================================================================
// Along a line held in a buffer; values outside it count as 0.

void boxLine (const uint8_t* source, uint8_t* target, int count, Box box)
{
    const float scale = 1.0f / float (box.size);
    const int ahead = box.size - box.left - 1; // window for output x: [x - left, x + ahead]
    uint32_t sum = 0;
    // Preloads all but the leading pixel of the first window, which the main loop adds. With size
    // 4 and left 2, ahead is 1: source[0] is loaded here and source[1] at x = 0.
    for (int i = 0; i < std::min (ahead, count); ++i)
        sum += source[i];
    for (int x = 0; x < count; ++x)
    {
        if (x + ahead < count)
            sum += source[x + ahead];
        target[x] = toByte (float (sum) * scale);
        // The oldest pixel leaves after the output is written, since it still belongs to this
        // window. It is read again here, so source and target must be different buffers.
        if (x - box.left >= 0)
            sum -= source[x - box.left];
    }
}

// Replaces the line with its filtered form. The scratch buffers are passed in so that their
// storage is reused from span to span.
void filterLine (const Filter& filter, std::vector<uint8_t>& line, std::vector<uint8_t>& scratch, std::vector<float>& sums)
{
    const int count = int (line.size());
    scratch.resize (line.size());
    if (filter.kernel.empty())
    {
        boxLine (line.data(), scratch.data(), count, filter.boxes[0]);
        boxLine (scratch.data(), line.data(), count, filter.boxes[1]);
        boxLine (line.data(), scratch.data(), count, filter.boxes[2]);
        // Three passes leave the result in scratch; the swap hands it over without copying.
        line.swap (scratch);
        return;
    }

    const int r = filter.reach;
    sums.assign (line.size(), 0.0f);
    for (int tap = -r; tap <= r; ++tap)
    {
        const float weight = filter.kernel[size_t (tap + r)];
        // Keeps x + tap inside the line, so taps beyond it add nothing. In a line of 10, tap -2
        // starts at x = 2 and tap 3 stops before x = 7.
        const int from = std::max (0, -tap), to = std::min (count, count - tap);
        for (int x = from; x < to; ++x)
            sums[size_t (x)] += weight * float (line[size_t (x + tap)]);
    }
    for (int x = 0; x < count; ++x)
        line[size_t (x)] = toByte (sums[size_t (x)]);
}

//==============================================================================
// Only pixels near a change of value need filtering: a pixel whose
// neighbourhood within the reach is uniform keeps its value.

struct Span
{
    int begin, end;
};

/** Given where values change (a change at c is between c - 1 and c, the
    ends of the line being 0), the merged spans of outputs that change. */
std::vector<Span> spansAround (const std::vector<int>& changes, int reach, int count)
{
    std::vector<Span> spans;
    for (const int c : changes)
    {
        // A change at 10 with reach 3 gives [7, 13): pixel 7 sees up to 10, and pixel 12 sees back
        // to 9.
        const Span s { std::max (0, c - reach), std::min (count, c + reach) };
        // Comparing with the last span alone is enough because changes come in ascending order.
        // Touching spans merge too, so the spans stay disjoint.
        if (! spans.empty() && s.begin <= spans.back().end)
            spans.back().end = std::max (spans.back().end, s.end);
        else if (s.begin < s.end)
            spans.push_back (s);
    }
    return spans;
}

void blurRows (uint8_t* pixels, int width, int height, size_t rowBytes, const Filter& filter)
{
    std::vector<int> changes;
    std::vector<uint8_t> line, scratch;
    std::vector<float> sums;
    const int margin = filter.reach;
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = pixels + size_t (y) * rowBytes;
        changes.clear();
        // The outside is 0, so a nonzero end pixel is a change at the border. A blank row records
        // no change and is left untouched.
        if (row[0] != 0)
            changes.push_back (0);
        for (int x = 1; x < width; ++x)
            if (row[x] != row[x - 1])
                changes.push_back (x);
        if (row[width - 1] != 0)
            changes.push_back (width);

        // Filter each span with its margin copied out, so later spans read the input.
        const auto spans = spansAround (changes, margin, width);
        std::vector<std::vector<uint8_t>> results;
        for (const Span& span : spans)
        {
            // Outputs at the span's ends need inputs up to margin away. Without them, the zeros
            // assumed beyond the copy would darken the span.
            const int from = std::max (0, span.begin - margin), to = std::min (width, span.end + margin);
            line.assign (row + from, row + to);
            filterLine (filter, line, scratch, sums);
            results.emplace_back (line.begin() + (span.begin - from), line.begin() + (span.end - from));
        }
        // With reach 3, spans [7, 13) and [15, 21) stay separate, yet the second reads from pixel
        // 12, which the first rewrites here.
        for (size_t i = 0; i < spans.size(); ++i)
            std::copy (results[i].begin(), results[i].end(), row + spans[i].begin);
    }
}

//==============================================================================
// Down the columns, a band of whole rows at a time, so the loops run along rows.

void boxRows (const uint8_t* source, uint8_t* target, int width, int rows, Box box, std::vector<uint32_t>& sums)
{
    // The reciprocal in 16.16 fixed point keeps the per-pixel work in integers. For size 5 it is
    // 13107, and a full sum of 1275 still rounds to 255.
    const uint32_t scale = uint32_t (std::lround (65536.0 / box.size));
    const int ahead = box.size - box.left - 1;
    // One running sum per column, with the same window steps as boxLine(). The caller reuses the
    // sums for all three boxes, so they must be cleared here.
    std::fill (sums.begin(), sums.end(), 0u);
    const auto add = [&] (int y) {
        const uint8_t* row = source + size_t (y) * size_t (width);
        for (int x = 0; x < width; ++x)
            sums[size_t (x)] += row[x];
    };
    const auto subtract = [&] (int y) {
        const uint8_t* row = source + size_t (y) * size_t (width);
        for (int x = 0; x < width; ++x)
            sums[size_t (x)] -= row[x];
    };
    for (int y = 0; y < std::min (ahead, rows); ++y)
        add (y);
    for (int y = 0; y < rows; ++y)
    {
        if (y + ahead < rows)
            add (y + ahead);
        uint8_t* out = target + size_t (y) * size_t (width);
        for (int x = 0; x < width; ++x)
            out[x] = uint8_t (std::min ((sums[size_t (x)] * scale + 32768u) >> 16, 255u));
        if (y - box.left >= 0)
            subtract (y - box.left);
    }
}

// Weights whole rows into one float sum per column; source must stay unchanged throughout, so
// target is a separate buffer.
void kernelRows (const uint8_t* source, uint8_t* target, int width, int rows, const std::vector<float>& kernel, std::vector<float>& sums)
{
    const int r = int (kernel.size() / 2);
    for (int y = 0; y < rows; ++y)
    {
        std::fill (sums.begin(), sums.end(), 0.0f);
        for (int tap = -r; tap <= r; ++tap)
        {
            if (y + tap < 0 || y + tap >= rows)
                continue;
            const float weight = kernel[size_t (tap + r)];
            const uint8_t* row = source + size_t (y + tap) * size_t (width);
            for (int x = 0; x < width; ++x)
                sums[size_t (x)] += weight * float (row[x]);
        }
        uint8_t* out = target + size_t (y) * size_t (width);
        for (int x = 0; x < width; ++x)
            out[x] = toByte (sums[size_t (x)]);
    }
}

/** Filters the band of rows [from, to) (with zeros beyond it) down its columns in place. */
void filterBand (std::vector<uint8_t>& band, int width, const Filter& filter)
{
    const int rows = int (band.size() / size_t (width));
    std::vector<uint8_t> other (band.size());
    if (filter.kernel.empty())
    {
        std::vector<uint32_t> sums (static_cast<size_t> (width));
        boxRows (band.data(), other.data(), width, rows, filter.boxes[0], sums);
        boxRows (other.data(), band.data(), width, rows, filter.boxes[1], sums);
        boxRows (band.data(), other.data(), width, rows, filter.boxes[2], sums);
    }
    else
    {
        std::vector<float> sums (static_cast<size_t> (width));
        kernelRows (band.data(), other.data(), width, rows, filter.kernel, sums);
    }
    // Both branches end with their result in other: the kernel after one pass, the boxes after
    // three.
    band.swap (other);
}

bool rowIsEmpty (const uint8_t* row, int width)
{
    return std::all_of (row, row + width, [] (uint8_t v) { return v == 0; });
}

void blurColumns (uint8_t* pixels, int width, int height, size_t rowBytes, const Filter& filter)
{
    const auto row = [&] (int y) { return pixels + size_t (y) * rowBytes; };
    std::vector<int> changes;
    if (! rowIsEmpty (row (0), width))
        changes.push_back (0);
    // Rows are compared whole, so a difference in a single column marks the row for every column.
    // These rows have already been blurred sideways.
    for (int y = 1; y < height; ++y)
        if (std::memcmp (row (y), row (y - 1), size_t (width)) != 0)
            changes.push_back (y);
    if (! rowIsEmpty (row (height - 1), width))
        changes.push_back (height);

    const int margin = filter.reach;
    std::vector<std::vector<uint8_t>> results;
    const auto spans = spansAround (changes, margin, height);
    for (const Span& span : spans)
    {
        const int from = std::max (0, span.begin - margin), to = std::min (height, span.end + margin);
        std::vector<uint8_t> band (size_t (to - from) * size_t (width));
        // The band is packed without row padding, so inside it rows are width apart, not rowBytes.
        for (int y = from; y < to; ++y)
            std::copy_n (row (y), width, band.data() + size_t (y - from) * size_t (width));
        filterBand (band, width, filter);
        // Drops the margin rows above the span; the resize then cuts off those below.
        band.erase (band.begin(), band.begin() + ptrdiff_t (span.begin - from) * width);
        band.resize (size_t (span.end - span.begin) * size_t (width));
        results.push_back (std::move (band));
    }
    // Written after every band is filtered, because one span's margin may cover rows of another.
    for (size_t i = 0; i < spans.size(); ++i)
        for (int y = spans[i].begin; y < spans[i].end; ++y)
            std::copy_n (results[i].data() + size_t (y - spans[i].begin) * size_t (width), width, row (y));
}
} // namespace

int blurReach (float sigma)
{
    // Three sigmas, rounded up to whole pixels: 1.5 gives 5. The Gaussian has fallen to about 1%
    // of its peak there.
    return int (std::ceil (3.0f * sigma));
}

void blurAlphaMask (uint8_t* pixels, int width, int height, size_t rowBytes, float sigma)
{
    // Written as a negation so that a NaN sigma is turned away along with zero and negative ones.
    if (pixels == nullptr || width <= 0 || height <= 0 || ! (sigma > 0))
        return;
    const Filter filter = filterFor (std::min (sigma, maxDeviceBlurSigma));
    blurRows (pixels, width, height, rowBytes, filter);
    blurColumns (pixels, width, height, rowBytes, filter);
}
} // namespace sklayer

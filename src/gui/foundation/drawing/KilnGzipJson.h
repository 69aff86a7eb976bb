#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

/** Reading gzip-compressed JSON documents held in memory: the embedded window
    drawing and the installed translations file.

    Inflation checks the gzip header, the data and the trailer (CRC and length):
    a stream that is damaged or ends early is an error, never a shorter text.
    An optional bound stops inflation as soon as the text would grow beyond it,
    so a small file cannot make the reader allocate without limit.

    Pure functions; any thread.
*/
namespace KilnGzipJson
{
/** No bound on the inflated size (trusted data compiled into the plug-in). */
inline constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

/** The text inside the gzip image of `size` bytes at `data`, or nothing when
    it does not inflate completely or would exceed `maxInflatedBytes`;
    `whyNot`, when given, then receives a short reason. */
std::optional<std::string> inflate (const void* data, std::size_t size,
                                    std::size_t maxInflatedBytes = unbounded,
                                    std::string* whyNot = nullptr);

/** inflate(), then parse as JSON without comments; `whyNot` as above. */
std::optional<nlohmann::json> read (const void* data, std::size_t size,
                                    std::size_t maxInflatedBytes = unbounded,
                                    std::string* whyNot = nullptr);
} // namespace KilnGzipJson

/** Inflates a gzip image and parses it as JSON; a null JSON value when either
    step fails. No exception leaves it except std::bad_alloc. */
nlohmann::json parseGzipJson (const void* data, std::size_t size);

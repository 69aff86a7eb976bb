/*
 * Turns gzip bytes in memory into text and then into a JSON value. inflate() drives a GzipInflater
 * chunk by chunk, appending to the text until zlib reports the end of the stream; read() parses
 * that text, and parseGzipJson() reduces a failure of either to a null value. These failures are
 * return values, with the reason written through explain() when the caller asked for one.
 */
#include "gui/foundation/drawing/KilnGzipJson.h"

#include <zlib.h>

#include <array>

namespace
{
void explain (std::string* whyNot, const char* reason)
{
    if (whyNot != nullptr)
        *whyNot = reason;
}

/** Owns a zlib stream set up for one gzip member. */
class GzipInflater
{
public:
    GzipInflater (const void* data, std::size_t size)
    {
        stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
        stream.avail_in = static_cast<uInt> (size);
        // Adding 16 to the window bits makes zlib accept a gzip header only, so a bare zlib stream
        // is refused.
        constexpr int gzipOnly = 16 + MAX_WBITS;
        ready = inflateInit2 (&stream, gzipOnly) == Z_OK;
    }

    ~GzipInflater()
    {
        if (ready)
            inflateEnd (&stream);
    }

    // zlib's internal state belongs to this one stream, so a copy would end it twice.
    GzipInflater (const GzipInflater&) = delete;
    GzipInflater& operator= (const GzipInflater&) = delete;

    bool isReady() const noexcept { return ready; }

    /** Inflates into `chunk`; returns zlib's result and the bytes written. */
    int step (std::array<char, 16384>& chunk, std::size_t& written)
    {
        stream.next_out = reinterpret_cast<Bytef*> (chunk.data());
        stream.avail_out = static_cast<uInt> (chunk.size());
        const int result = ::inflate (&stream, Z_NO_FLUSH);
        written = chunk.size() - stream.avail_out;
        return result;
    }

    bool inputLeft() const noexcept { return stream.avail_in > 0; }

private:
    z_stream stream {};
    bool ready = false;
};
} // namespace

std::optional<std::string> KilnGzipJson::inflate (const void* data, std::size_t size,
                                                  std::size_t maxInflatedBytes, std::string* whyNot)
{
    if (data == nullptr || size == 0)
    {
        explain (whyNot, "no data");
        return std::nullopt;
    }
    // avail_in is a uInt, so a larger size would be cut short by the cast in GzipInflater.
    if (size > std::numeric_limits<uInt>::max())
    {
        explain (whyNot, "too large");
        return std::nullopt;
    }

    GzipInflater inflater (data, size);
    if (! inflater.isReady())
    {
        explain (whyNot, "the decompressor could not start");
        return std::nullopt;
    }

    std::string text;
    std::array<char, 16384> chunk;
    for (;;)
    {
        std::size_t written = 0;
        const int result = inflater.step (chunk, written);

        // Subtracting cannot wrap, as the text is at most the bound, while adding could overflow
        // near the largest size. With a bound of 10 and 8 bytes held, 3 more are refused, since 3
        // > 2.
        if (written > maxInflatedBytes - text.size()) // text never exceeds the bound
        {
            explain (whyNot, "inflates beyond the size allowed");
            return std::nullopt;
        }
        text.append (chunk.data(), written);

        if (result == Z_STREAM_END)
            return text;
        if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR || result == Z_STREAM_ERROR)
        {
            explain (whyNot, "not gzip data, or damaged");
            return std::nullopt;
        }
        // A truncated stream may still give bytes for a while, so it counts as ended only when a
        // step writes nothing; this also ends the loop.
        if (written == 0 && (result == Z_BUF_ERROR || ! inflater.inputLeft()))
        {
            explain (whyNot, "the gzip data ends early");
            return std::nullopt;
        }
    }
}

std::optional<nlohmann::json> KilnGzipJson::read (const void* data, std::size_t size,
                                                  std::size_t maxInflatedBytes, std::string* whyNot)
{
    const auto text = inflate (data, size, maxInflatedBytes, whyNot);
    if (! text)
        return std::nullopt;

    constexpr bool allowExceptions = false;
    constexpr bool ignoreComments = false;
    auto value = nlohmann::json::parse (*text, nullptr, allowExceptions, ignoreComments);
    // With exceptions off, a syntax error comes back as a discarded value.
    if (value.is_discarded())
    {
        explain (whyNot, "not JSON");
        return std::nullopt;
    }
    return value;
}

nlohmann::json parseGzipJson (const void* data, std::size_t size)
{
    auto value = KilnGzipJson::read (data, size);
    return value ? std::move (*value) : nlohmann::json();
}

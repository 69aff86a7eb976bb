#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/** A UTF-8 string owned by value: family names, font features.

    Holds any bytes, including zeros; c_str() is always zero-terminated.
*/
class SkString
{
public:
    SkString() = default;
    explicit SkString (const char* text);
    SkString (const char* text, size_t length);
    explicit SkString (std::string_view text);
    explicit SkString (const std::string& text);

    const char* c_str() const { return bytes.c_str(); }
    const char* data() const { return bytes.data(); }
    size_t size() const { return bytes.size(); }
    bool isEmpty() const { return bytes.empty(); }

    bool equals (const SkString& other) const { return bytes == other.bytes; }
    bool equals (const char* text) const;

    friend bool operator== (const SkString& a, const SkString& b) { return a.bytes == b.bytes; }
    friend bool operator!= (const SkString& a, const SkString& b) { return a.bytes != b.bytes; }

    /** Byte order, so strings can key ordered containers. */
    friend bool operator<(const SkString& a, const SkString& b) { return a.bytes < b.bytes; }

private:
    std::string bytes;
};

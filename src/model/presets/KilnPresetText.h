#pragma once

#include <nlohmann/json.hpp>

#include <string>

/** The text of a preset file: the checks a file's text passes before it is
    parsed, the strict parse, and the written form.

    Preset files are shared with the maker's other products and edited by
    hand, so their text is untrusted: a text larger than maxFileBytes, nested
    deeper than maxNestingDepth (the parser is iterative, but writing such a
    document back would recurse that deep), not UTF-8, not strict JSON (no
    comments, nothing after the document) or without an object at its root
    is refused before anything else looks at it. Real files are far inside
    these limits: a file of 10,000 presets is about 12 MB deep 8.

    The written form: four spaces of indentation per level, a blank after
    every colon, object keys in ascending byte order, strings as UTF-8 with
    JSON escapes for control characters and quotes, numbers of a fraction in
    the shortest form that reads back to the same double (always with a
    fraction or an exponent: 250.0), every line break "\r\n", no byte-order
    mark and no line break after the final brace.

    Pure functions; any thread.
*/
namespace KilnPresetText
{
/** The largest preset file read, in bytes. */
inline constexpr long maxFileBytes = 64L * 1024 * 1024;

/** The deepest nesting of arrays and objects accepted (the root is level 1). */
inline constexpr int maxNestingDepth = 32;

/** Parses a preset file's text. Returns true and sets *root to the document
    (a JSON object); otherwise false with *problem completing a sentence after
    the file's name ("is not valid JSON: ..."). */
bool parse (const std::string& text, nlohmann::json* root, std::string* problem);

/** The written form of a document. */
std::string written (const nlohmann::json& root);

/** True when the text is well-formed UTF-8 (no overlong forms, no surrogates,
    nothing above U+10FFFF). */
bool isValidUtf8 (const std::string& text);

/** The deepest nesting of arrays and objects in a JSON text, strings skipped. */
int nestingDepth (const std::string& text);
} // namespace KilnPresetText

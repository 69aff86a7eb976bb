#pragma once

#include <cstddef>
#include <optional>

/** A range of text positions [start, end), counted in code points. */
struct KilnTextRange
{
    std::size_t start = 0;
    std::size_t end = 0;

    bool isEmpty() const noexcept { return end <= start; }
    std::size_t length() const noexcept { return isEmpty() ? 0 : end - start; }
    bool operator== (const KilnTextRange&) const = default;
};

/** A box around laid-out text, in the layout's coordinates (y down). */
struct KilnTextBox
{
    float left = 0, top = 0, right = 0, bottom = 0;

    bool isEmpty() const noexcept { return right <= left || bottom <= top; }
    bool operator== (const KilnTextBox&) const = default;
};

/** What a text field needs to know of its laid-out line of text: its width,
    the boxes around ranges of it, the position under a point and the words.
    Positions count code points of the shown text.

    Threads: whatever the implementation allows; the field asks on the
    message thread.
*/
class KilnTextMetrics
{
public:
    virtual ~KilnTextMetrics() = default;

    /** True when nothing is laid out (no text, or no layout yet). */
    virtual bool isEmpty() const = 0;

    /** The width of the laid-out text. */
    virtual float textWidth() const = 0;

    /** The first box the layout gives for [start, end); none for an empty
        range or one that shows nothing. */
    virtual std::optional<KilnTextBox> firstBox (KilnTextRange range) const = 0;

    /** The caret position nearest to a point of the layout. */
    virtual std::size_t positionAt (float x, float y) const = 0;

    /** The word, or run of white space, that holds a position. */
    virtual KilnTextRange wordAround (std::size_t position) const = 0;
};

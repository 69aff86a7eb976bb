#pragma once

#include "platform/skia/shaper/RunList.h"
#include "platform/skia/shaper/SkShaper.h"

#include <memory>

namespace sklayer
{
/** The bidi levels of a line of text, resolved by fribidi (rules P2 to I2
    of the Unicode bidi algorithm, with paired brackets, and L1 for the
    line's trailing white space). */
class FriBidiRunIterator final : public SkShaper::BiDiRunIterator
{
public:
    /** Null when fribidi fails or the text has more characters than it
        counts. paragraphLevel as SkShaper::MakeBiDiRunIterator takes it. */
    static std::unique_ptr<FriBidiRunIterator> make (const char* utf8, size_t utf8Bytes, uint8_t paragraphLevel);

    void consume() override { runs.consume(); }
    size_t endOfCurrentRun() const override { return runs.endOfCurrentRun(); }
    bool atEnd() const override { return runs.atEnd(); }
    uint8_t currentLevel() const override { return runs.current (0); }

private:
    FriBidiRunIterator() = default;

    RunList<uint8_t> runs;
};
} // namespace sklayer

#pragma once

#include "platform/skia/shaper/RunList.h"
#include "platform/skia/shaper/SkShaper.h"

namespace sklayer
{
/** The scripts of a text's characters from HarfBuzz's Unicode data, in
    runs: common characters (spaces, digits, punctuation) and inherited
    ones (combining marks) belong to the run they are in, a run that starts
    with them takes the first script that follows, and a text of only such
    characters is one run of the given default script. */
class HbScriptRunIterator final : public SkShaper::ScriptRunIterator
{
public:
    HbScriptRunIterator (const char* utf8, size_t utf8Bytes, SkFourByteTag defaultScript);

    void consume() override { runs.consume(); }
    size_t endOfCurrentRun() const override { return runs.endOfCurrentRun(); }
    bool atEnd() const override { return runs.atEnd(); }
    SkFourByteTag currentScript() const override { return runs.current (defaultTag); }

private:
    SkFourByteTag defaultTag;
    RunList<SkFourByteTag> runs;
};
} // namespace sklayer

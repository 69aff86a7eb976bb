#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace sklayer
{
/** Runs of a value over a text, each ending at a byte offset, stepped
    through as SkShaper's run iterators step: before the first consume()
    the current run ends at 0. */
template <typename Value>
class RunList
{
public:
    /** Extends the last run when it has the same value, else adds one. */
    void add (size_t end, const Value& value)
    {
        if (! runs.empty() && runs.back().second == value)
            runs.back().first = end;
        else
            runs.emplace_back (end, value);
    }

    void consume()
    {
        if (next < runs.size())
            ++next;
    }

    size_t endOfCurrentRun() const { return next > 0 ? runs[next - 1].first : 0; }
    bool atEnd() const { return next >= runs.size(); }

    /** The current run's value (the first run's before any consume(),
        `none` when there are no runs). */
    Value current (const Value& none) const { return runs.empty() ? none : runs[next > 0 ? next - 1 : 0].second; }

private:
    std::vector<std::pair<size_t, Value>> runs;
    size_t next = 0;
};
} // namespace sklayer

/*
 * Checks a shared reset registry by having blocks write their names to one log as they are reset,
 * so the log's order shows the order of the resets. The tests cover nested, destroyed, moved and
 * unregistered blocks, and blocks whose registry is gone.
 */
#include "dsp/framework/LYRAudioBase.h"
#include "dsp/framework/LYRResettable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// A block that logs its own reset, then resets its sub-blocks.
struct LoggingBlock : LYRAudioBase
{
    LoggingBlock (const Config& config, std::string blockName, Log& resetLog)
        : LYRAudioBase (config), name (std::move (blockName)), log (&resetLog)
    {
    }

    void reset() override
    {
        // Logged before the base reset reaches the sub-blocks, so a parent's name comes ahead of
        // its children's.
        log->push_back (name);
        LYRAudioBase::reset();
    }

    std::string name;
    // Not owned, so the log must outlive the block.
    Log* log;
};

// A block that owns two sub-blocks through its child registry.
struct ParentBlock : LoggingBlock
{
    ParentBlock (const Config& config, Log& resetLog)
        : LoggingBlock (config, "parent", resetLog),
          first (childConfig (1), "child 1", resetLog),
          second (childConfig (1), "child 2", resetLog)
    {
    }

    // Declaration order fixes construction order, so child 1 registers before child 2 and is reset
    // first.
    LoggingBlock first;
    LoggingBlock second;
};

LYRAudioBase::Config configWith (std::shared_ptr<LYRResetter> resetter)
{
    return { 64, 48000.0, std::move (resetter), 2 };
}
}

TEST (LYRResetter, ResetsBlocksTogetherInRegistrationOrder)
{
    Log log;
    auto resetter = std::make_shared<LYRResetter>();
    LoggingBlock a (configWith (resetter), "a", log);
    ParentBlock parent (configWith (resetter), log);
    auto removed = std::make_unique<LoggingBlock> (configWith (resetter), "removed", log);
    LoggingBlock c (configWith (resetter), "c", log);
    LoggingBlock unregistered (configWith (nullptr), "unregistered", log);

    // The four are a, parent, removed and c; the children register with their parent instead, and
    // a null resetter registers nothing.
    ASSERT_EQ (resetter->size(), 4u);
    removed.reset(); // destroying a block takes it out of the registry
    ASSERT_EQ (resetter->size(), 3u);

    resetter->resetAll();
    EXPECT_EQ (log, (Log { "a", "parent", "child 1", "child 2", "c" }));
    EXPECT_FALSE (unregistered.isRegistered());
    EXPECT_EQ (a.getBlockSize(), 64u);
    EXPECT_EQ (a.getSampleRate(), 48000.0);
}

TEST (LYRResetter, BlocksMayOutliveTheirRegistryAndMayBeMoved)
{
    Log log;
    auto resetter = std::make_shared<LYRResetter>();
    std::vector<LoggingBlock> blocks;
    for (const char* name : { "x", "y", "z" })
        blocks.emplace_back (configWith (resetter), name, log); // grows by moving
    LoggingBlock last (configWith (resetter), "last", log);

    resetter->resetAll();
    EXPECT_EQ (log, (Log { "x", "y", "z", "last" }));
    EXPECT_EQ (resetter->size(), 4u);

    // The blocks do not keep the registry alive, and their destructors run after it is gone.
    resetter.reset(); // the blocks now find their registry gone
    EXPECT_FALSE (last.isRegistered());
}

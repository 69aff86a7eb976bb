/*
 * Checks on a single thread how values pass from a writer to a reader. A handle from write() edits
 * a staging value and publishes it when the handle ends, and read() then gives the newest
 * published value, or the same one again if nothing was published since.
 */
#include "core/concurrency/LYRDataMover.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
struct Settings
{
    int language = 0;
    std::string name = "default";
};
} // namespace

TEST (DataMover, TheFirstReadGivesTheDefaultValue)
{
    LYRDataMover<Settings> mover;
    const auto& first = mover.read();
    EXPECT_EQ (first.language, 0);
    EXPECT_EQ (first.name, "default");
}

TEST (DataMover, TheReaderGetsTheLastOfSeveralPublishesAndKeepsIt)
{
    LYRDataMover<Settings> mover;
    {
        // The inner block ends the handle, and with it this publish, before the next write begins.
        auto data = mover.write();
        data->language = 1;
        data->name = std::string ("A");
    }
    {
        auto data = mover.write();
        data->language = 2;
        data->name = std::string ("B");
    }
    EXPECT_EQ (mover.read().name, "B");
    EXPECT_EQ (mover.read().name, "B") << "nothing new: the same value again";
    EXPECT_EQ (mover.read().language, 2);
}

TEST (DataMover, TheStagingValueCarriesOverBetweenWrites)
{
    LYRDataMover<Settings> mover;
    // The temporary handle ends with the statement, so these two lines are two publishes; the
    // second must still carry language 5.
    mover.write()->language = 5;
    mover.write()->name = std::string ("renamed");
    const auto& shown = mover.read();
    EXPECT_EQ (shown.language, 5);
    EXPECT_EQ (shown.name, "renamed");
}

TEST (DataMover, AHandleThatChangesNothingStillPublishes)
{
    LYRDataMover<int> mover;
    *mover.write() = 7;
    // The address is kept because the value stays 7, so only a different buffer can reveal the
    // second publish.
    const int* taken = &mover.read();
    EXPECT_EQ (*taken, 7);

    {
        auto unchanged = mover.write();
    }
    const int* again = &mover.read();
    EXPECT_EQ (*again, 7);
    EXPECT_NE (again, taken) << "the publish hands the reader a new buffer";
}

TEST (DataMover, AMovedHandlePublishesOnceWhenTheLastOwnerEnds)
{
    LYRDataMover<int> mover;
    mover.read();
    {
        auto first = mover.write();
        auto second = std::move (first);
        *second = 3;
    }
    EXPECT_EQ (mover.read(), 3);
}

TEST (DataMover, AReadValueStaysPutWhileTheWriterPublishesMore)
{
    LYRDataMover<int> mover;
    *mover.write() = 1;
    const int& shown = mover.read();
    // Eight publishes follow with no read between them, while the reference still points into the
    // reader's buffer.
    for (int value = 2; value < 10; ++value)
        *mover.write() = value;
    EXPECT_EQ (shown, 1) << "the writer never reaches the reader's buffer";
    EXPECT_EQ (mover.read(), 9);
}

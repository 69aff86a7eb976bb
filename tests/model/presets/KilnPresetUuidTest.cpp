// New preset uuids: their form, the version and variant bits, and no repeats
// within a process or between processes.

#include "model/presets/KilnPresetUuid.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

using namespace swivel_test;

// The second member of insert's result is false when the uuid was already in the set, so each new
// value is compared with those drawn before it.
TEST (KilnPresetUuid, NewUuidsHaveTheVersion4FormAndNeverRepeat)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i)
    {
        const auto uuid = makeRandomPresetUuid();
        ASSERT_TRUE (isRandomPresetUuid (uuid)) << uuid;
        ASSERT_TRUE (seen.insert (uuid).second) << uuid;
    }
}

// Generator state copied into the child by a fork would make both processes produce the same uuid.
TEST (KilnPresetUuid, ProcessesForkedFromOneAnotherMakeDifferentUuids)
{
    int pipeEnds[2];
    ASSERT_EQ (::pipe (pipeEnds), 0);
    const auto child = startChildProcess ([&] {
        const auto uuid = makeRandomPresetUuid();
        return ::write (pipeEnds[1], uuid.data(), uuid.size()) == ssize_t (uuid.size()) ? 0 : 1;
    });
    const auto mine = makeRandomPresetUuid();
    // Waiting before reading cannot deadlock, because 36 bytes fit in a pipe's buffer. A failed
    // child must end the test here: this process still holds the write end, so a read from an
    // empty pipe would block.
    ASSERT_EQ (waitForChildProcess (child), 0);

    std::string theirs (36, '\0');
    ASSERT_EQ (::read (pipeEnds[0], theirs.data(), theirs.size()), 36);
    ::close (pipeEnds[0]);
    ::close (pipeEnds[1]);
    EXPECT_NE (mine, theirs);
}

TEST (KilnPresetUuid, TheFormCheckRefusesNearMisses)
{
    // Besides the empty text, the near misses are 35 characters, capitals, version digit 3,
    // variant digit 7, a hyphen moved to the end and a non-hex g.
    for (const char* text : { "", "b1f3c7de-2a44-4e8b-9f61-0c2d5e7a8b9", "B1F3C7DE-2A44-4E8B-9F61-0C2D5E7A8B90",
                              "b1f3c7de-2a44-3e8b-9f61-0c2d5e7a8b90", "b1f3c7de-2a44-4e8b-7f61-0c2d5e7a8b90",
                              "b1f3c7de2a44-4e8b-9f61-0c2d5e7a8b90-", "g1f3c7de-2a44-4e8b-9f61-0c2d5e7a8b90" })
        EXPECT_FALSE (isRandomPresetUuid (text)) << text;
    EXPECT_TRUE (isRandomPresetUuid ("b1f3c7de-2a44-4e8b-9f61-0c2d5e7a8b90"));
}

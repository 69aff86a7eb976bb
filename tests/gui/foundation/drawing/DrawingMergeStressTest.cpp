// Readers take snapshots of the drawing on several threads while others ask
// for a translated language at the same moment: the merge runs once, and
// every snapshot is the document before the merge or the whole document after
// it. Meant to run under ThreadSanitizer as well.

#include "gui/foundation/drawing/KilnInstalledTranslations.h"

#include "support/GzipFixture.h"
#include "support/StartingGate.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using namespace std::chrono_literals;

namespace
{
// In a braced json list, pairs that start with a text become object members, while { "f", number }
// stays an array because its items are not pairs themselves.
json element (int tag) { return { { "default", { { "fill", { "f", 4294440951u } } } }, { "tag", std::to_string (tag) } }; }

json document()
{
    json result = { { "bg", json::array ({ element (0) }) }, { "clump-labels", { { "en", json::array() } } } };
    // Gives parameters "0" to "27" one English element each, so the merge has 28 separate places
    // to change and a partial result would show.
    for (int parameter = 0; parameter < 28; ++parameter)
        result["param-labels"][std::to_string (parameter)]["en"] = json::array ({ element (parameter) });
    return result;
}

/** Korean labels for every parameter: a snapshot holds all of them or none. */
json koreanLabels()
{
    json file;
    // The tags start at 100 to keep them apart from the English ones: parameter 3 is tagged "3" in
    // English and "103" in Korean.
    for (int parameter = 0; parameter < 28; ++parameter)
        file["param-labels"][std::to_string (parameter)]["ko"] = json::array ({ element (100 + parameter) });
    return file;
}

int countKoreanLabels (const json& snapshot)
{
    int count = 0;
    // Looks up the same 28 keys that koreanLabels writes, so 0 means before the merge, 28 means
    // after it, and anything between is a half-merged document.
    for (int parameter = 0; parameter < 28; ++parameter)
        count += ForgeDrawingJSON::findList (snapshot, { "param-labels", std::to_string (parameter), "ko" }).empty() ? 0 : 1;
    return count;
}
} // namespace

TEST (DrawingMergeStress, SnapshotsAreWholeBeforeOrAfterTheMergeAndTheMergeRunsOnce)
{
    testing_support::runWithinTimeLimit (120s, "merge under readers", [] {
        swivel_test::TempFolder folder;
        const auto path = folder.write ("0417_i18n.gz", swivel_test::gzipped (koreanLabels().dump()));

        // A drawing merges only once, so each round needs a new one to give the readers another
        // chance to meet the merge.
        for (int round = 0; round < 20; ++round)
        {
            ForgeDrawingJSON drawing (document(), path);
            std::atomic<int> halfMerged { 0 };
            std::atomic<int> mergedSnapshots { 0 };
            std::vector<ForgeDrawingJSON::Document> translated (3);
            std::vector<std::thread> threads;
            // The number must match the threads started below, three that ask for Korean and three
            // that take snapshots, so that they all set off together.
            swivel_test::StartingGate gate (6);

            for (int i = 0; i < 3; ++i)
                threads.emplace_back ([&, i] {
                    gate.arriveAndWait();
                    // The vector already has its three slots and each thread writes only its own,
                    // so no lock is needed. The slots are read after the joins.
                    translated[static_cast<std::size_t> (i)] = KilnInstalledTranslations::documentFor (drawing, KilnLanguage::Language::Korean);
                });
            for (int i = 0; i < 3; ++i)
                threads.emplace_back ([&] {
                    gate.arriveAndWait();
                    for (int n = 0; n < 200; ++n)
                    {
                        // Asking for English does not start a merge, so this returns whichever
                        // document is published at that moment.
                        const auto snapshot = KilnInstalledTranslations::documentFor (drawing, KilnLanguage::Language::English);
                        const int count = countKoreanLabels (*snapshot);
                        if (count != 0 && count != 28)
                            ++halfMerged;
                        if (count == 28)
                            ++mergedSnapshots;
                    }
                });
            // Every thread is joined before the first ASSERT, because a failed one returns at once
            // and destroying a thread that is still joinable ends the program.
            for (auto& thread : threads)
                thread.join();

            ASSERT_EQ (halfMerged.load(), 0);
            for (const auto& snapshot : translated)
            {
                // Compares the pointers, not the contents: two equal documents from two merges
                // would fail here.
                ASSERT_EQ (snapshot, translated.front()) << "one merge, one merged document";
                ASSERT_EQ (countKoreanLabels (*snapshot), 28) << "a translated reader waits for the merge";
            }
        }
    });
}

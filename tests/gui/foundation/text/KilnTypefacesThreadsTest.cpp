/*
 * Checks that several threads may query one const KilnTypefaces at the same moment and receive the
 * same shared objects. A start flag holds the threads back until all of them are created;
 * askFromThread then collects typefaces, font collection and a laid-out paragraph's height into a
 * Seen. The main thread compares the results only after joining, when nobody writes to them any
 * more.
 */
#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/KilnParagraph.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using namespace swivel_test;

constexpr int numThreads = 4;

/** What one thread saw: the typeface of every id, the collection, and the
    height of a paragraph it laid out. */
struct Seen
{
    std::vector<sk_sp<SkTypeface>> typefaces;
    sk_sp<skia::textlayout::FontCollection> collection;
    float height = 0;
};

Seen askFromThread (const KilnTypefaces& typefaces, int thread)
{
    Seen seen;
    seen.typefaces.resize (KilnFontFamilyNames::numFontIds);
    for (int i = 0; i < KilnFontFamilyNames::numFontIds; ++i)
    {
        // Each thread walks the ids from another starting point.
        const int id = (i + thread * 5) % KilnFontFamilyNames::numFontIds;
        // Stored by id rather than by step, so slots of different threads compare directly
        // although thread 1, say, began at id 5 % numFontIds.
        seen.typefaces[size_t (id)] = typefaces.typefaceForFontId (id);
    }
    seen.collection = typefaces.paragraphFontCollection();
    KilnParagraph paragraph (typefaces);
    paragraph.buildParagraph (false);
    // Font ids 0 to 2: threads 0 and 3 lay out with the same one.
    paragraph.addText ("Stereo Width 12.5 dB", KilnTextStyle (thread % 3, 0xFF000000, 0, 0, 0, 14, {}, typefaces));
    paragraph.layout (300);
    seen.height = paragraph.getParagraph()->getHeight();
    return seen;
}
} // namespace

TEST (KilnTypefacesThreadsTest, ThreadsAskingAtOnceShareOneTypefacePerIdAndOneCollection)
{
    const TemporaryFolder folder;
    installProjectFonts (folder.path());
    const KilnTypefaces typefaces (KilnFontSources::product().withInstalledFolder (folder.path().string()));

    std::atomic<bool> go { false };
    std::vector<Seen> seen (numThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t] {
            while (! go.load (std::memory_order_acquire))
                std::this_thread::yield();
            // Each thread writes its own element of a vector sized beforehand, so the results need
            // no lock.
            seen[size_t (t)] = askFromThread (typefaces, t);
        });
    go.store (true, std::memory_order_release);
    for (auto& thread : threads)
        thread.join();

    for (int t = 0; t < numThreads; ++t)
    {
        SCOPED_TRACE ("thread " + std::to_string (t));
        EXPECT_EQ (seen[size_t (t)].collection, seen[0].collection);
        EXPECT_GT (seen[size_t (t)].height, 10);
        for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
        {
            ASSERT_NE (seen[size_t (t)].typefaces[size_t (id)], nullptr) << "id " << id;
            EXPECT_EQ (seen[size_t (t)].typefaces[size_t (id)], typefaces.typefaceForFontId (id)) << "id " << id;
        }
    }
    // Sharing also holds across ids: 3 and 5 resolve to one typeface.
    EXPECT_EQ (seen[0].typefaces[3], seen[0].typefaces[5]);
}

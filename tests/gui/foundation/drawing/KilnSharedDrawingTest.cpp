// The process-wide drawing parsed from the embedded resource: one document
// while anyone holds it, a new parse after the last holder let go, and one
// parse for callers that arrive together; the translations file it merges.

#include "gui/foundation/drawing/KilnSharedDrawing.h"

#include "support/StartingGate.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

// The expected translations path is chosen by the same rule the test states: the installed file
// wins when it exists, so the result depends on the machine.
TEST (SharedDrawing, TheEmbeddedDocumentParses)
{
    const auto drawing = getSharedDrawing();
    const auto document = drawing->getDocument();
    ASSERT_TRUE (document->is_object());
    EXPECT_FALSE (ForgeDrawingJSON::findList (*document, { "bg" }).empty());
    EXPECT_FALSE (ForgeDrawingJSON::findList (*document, { "bg-adv" }).empty());
    // The system-wide file when it is installed, otherwise the per-user copy
    // in the test's own data folder (XDG_DATA_HOME).
    const std::filesystem::path installed = "/opt/lyrmont/v3.15.0/0417_i18n.gz";
    const char* dataHome = std::getenv ("XDG_DATA_HOME");
    // Building a path from a null pointer is undefined behaviour, so a missing XDG_DATA_HOME has
    // to end the test before the next line.
    ASSERT_NE (dataHome, nullptr);
    const auto perUser = std::filesystem::path (dataHome) / "lyrmont" / "v3.15.0" / "0417_i18n.gz";
    EXPECT_EQ (drawing->getTranslationsPath(), (std::filesystem::exists (installed) ? installed : perUser).string());
}

TEST (SharedDrawing, OneDrawingWhileHeldAndANewParseAfterTheLastRelease)
{
    auto first = getSharedDrawing();
    auto second = getSharedDrawing();
    EXPECT_EQ (first, second);

    // Weak pointers observe without holding. The temporary returned by getDocument() ends with its
    // statement, so the two resets below drop the test's last strong references.
    std::weak_ptr<ForgeDrawingJSON> oldDrawing = first;
    std::weak_ptr<const nlohmann::json> oldDocument = first->getDocument();
    first.reset();
    second.reset();
    EXPECT_TRUE (oldDrawing.expired());
    EXPECT_TRUE (oldDocument.expired()) << "the document is freed with its last holder";

    // The new addresses are not compared with the old ones, because a fresh allocation may reuse
    // freed memory.
    const auto again = getSharedDrawing();
    EXPECT_TRUE (again->getDocument()->is_object()) << "parsed again";
}

TEST (SharedDrawing, TheLayoutRecordSharesTheDrawing)
{
    const auto data = getSharedDrawingData();
    EXPECT_EQ (data, getSharedDrawingData());
    EXPECT_EQ (data->drawing, getSharedDrawing());
}

TEST (SharedDrawing, ConcurrentFirstCallersShareOneDocument)
{
    testing_support::runWithinTimeLimit (60s, "concurrent first use", [] {
        // The received pointers go out of scope with each round, so the next round can meet an
        // empty cache again and repeats the race for the first parse.
        for (int round = 0; round < 10; ++round)
        {
            constexpr int numThreads = 4;
            swivel_test::StartingGate gate (numThreads);
            std::vector<std::shared_ptr<ForgeDrawingJSON>> received (numThreads);
            std::vector<std::thread> editors;
            for (int i = 0; i < numThreads; ++i)
                editors.emplace_back ([&, i] {
                    gate.arriveAndWait();
                    // The vector has its full size before the threads start and each thread writes
                    // its own slot, so no lock is needed; join() makes the writes visible to the
                    // checks.
                    received[static_cast<std::size_t> (i)] = getSharedDrawing();
                });
            for (auto& editor : editors)
                editor.join();

            for (const auto& drawing : received)
            {
                // A failed ASSERT returns from the lambda, which skips the remaining rounds as
                // well.
                ASSERT_EQ (drawing, received.front());
                ASSERT_EQ (drawing->getDocument(), received.front()->getDocument());
            }
        }
    });
}

// The layout data crossing from a writer thread (the message thread) to a
// painting thread through the data mover while the painting thread parses and
// draws: every paint sees one whole published value and lists that match it.
// Meant for ThreadSanitizer as well.

#include "core/concurrency/LYRDataMover.h"
#include "gui/foundation/layout/KilnLayoutDrawing.h"
#include "support/RasterCanvas.h"
#include "support/StartingGate.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using nlohmann::json;

json square (float x, uint32_t light, uint32_t dark, json hideIf)
{
    return { { "sk_pts", { { x, 0 }, { x + 10, 0 }, { x + 10, 10 }, { x, 10 } } },
             { "sk_verbs", { 0, 1, 1, 1, 5 } },
             { "default", { { "fill", { "f", light } } } },
             { "dark", { { "fill", { "f", dark } } } },
             { "hideIfParametersVisible", hideIf } };
}
} // namespace

TEST (LayoutDataStress, EveryPaintSeesOneWholeValue)
{
    // The second square appears only while parameter 5 is hidden. Dark with 5 hidden gives fills 2
    // and 4, light with nothing hidden gives 1, and a mixture such as dark with nothing hidden
    // gives 2, which fits neither.
    const json document = { { "bg", { square (0, 1, 2, json::array()), square (10, 3, 4, { 5 }) } } };
    auto data = std::make_shared<ForgeDrawingData> (ForgeDrawingData { std::make_shared<ForgeDrawingJSON> (document, std::string()) });

    const KilnLayoutData darkHidden { 0, 1, { 5 } }, light { 0, 0, {} };
    LYRDataMover<KilnLayoutData> mover;
    {
        // Written before the painter starts, so its first read already finds one of the two
        // expected values.
        auto initial = mover.write();
        *initial = light;
    }

    testing_support::runWithinTimeLimit (std::chrono::seconds (60), "layout data hand-off", [&] {
        swivel_test::StartingGate gate (2);
        std::atomic<bool> writing { true };
        // Plain ints are enough: the painter alone changes them, and they are read after the join.
        int inconsistent = 0, paints = 0;

        std::thread painter ([&] {
            KilnLayoutDrawing layer (data, false, light);
            swivel_test::RasterCanvas raster (20, 10);
            gate.arriveAndWait();
            // The minimum of 100 paints holds even if the writer finishes before the painter gets
            // going.
            while (writing.load() || paints < 100)
            {
                layer.draw (mover.read(), raster.canvas());
                ++paints;
                // Compares the lists with the value they were parsed from, so lists left over from
                // an earlier value are caught as well.
                const auto& shown = layer.getLastParsed();
                const auto& elements = layer.getBackground().elements;
                const bool matches = shown == darkHidden ? elements.size() == 2 && elements[0].fillColour == 2 && elements[1].fillColour == 4
                                                         : shown == light && elements.size() == 1 && elements[0].fillColour == 1;
                inconsistent += matches ? 0 : 1;
            }
        });

        gate.arriveAndWait();
        for (int i = 0; i < 20000; ++i)
        {
            // A new handle for each round, released before the next write begins.
            auto staged = mover.write();
            *staged = (i % 2 == 0) ? darkHidden : light;
        }
        writing.store (false);
        painter.join();

        EXPECT_EQ (inconsistent, 0) << "of " << paints << " paints";
    });
}

// The message thread shows new values and builds their value texts while a
// render thread paints the control: every frame sees a whole published
// record, a value that was published and a whole text. Meant for
// ThreadSanitizer, which reports any access the mover does not order.

#include "ControlFixture.h"
#include "product/KilnParameterConversions.h"
#include "support/RasterCanvas.h"
#include "support/StartingGate.h"

#include <atomic>
#include <set>
#include <string>
#include <thread>

using namespace swivel_test;

namespace
{
constexpr unsigned width = KilnParam::StereoWidth;
constexpr float low = 0.25f, high = 0.75f;

/** A painter that checks each record it draws against what was published. */
class CheckingPainter : public KilnControl::Painter
{
public:
    CheckingPainter (const KilnParameterInfo& row, std::set<std::string> texts)
        : Painter (numAnimations, row, low), publishedTexts (std::move (texts))
    {
    }

    void drawControl (SkCanvas* canvas, const Data& shown) override
    {
        ++frames;
        if (shown.value != low && shown.value != high)
            ++tornValues;
        if (shown.text == nullptr)
            return;
        const auto& line = shown.text->lines[0];
        if (! line.ready.load (std::memory_order_acquire) || line.runs.empty()
            || publishedTexts.count (line.runs[0].text) == 0)
            ++tornTexts;
        line.drawInRect (canvas, { 0, 0 }, { 128, 40 });
    }

    const std::set<std::string> publishedTexts;
    std::atomic<int> frames { 0 };
    std::atomic<int> tornValues { 0 };
    std::atomic<int> tornTexts { 0 };
};

std::string valueTextOf (float normalised)
{
    const float plain = parameterFromNormalised (width, normalised);
    return KilnAudioParameter::valueToText (width, false, KilnLanguage::Language::None, false, plain).text.toStdString();
}
} // namespace

TEST_F (ControlFixture, PaintingWhileTheMessageThreadPublishesNeverTearsAValueOrAText)
{
    parameter (width).setValue (low);
    auto control = makeControl (width);
    auto painter = std::make_shared<CheckingPainter> (control->info, std::set<std::string> { valueTextOf (low), valueTextOf (high) });
    control->installPainter (painter);
    control->updateValueText();

    StartingGate gate (2);
    std::atomic<bool> done { false };
    std::thread render ([&] {
        RasterCanvas raster (128, 65);
        gate.arriveAndWait();
        while (! done.load())
            painter->paint (raster.canvas());
    });

    gate.arriveAndWait();
    // Publishing goes on until the render thread has painted, however late it starts.
    for (int change = 0; change < 4000 || painter->frames.load() == 0; ++change)
    {
        control->setDisplayedValue (change % 2 == 0 ? high : low);
        control->updateValueText();
        control->needsRedraw (true);
    }
    done.store (true);
    render.join();

    EXPECT_GT (painter->frames.load(), 0);
    EXPECT_EQ (painter->tornValues.load(), 0);
    EXPECT_EQ (painter->tornTexts.load(), 0);
}

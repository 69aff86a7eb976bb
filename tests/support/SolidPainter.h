#pragma once

// A painter that fills its component's whole area with one colour and counts
// its paints.
//
//   auto painter = std::make_shared<swivel_test::SolidPainter> (0xFFFF0000);
//   component.setPainter (painter);      // or scaffold->setPainter (painter)
//   ... render ...
//   EXPECT_EQ (painter->paints, 1);

#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"

#include <atomic>

namespace swivel_test
{
class SolidPainter : public KilnPainterBase
{
public:
    explicit SolidPainter (SkColor fill) : colour (fill) {}

    void paint (SkCanvas* canvas) override
    {
        ++paints;
        SkPaint paint;
        paint.setColor (colour);
        canvas->drawRect (SkRect::MakeWH (float (scaffold->bounds.width), float (scaffold->bounds.height)), paint);
    }

    SkColor colour;
    std::atomic<int> paints { 0 };
};
} // namespace swivel_test

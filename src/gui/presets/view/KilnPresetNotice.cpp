/*
 * Keeps the notice's text and visibility in step: a non-empty text installs a new painter and
 * shows the strip, an empty one hides it. A painter's text is const, so the render thread does not
 * see a string being changed.
 */
#include "gui/presets/view/KilnPresetNotice.h"

#include "gui/controls/text/KilnTextInRect.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"

#include <algorithm>

namespace
{
constexpr float noticeTextSize = 10.0f;
constexpr float noticeTextInset = 6.0f;
} // namespace

void KilnPresetNotice::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const float width = float (scaffold->bounds.width);
    const float height = float (scaffold->bounds.height);
    SkPaint fill;
    fill.setColor (scaffold->findColour (KilnColourIds::brand) | 0xFF000000u);
    canvas->drawRect (SkRect::MakeWH (width, height), fill);

    const KilnTextStyle style (0, scaffold->findColour (KilnColourIds::textOnBrand), 0, 0xFF111111, 0, noticeTextSize);
    // In a strip narrower than 12 px the right edge is held at the left inset: width 8 gives 6 to
    // 6, an empty rectangle, not 6 to 2.
    drawTextInRect (canvas, text.c_str(), style, 1, SkRect::MakeLTRB (noticeTextInset, 0, std::max (width - noticeTextInset, noticeTextInset), height));
}

KilnPresetNotice::KilnPresetNotice()
{
    setInterceptsMouseClicks (false, false);
    setPainter (std::make_shared<Painter> (std::string()));
    juce::Component::setVisible (false);
}

KilnPresetNotice::~KilnPresetNotice() = default;

void KilnPresetNotice::show (const juce::String& newText)
{
    if (newText.isEmpty())
    {
        clear();
        return;
    }
    text = newText;
    setPainter (std::make_shared<Painter> (text.toStdString()));
    setVisible (true);
}

void KilnPresetNotice::clear()
{
    // An empty text means already hidden, so callers can clear without asking first.
    if (text.isEmpty())
        return;
    text.clear();
    setVisible (false);
}

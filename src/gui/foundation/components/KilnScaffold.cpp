/*
 * Holds what both ways of drawing a scaffold rely on: swapping the painter, resolving colours, and
 * running the painter over a block of pixels. A new painter or a new palette is published through
 * an atomic shared pointer, so a reader keeps the object it loaded alive while it uses it.
 * makeSurface() must have succeeded, and the last device position must be set, before
 * paintSurface() runs, because it uses both unchecked.
 */
#include "gui/foundation/components/KilnScaffold.h"

#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace
{
unsigned int scaffoldPixelBytes (int width, int height)
{
    // Widened before multiplying: 40000 x 40000 x 4 is 6.4 billion, beyond an int, and with a
    // 64-bit size_t it ends in bad_alloc instead of a silently shortened size.
    const auto bytes = static_cast<size_t> (width) * static_cast<size_t> (height) * 4;
    if (bytes > std::numeric_limits<unsigned int>::max())
        throw std::bad_alloc();
    return static_cast<unsigned int> (bytes);
}
} // namespace

KilnScaffold::KilnScaffold (std::shared_ptr<KilnLookAndFeelWrapper> sharedLookAndFeel, const KilnColorPalette* itsPalette)
    : lookAndFeel (std::move (sharedLookAndFeel)),
      lookAndFeelPalette (itsPalette)
{
}

KilnScaffold::~KilnScaffold()
{
    // The renderer deletes the GL objects on the render thread.
    if (const auto gpuCopy = texture.lock())
        gpuCopy->markOrphaned();
    if (const auto layer = renderTarget.lock())
        layer->markOrphaned();
}

void KilnScaffold::setPainter (std::shared_ptr<KilnPainterBase> newPainter)
{
    // The back pointer is set before the exchange, so a render thread that loads the new painter
    // can already look up colours through it.
    if (newPainter != nullptr)
        newPainter->scaffold = this;
    auto previous = painter.exchange (std::move (newPainter));
    previous.reset();
    // Marked after the swap; a mark set earlier could be used up by a repaint with the old
    // painter.
    markDirty();
}

uint32_t KilnScaffold::findColour (int32_t id) const
{
    if (const auto own = palette.load())
        if (const auto colour = own->find (id))
            return *colour;

    if (lookAndFeelPalette != nullptr)
        if (const auto colour = lookAndFeelPalette->find (id))
            return *colour;

    return 0;
}

void KilnScaffold::setColour (int32_t id, uint32_t argb)
{
    // Without the lock, two writers adding different ids could copy the same palette, and the
    // second store would drop the first one's colour.
    const std::lock_guard<std::mutex> writing (colourWriters);

    const auto current = palette.load();
    if (current != nullptr && current->store (id, argb))
        return;

    auto pairs = current != nullptr ? current->toPairs() : std::vector<KilnColorPalette::Pair> {};
    pairs.emplace_back (id, argb);
    palette.store (std::make_shared<KilnColorPalette> (pairs));
}

//==============================================================================
int KilnScaffold::devicePixels (int32_t units, float scale)
{
    // For example, 101 units at scale 1.25 give 126.25 + 1 = 127.25, rounded up to 128 pixels.
    return static_cast<int> (std::ceil (static_cast<float> (units) * scale + 1.0f));
}

bool KilnScaffold::makeSurface (int width, int height)
{
    // The surface draws straight into this memory, so it goes before the array is reallocated.
    surface.reset();
    pixels.allocateArray (scaffoldPixelBytes (width, height));
    surface = SkSurface::MakeRasterDirect (SkImageInfo::Make (width, height, kBGRA_8888_SkColorType, kPremul_SkAlphaType),
                                           pixels.data(), static_cast<size_t> (width) * 4);
    return surface != nullptr && surface->getCanvas() != nullptr;
}

KilnPointF KilnScaffold::paintSurface (bool surfaceRecreated)
{
    const auto device = lastDevicePosition.get();
    const KilnPointF whole { std::trunc (device.x), std::trunc (device.y) };
    const KilnPointF fraction { device.x - whole.x, device.y - whole.y };

    auto* canvas = surface->getCanvas();
    // The matrix is set outside save() and restore(), so it lasts from paint to paint and is
    // rebuilt only for a new fraction or a new canvas. At device x 10.75 the content is drawn 0.75
    // in and the pixels belong at 10.
    if (! subpixelOffset.isValid() || subpixelOffset.get() != fraction || surfaceRecreated)
    {
        subpixelOffset.set (fraction);
        canvas->resetMatrix();
        canvas->translate (fraction.x, fraction.y);
        canvas->scale (lastScale, lastScale);
    }
    settleFrames = 0;

    canvas->save();
    // Clearing before the clip is set wipes the whole surface, so nothing painted under an
    // earlier, larger clip remains.
    canvas->clear (SK_ColorTRANSPARENT);
    const auto visibleArea = paintClip.get();
    canvas->clipRect (SkRect::MakeXYWH (visibleArea.x, visibleArea.y, visibleArea.width, visibleArea.height),
                      SkClipOp::kIntersect, true);
    if (const auto currentPainter = painter.load())
        currentPainter->paint (canvas);
    canvas->restore();
    return whole;
}

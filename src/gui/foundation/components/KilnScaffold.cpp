#include "gui/foundation/components/KilnScaffold.h"

#include <utility>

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
    if (newPainter != nullptr)
        newPainter->scaffold = this;
    auto previous = painter.exchange (std::move (newPainter));
    previous.reset();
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
    const std::lock_guard<std::mutex> writing (colourWriters);

    const auto current = palette.load();
    if (current != nullptr && current->store (id, argb))
        return;

    auto pairs = current != nullptr ? current->toPairs() : std::vector<KilnColorPalette::Pair> {};
    pairs.emplace_back (id, argb);
    palette.store (std::make_shared<KilnColorPalette> (pairs));
}

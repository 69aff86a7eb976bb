/*
 * Connects a component to its scaffold by forwarding the painter and turning changes of visibility
 * and alpha into dirty marks.
 */
#include "gui/foundation/components/KilnSkiaComponent.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"

namespace
{
std::shared_ptr<KilnScaffold> makeScaffold()
{
    auto lookAndFeel = getSharedLookAndFeel();
    // The address is taken before the shared pointer is moved from; the scaffold stores both, so
    // the palette stays valid.
    const auto* palette = &lookAndFeel->getLookAndFeel().getPalette();
    return std::make_shared<KilnScaffold> (std::move (lookAndFeel), palette);
}
} // namespace

KilnSkiaComponent::KilnSkiaComponent() : scaffold (makeScaffold())
{
    setOpaque (true);
}

KilnSkiaComponent::~KilnSkiaComponent() = default;

void KilnSkiaComponent::setPainter (std::shared_ptr<PainterBase> painter)
{
    scaffold->setPainter (std::move (painter));
}

void KilnSkiaComponent::visibilityChanged()
{
    scaffold->markDirty();
}

void KilnSkiaComponent::alphaChanged()
{
    scaffold->markDirty();
}

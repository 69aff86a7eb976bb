/*
 * Keeps an asset and a default font manager and hands paragraphs one shared environment built from
 * both. Setting either manager drops the cached environment, and a changed number of registrations
 * makes the next request build another. A holder of the earlier one keeps it alive through its
 * shared pointer.
 */
#include "platform/skia/textlayout/FontCollection.h"

#include "platform/skia/textlayout/FontEnvironment.h"

namespace skia::textlayout
{
FontCollection::~FontCollection() = default;

size_t FontCollection::getFontManagersCount() const
{
    std::lock_guard<std::mutex> locked (lock);
    return (assetManager != nullptr ? 1 : 0) + (defaultManager != nullptr ? 1 : 0);
}

void FontCollection::setAssetFontManager (sk_sp<SkFontMgr> manager)
{
    std::lock_guard<std::mutex> locked (lock);
    assetManager = std::move (manager);
    gathered.reset();
}

void FontCollection::setDefaultFontManager (sk_sp<SkFontMgr> manager)
{
    std::lock_guard<std::mutex> locked (lock);
    defaultManager = std::move (manager);
    gathered.reset();
}

// Takes no lock: environment() calls it with the mutex already held, and std::mutex is not
// recursive.
size_t FontCollection::registrationCount() const
{
    size_t count = 0;
    for (const auto& manager : { assetManager, defaultManager })
        if (const auto* provider = dynamic_cast<const TypefaceFontProvider*> (manager.get()))
            count += provider->registrations().size();
    return count;
}

std::shared_ptr<const sklayer::FontEnvironment> FontCollection::environment() const
{
    std::lock_guard<std::mutex> locked (lock);
    const size_t registrations = registrationCount();
    if (gathered == nullptr || registrations != gatheredRegistrations)
    {
        gathered = std::make_shared<const sklayer::FontEnvironment> (assetManager, defaultManager);
        gatheredRegistrations = registrations;
    }
    return gathered;
}
} // namespace skia::textlayout

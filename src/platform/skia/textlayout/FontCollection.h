#pragma once

#include "platform/skia/text/SkFontMgr.h"

#include <memory>
#include <mutex>

namespace sklayer
{
class FontEnvironment;
}

namespace skia::textlayout
{

/** The fonts paragraphs are set in: the asset manager's families first
    (typically a TypefaceFontProvider), then the default manager's (the
    system's fonts), with per-character fallback across all of them.

    Shared by the paragraphs of every thread; thread-safe. The fonts are
    gathered when the first paragraph needs them, and gathered again after
    a manager is set or a typeface registered.
*/
class FontCollection : public SkRefCnt
{
public:
    FontCollection() = default;
    ~FontCollection() override;

    /** How many of the two managers are set. */
    size_t getFontManagersCount() const;

    void setAssetFontManager (sk_sp<SkFontMgr> manager);
    void setDefaultFontManager (sk_sp<SkFontMgr> manager);

private:
    friend class Paragraph;

    /** The fonts as they are now (see FontEnvironment). */
    std::shared_ptr<const sklayer::FontEnvironment> environment() const;
    size_t registrationCount() const;

    mutable std::mutex lock;
    sk_sp<SkFontMgr> assetManager, defaultManager;
    mutable std::shared_ptr<const sklayer::FontEnvironment> gathered;
    mutable size_t gatheredRegistrations = 0;
};
} // namespace skia::textlayout

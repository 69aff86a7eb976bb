/*
 * Builds the drawing and the record around it on demand, each through its own function-local
 * static cache.
 */
#include "gui/foundation/drawing/KilnSharedDrawing.h"

#include "core/concurrency/LYRWeakCache.h"
#include "gui/foundation/drawing/KilnGzipJson.h"
#include "platform/files/PerUserDataCopy.h"
#include "product/KilnPluginInfo.h"

#include "BinaryData.h"

namespace
{
std::string installedTranslationsFile()
{
    // The path is settled here, when the drawing is built; the file's contents are read only by a
    // later merge.
    const auto& info = KilnPluginInfo::get();
    return installedFileOrPerUserCopy (info.translationsPath, info.makerFolderName).string();
}
} // namespace

std::shared_ptr<ForgeDrawingJSON> getSharedDrawing()
{
    static LYRWeakCache<ForgeDrawingJSON> cache;
    return cache.get ([] {
        return std::make_shared<ForgeDrawingJSON> (parseGzipJson (BinaryData::ForgeDrawing_json_gz,
                                                                  static_cast<std::size_t> (BinaryData::ForgeDrawing_json_gzSize)),
                                                   installedTranslationsFile());
    });
}

std::shared_ptr<ForgeDrawingData> getSharedDrawingData()
{
    static LYRWeakCache<ForgeDrawingData> cache;
    // The record owns a strong reference, so holding it keeps the drawing alive as well.
    return cache.get ([] { return std::make_shared<ForgeDrawingData> (ForgeDrawingData { getSharedDrawing() }); });
}

#include "gui/foundation/drawing/KilnSharedDrawing.h"

#include "core/concurrency/LYRWeakCache.h"
#include "gui/foundation/drawing/KilnGzipJson.h"
#include "product/KilnPluginInfo.h"

#include "BinaryData.h"

std::shared_ptr<ForgeDrawingJSON> getSharedDrawing()
{
    static LYRWeakCache<ForgeDrawingJSON> cache;
    return cache.get ([] {
        return std::make_shared<ForgeDrawingJSON> (parseGzipJson (BinaryData::ForgeDrawing_json_gz,
                                                                  static_cast<std::size_t> (BinaryData::ForgeDrawing_json_gzSize)),
                                                   KilnPluginInfo::get().translationsPath);
    });
}

std::shared_ptr<ForgeDrawingData> getSharedDrawingData()
{
    static LYRWeakCache<ForgeDrawingData> cache;
    return cache.get ([] { return std::make_shared<ForgeDrawingData> (ForgeDrawingData { getSharedDrawing() }); });
}

/*
 * Cuts a text into script runs in one pass of the constructor; the iterator's methods then just
 * step through the stored RunList. An empty text gives no runs, and the current script is then the
 * default one.
 */
#include "platform/skia/shaper/HbScriptRunIterator.h"

#include "platform/skia/text/Utf8Text.h"

#include <hb.h>

namespace sklayer
{
HbScriptRunIterator::HbScriptRunIterator (const char* utf8, size_t utf8Bytes, SkFourByteTag defaultScript) : defaultTag (defaultScript)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const SkFourByteTag common = hb_script_to_iso15924_tag (HB_SCRIPT_COMMON);
    // Each run's end and script, a run's script staying common until a real one shows.
    size_t end = 0;
    SkFourByteTag script = common;
    bool open = false;
    for (const auto& c : decodeUtf8 (utf8, utf8Bytes))
    {
        const hb_script_t found = hb_unicode_script (unicode, c.codePoint);
        const bool joins = found == HB_SCRIPT_COMMON || found == HB_SCRIPT_INHERITED;
        const SkFourByteTag tag = hb_script_to_iso15924_tag (found);
        // A run closes only when a second real script shows, and `end` is still the end of the
        // character before. In "1a б" the digit waits for Latin, the space joins it, and the Latin
        // run ends at byte 3.
        if (open && ! joins && script != common && tag != script)
        {
            runs.add (end, script);
            script = common;
        }
        if (! joins && script == common)
            script = tag;
        open = true;
        end = c.start + c.size;
    }
    if (open)
        runs.add (end, script == common ? defaultScript : script);
}
} // namespace sklayer

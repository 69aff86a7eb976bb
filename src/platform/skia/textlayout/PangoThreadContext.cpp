/*
 * Gives each thread its own Pango context for a font environment, so contexts and font maps are
 * not shared between threads. A context is made on a thread's first request and reused while the
 * environment lives. Entries hold the environment weakly, so the cache does not prolong its life;
 * they are released on a later request or when the thread ends.
 */
#include "platform/skia/textlayout/PangoThreadContext.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <vector>

namespace sklayer
{
namespace
{
PangoContext* makeContext (PangoFontMap* fontMap)
{
    PangoContext* context = pango_font_map_create_context (fontMap);
    // At 72 dots per inch a point equals a pixel. Unrounded positions and unhinted metrics keep
    // advances fractional, so text widths scale evenly with the size.
    pango_cairo_context_set_resolution (context, 72.0);
    pango_context_set_round_glyph_positions (context, FALSE);
    pango_context_set_base_dir (context, PANGO_DIRECTION_LTR);
    pango_context_set_language (context, pango_language_from_string ("en"));

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias (options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options (context, options);
    cairo_font_options_destroy (options);
    return context;
}

class ThreadContexts
{
public:
    ~ThreadContexts()
    {
        for (auto& entry : entries)
            release (entry);
    }

    PangoContext* contextFor (const std::shared_ptr<const FontEnvironment>& environment)
    {
        // Expired entries must go before the lookup below: it compares addresses, and a new
        // environment may be allocated where a destroyed one was.
        const auto expired = std::remove_if (entries.begin(), entries.end(), [] (Entry& e) {
            if (! e.environment.expired())
                return false;
            // Released here and not after remove_if, which may leave copies of kept entries in the
            // tail.
            release (e);
            return true;
        });
        entries.erase (expired, entries.end());

        for (const auto& entry : entries)
            if (entry.key == environment.get())
                return entry.context;

        PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type (CAIRO_FONT_TYPE_FT);
        if (fontMap == nullptr)
            return nullptr;
        pango_fc_font_map_set_config (PANGO_FC_FONT_MAP (fontMap), environment->config());
        entries.push_back ({ environment, environment.get(), fontMap, makeContext (fontMap) });
        return entries.back().context;
    }

private:
    struct Entry
    {
        std::weak_ptr<const FontEnvironment> environment;
        const FontEnvironment* key;
        PangoFontMap* fontMap;
        PangoContext* context;
    };

    static void release (Entry& entry)
    {
        g_object_unref (entry.context);
        g_object_unref (entry.fontMap);
    }

    std::vector<Entry> entries;
};
} // namespace

PangoContext* pangoContextFor (const std::shared_ptr<const FontEnvironment>& environment)
{
    thread_local ThreadContexts contexts;
    return environment != nullptr && environment->config() != nullptr ? contexts.contextFor (environment) : nullptr;
}
} // namespace sklayer

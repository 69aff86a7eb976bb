/*
 * Assembles the one-item diagnostics menu and switches the load records it displays. Both switches
 * leave the figure at -1, which the report shows as "Loading...", so a figure from an earlier
 * opening does not reappear.
 */
#include "gui/diagnostics/KilnDiagnostic.h"

#include "gui/diagnostics/TextCaches.h"
#include "gui/foundation/menus/KilnPopupMenuCustomComponent.h"

namespace KilnDiagnostic
{
void startMeasuring (const std::shared_ptr<KilnCPUUsage>& usage) noexcept
{
    if (usage == nullptr)
        return;
    usage->enabled.exchange (true);
    usage->value.exchange (-1.0f);
}

void stopMeasuring (const std::shared_ptr<KilnCPUUsage>& usage) noexcept
{
    if (usage == nullptr)
        return;
    usage->enabled.exchange (false);
    usage->value.exchange (-1.0f);
}

juce::PopupMenu getPopupMenu (DiagnosticsInfo info, std::shared_ptr<KilnCPUUsage> dspUsage,
                              std::shared_ptr<KilnCPUUsage> gpuUsage, juce::LookAndFeel&, std::function<void()> onCopy)
{
    auto panel = std::make_unique<TextCaches> (std::move (info), dspUsage, gpuUsage, std::move (onCopy));
    startMeasuring (dspUsage);
    startMeasuring (gpuUsage);
    // Sizes the panel after the figures restart, so the width normally comes from "Loading..."
    // texts. It must precede the move of the panel into the item below.
    panel->measure();

    auto item = std::make_unique<KilnPopupMenu::CustomComponent> (std::move (panel), dismissDelayMs, repaintPeriodMs);
    juce::PopupMenu menu;
    menu.addCustomItem (itemIdentifier, std::move (item), nullptr, {});
    return menu;
}
} // namespace KilnDiagnostic

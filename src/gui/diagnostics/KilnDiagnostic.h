#pragma once

#include "gui/diagnostics/DiagnosticsInfo.h"
#include "processor/KilnCPUUsage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The diagnostics menu: one item holding the live diagnostics panel
    (TextCaches), and switching the two load measurements on and off.

    @code
    auto menu = KilnDiagnostic::getPopupMenu (info, dspUsage, gpuUsage, lookAndFeel, [] { copyReport(); });
    // ... when the menu has closed, whatever its result:
    KilnDiagnostic::stopMeasuring (dspUsage);
    KilnDiagnostic::stopMeasuring (gpuUsage);
    @endcode

    Message thread; the load records are shared with the threads that
    measure, and only their atomics are written here.
*/
namespace KilnDiagnostic
{
/** The item's identifier: the editor's menus' pairing of the diagnostics
    item's action (26) with argument 0, which their result handler
    recognises and dispatches nothing for. */
constexpr int itemIdentifier = 351;
/** How long the menus stay open after a click on the panel, in ms. */
constexpr int dismissDelayMs = 850;
/** How often the panel repaints with fresh figures, in ms. */
constexpr int repaintPeriodMs = 1000;

/** Switches a record's measuring on and restarts its figure (value -1). */
void startMeasuring (const std::shared_ptr<KilnCPUUsage>& usage) noexcept;

/** Switches a record's measuring off and clears its figure (value -1). */
void stopMeasuring (const std::shared_ptr<KilnCPUUsage>& usage) noexcept;

/** A menu with one KilnPopupMenu::CustomComponent item (itemIdentifier)
    holding a TextCaches panel over a copy of `info`, sized for the brief
    report; switches both records' measuring on. The panel holds the
    records weakly and calls `onCopy` when clicked; the menus close
    dismissDelayMs after the click. The look and feel is not used: the
    panel takes the menu window's colours. */
juce::PopupMenu getPopupMenu (DiagnosticsInfo info, std::shared_ptr<KilnCPUUsage> dspUsage,
                              std::shared_ptr<KilnCPUUsage> gpuUsage, juce::LookAndFeel& lookAndFeel,
                              std::function<void()> onCopy);
} // namespace KilnDiagnostic

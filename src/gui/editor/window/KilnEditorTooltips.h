#pragma once

#include "gui/foundation/tooltip/KilnTooltipWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The editor's tooltip window, kept while the pointer is over the editor.

    JUCE's tooltip window asks the display where the pointer is several times
    a second for as long as it exists (its own timer and the desktop's global
    mouse listener), which would wake an editor nobody points at. This builds
    the window when the pointer enters the editor or any of its children and
    lets it go once the pointer, having left them, is over no window of the
    process; a pointer gone on to a popup menu or to the shown tip keeps it
    (JUCE moves it from window to window through "over nothing", so that is
    decided after the move).

    Message thread. */
class KilnEditorTooltips : private juce::MouseListener, private juce::AsyncUpdater
{
public:
    /** Watches the pointer over `editor` and its children; `editor` must
        outlive this. */
    explicit KilnEditorTooltips (juce::Component& editor);
    ~KilnEditorTooltips() override;

    KilnEditorTooltips (const KilnEditorTooltips&) = delete;
    KilnEditorTooltips& operator= (const KilnEditorTooltips&) = delete;

    /** The tooltip window, null while the pointer is elsewhere. */
    KilnTooltipWindow* getWindow() const noexcept { return window.get(); }

private:
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void handleAsyncUpdate() override;

    juce::Component& watched;
    std::unique_ptr<KilnTooltipWindow> window;
};

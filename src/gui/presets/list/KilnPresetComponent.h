#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "gui/presets/list/KilnHeaderElement.h"

#include <memory>
#include <vector>

/** The content the preset browser scrolls: one section header per section
    of the controller, stacked in the controller's order, each with its rows.

    All headers and rows are built at construction and never change in
    number; when the controller reloads its presets the owner builds a new
    list. In between the list keeps the headers' heights in step with the
    open sections and the current preset, and the arrow keys step through
    the presets.

    @code
    auto list = std::make_shared<KilnPresetComponent> (controller);
    list->setBounds (0, 0, 383, 0);
    list->layoutSections();                 // height: the sum of the headers'
    list->moveFailed.connect (this, [this] (juce::String problem) { notice->show (problem); });
    @endcode

    Threads: message thread.
*/
class KilnPresetComponent : public KilnMetaComponent, public KilnSignals::Trackable
{
public:
    /** The height of a closed header. */
    static constexpr int closedHeaderHeight = 21;
    /** An open header's height besides its rows: the bar and the margins. */
    static constexpr int openHeaderExtra = 22;

    /** The list of the controller's sections; its size is left to the owner. */
    explicit KilnPresetComponent (std::shared_ptr<KilnPresetController> controller);
    ~KilnPresetComponent() override;

    /** Passes on a header's report of a failed move. */
    KilnSignals::Signal<void (juce::String)> moveFailed;

    /** Sizes every header for the current width (closed, or open with its
        rows laid out) and the list to their sum. */
    void layoutSections();
    /** layoutSections, then marks the whole list dirty. */
    void layoutSectionsAndRedraw();
    /** Stacks the headers from the top without gaps. */
    void resized() override;
    /** Up/Left and Down/Right select the previous and next preset of the
        whole list (modifiers ignored); false at either end and for other keys. */
    bool keyPressed (const juce::KeyPress& key) override;

    const std::vector<std::shared_ptr<KilnHeaderElement>>& getHeaders() const noexcept { return headers; }

private:
    int heightOf (KilnHeaderElement& header, int width) const;

    std::shared_ptr<KilnPresetController> controller;
    std::vector<std::shared_ptr<KilnHeaderElement>> headers;
};

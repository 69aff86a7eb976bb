#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "core/signals/KilnSignals.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/text/KilnParagraph.h"
#include "model/presets/KilnPresetController.h"

#include <atomic>
#include <memory>
#include <string>

/** One row of the preset list: the preset's name, then, when it has one, a
    dimmed separator and its note in italics, wrapped to the row's width. The
    current preset's row is highlighted with a darker bar at its left edge;
    the default preset's row shows a glyph left of the text.

    The row lays its text out for a width on demand (layoutForWidth) and
    keeps that layout until its width or size changes. Presses, drags and
    releases go out through `mouseEvent`; the section header decides what
    they do.

    @code
    auto row = std::make_shared<KilnPresetElement> (controller, controller->getEntries()[3], 3);
    const int height = row->layoutForWidth (300);
    row->mouseEvent.connect (this, &Header::handleRowMouse);
    @endcode

    Threads: message thread; the painter draws on the render thread from
    what the row publishes to it (atomic indices and paragraph).
*/
class KilnPresetElement : public KilnComponent, public KilnSignals::Trackable
{
public:
    /** The text starts this far from the row's left edge. */
    static constexpr int textLeft = 28;
    /** The look and feel's scroll-bar width, kept free at the right. */
    static constexpr int scrollBarWidth = 8;
    /** Added to the text's height for the row's height. */
    static constexpr int verticalPadding = 3;

    /** Draws the highlight, the default glyph and the text. */
    class Painter : public KilnPainterBase
    {
    public:
        explicit Painter (int presetIndex, int selectedIndex, int defaultIndex);
        void paint (SkCanvas* canvas) override;

        LYRAtomicSharedPtr<KilnParagraph> text;
        const int presetIndex;
        std::atomic<int> selectedIndex;
        std::atomic<int> defaultIndex;
    };

    /** A row for `entry`, the preset at `presetIndex` of the controller's list. */
    KilnPresetElement (std::shared_ptr<KilnPresetController> controller, KilnPresetController::PresetEntry entry,
                       int presetIndex);
    ~KilnPresetElement() override;

    /** (uuid, event, whether it is the release) for every press, drag and
        release on the row. */
    KilnSignals::Signal<void (std::string, const juce::MouseEvent&, bool)> mouseEvent;

    /** Lays the text out for `width` unless it already is, sizes the row to
        that width and the text's height plus the padding, and returns the
        height. */
    int layoutForWidth (int width);

    /** Follows the controller's modified flag for the current preset. */
    void refreshModified();
    /** Follows the controller's current preset. */
    void setSelectedIndex (unsigned int index);
    /** Follows the controller's default preset. */
    void refreshDefault();

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    /** Keys go on to the list. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** Drops the text layout: the next layoutForWidth builds it again. */
    void resized() override;

    const KilnPresetController::PresetEntry& getEntry() const noexcept { return entry; }
    int getPresetIndex() const noexcept { return presetIndex; }
    Painter& getPainter() noexcept { return *painter; }
    /** The width the text was laid out for; 0 without a layout. */
    int getLayoutWidth() const noexcept { return layoutWidth; }

private:
    bool isCurrentAndModified() const;
    std::shared_ptr<KilnParagraph> buildText (int width) const;

    std::shared_ptr<KilnPresetController> controller;
    KilnPresetController::PresetEntry entry;
    int layoutWidth = 0;
    int textHeight = 0;
    int presetIndex = 0;
    bool currentAndModified = false;
    std::shared_ptr<Painter> painter;
};

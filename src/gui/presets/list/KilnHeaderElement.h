#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/button/KilnTextButton.h"
#include "gui/controls/text/KilnShapedText.h"
#include "gui/foundation/components/KilnMetaComponentWithBackground.h"
#include "gui/presets/list/KilnPresetElement.h"
#include "model/presets/KilnPresetController.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

/** One section of the preset list: a 20-px bar with an open/close button and
    the section's name, and below it one row per preset of the section,
    shown while the section is open.

    A click anywhere on the bar, or on its button, opens or closes the
    section; the open flag lives in the controller's section list, so it
    survives rebuilds of the list. A plain click on a row selects and applies
    its preset; a right-click or Ctrl-click asks for the preset's menu
    (`menuRequested`). In a section of the user file a row can be dragged to
    another place: the overlay shows the drop line, and the release moves the
    preset there in the user file. A move that fails leaves the rows as they
    are and reports why through `moveFailed`.

    @code
    auto header = std::make_shared<KilnHeaderElement> (controller, 1);
    header->layoutChanged.connect (this, &List::layoutSections);
    header->menuRequested.connect (this, &View::showPresetMenu);
    @endcode

    Threads: message thread; the painters draw on the render thread from
    values the header writes before it marks their scaffolds dirty.
*/
class KilnHeaderElement : public KilnMetaComponentWithBackground, public KilnSignals::Trackable
{
public:
    /** The height of the bar. */
    static constexpr int barHeight = 20;

    class DraggableElement;

    /** Draws the bar's gradient, the lines and the title. */
    class Painter : public KilnPainterBase
    {
    public:
        Painter (unsigned int sectionIndex, bool darkScheme);
        void paint (SkCanvas* canvas) override;

        const unsigned int sectionIndex;
        const bool darkScheme; ///< the look and feel's scheme when the header was built
        std::atomic<bool> open { false };
        std::atomic<bool> lastSection { false };
        KilnShapedText title; ///< set before the painter is installed
    };

    /** The header of section `sectionIndex` of the controller, with its rows. */
    KilnHeaderElement (std::shared_ptr<KilnPresetController> controller, unsigned int sectionIndex);
    ~KilnHeaderElement() override;

    /** The section opened or closed. */
    KilnSignals::Signal<void()> layoutChanged;
    /** The uuid of a row pressed with the popup-menu click. */
    KilnSignals::Signal<void (std::string)> menuRequested;
    /** Why moving a dragged preset failed (the controller's last file problem). */
    KilnSignals::Signal<void (juce::String)> moveFailed;

    /** Flips the section's open flag in the controller and shows it. */
    void toggleOpen();
    /** Shows the controller's open flag of section `index` when it is this one. */
    void applySectionOpened (unsigned int index);
    /** What a press, drag or release on one of the rows does. */
    void handleRowMouse (std::string uuid, const juce::MouseEvent& event, bool isMouseUp);

    /** A click on the bar toggles the section. */
    void mouseDown (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    /** Stacks the rows below the bar and places the overlay over them. */
    void resized() override;
    /** Asks the rows while the header is showing (or `force`), and always the button. */
    bool needsRedraw (bool force) override;

    unsigned int getSectionIndex() const noexcept { return sectionIndex; }
    bool isUserSection() const noexcept { return ! isFactorySection; }
    const std::vector<std::shared_ptr<KilnPresetElement>>& getRows() const noexcept { return rows; }
    KilnTextButton& getOpenButton() noexcept { return openButton; }
    DraggableElement& getDragOverlay() noexcept { return *dragOverlay; }
    Painter& getPainter() noexcept { return *painter; }

private:
    void applyOpen (bool open);
    bool sectionIsOpen() const;
    int rowPositionOf (const juce::MouseEvent& event, const std::string& uuid) const;
    bool selectRow (int rowPosition, const std::string& uuid);
    void followDrag (int rowPosition, const std::string& uuid, const juce::MouseEvent& event);
    void finishDrag();

    std::shared_ptr<KilnPresetController> controller;
    unsigned int sectionIndex = 0;
    bool isFactorySection = false;
    int firstEntryIndex = 0;
    KilnTextButton openButton;
    std::vector<std::shared_ptr<KilnPresetElement>> rows;
    std::unique_ptr<DraggableElement> dragOverlay;
    std::shared_ptr<Painter> painter;
};

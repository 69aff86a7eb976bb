#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "core/signals/KilnSignals.h"
#include "gui/controls/texteditor/KilnParagraphMetrics.h"
#include "gui/controls/texteditor/KilnTextEditorModel.h"
#include "gui/controls/texteditor/KilnTextEditorPainter.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/text/KilnParagraph.h"
#include "gui/foundation/text/KilnTextStyle.h"

#include <cstdint>
#include <memory>
#include <string>

/** The framework's single-line text field: a caret, one selection, plain
    text copied, cut and pasted through the system clipboard, a context menu,
    an optional placeholder, a masked mode for secrets and a read-only mode.
    Drawn by its painter on the render thread from one laid-out line that
    scrolls sideways to keep the caret in view.

    Positions are code points. Every change lays the shown text out as a new
    paragraph and publishes it to the painter: a published paragraph is
    never changed again, so the field's own queries (caret, hit tests) and
    the painter read it together. Typing and pasting stop at
    KilnTextEditorModel::maxTypedLength code points; pasted text loses its
    leading and trailing white space.

    Keys (Ctrl is the shortcut modifier; Shift extends each move):
    | key                                      | does                                        |
    |------------------------------------------|---------------------------------------------|
    | Left, Right                              | a character, or to the selection's end      |
    | Ctrl or Alt + Left, Right                | to the start or end of a word               |
    | Home, Up, Page Up, Ctrl+Up               | to the start                                |
    | End, Down, Page Down, Ctrl+Down          | to the end                                  |
    | Ctrl+C, Ctrl+Insert                      | copy                                        |
    | Ctrl+X, Shift+Delete                     | cut                                         |
    | Ctrl+V, Shift+Insert                     | paste                                       |
    | Backspace, Delete                        | delete backward, forward                    |
    | Ctrl+A                                   | select all                                  |
    | Escape, Return                           | `escapePressed`, `returnPressed`            |
    Read-only, only the copy keys and Ctrl+A act. Tab is left to the focus
    traverser of the enclosing component.

    The field colour (0x1000200) is transparent unless the owner sets it on
    the scaffold; text, selection and outlines use the look and feel's fixed
    colours. The focus shows as the 2-pixel outline, not as a focus ring.

    @code
    auto name = std::make_shared<KilnTextEditor>();
    name->setPlaceholder ("Preset name", 0x80ffffff);
    name->returnPressed.connect (&dialog, &Dialog::save);
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnTextEditor : public KilnComponent, public juce::TextInputTarget, public KilnSignals::Trackable
{
public:
    using Painter = KilnTextEditorPainter;

    /** The context menu's item ids. */
    enum MenuItem
    {
        deleteItem = 4098,
        cutItem = 4099,
        copyItem = 4100,
        pasteItem = 4101,
        selectAllItem = 4102
    };

    static constexpr float textSize = 14.5f;
    static constexpr float layoutWidth = 10000;

    KilnTextEditor();
    ~KilnTextEditor() override;

    KilnSignals::Signal<void()> textChanged;   ///< after each change made through the field
    KilnSignals::Signal<void()> escapePressed; ///< Escape
    KilnSignals::Signal<void()> returnPressed; ///< Return without modifiers

    //==============================================================================
    /** Owner-side settings: each lays the text out again when it changes
        what is shown and marks the scaffold dirty. setText keeps the whole
        text and emits no `textChanged`. */
    void setText (const juce::String& newText);
    void setTextStyle (const KilnTextStyle& style);
    void setPlaceholder (const juce::String& placeholderText, uint32_t colour);
    void setMasked (bool shouldBeMasked);
    void setReadOnly (bool shouldBeReadOnly);
    void setSelectAllOnFocus (bool shouldSelectAll);
    void setConsumesReturnAndEscape (bool shouldConsume);

    juce::String getText() const;
    bool isMasked() const noexcept { return masked; }
    bool isReadOnly() const noexcept { return readOnly; }

    //==============================================================================
    /** Lays the shown text out as a new paragraph, publishes it, scrolls
        and places the caret. */
    void updateText();

    /** Publishes the caret, selection and underline geometry to the painter. */
    void updateCaret();

    /** Moves the caret (see KilnTextEditorModel::moveCaret), lays out and
        marks the scaffold dirty. */
    void moveCaret (int position, bool extend);

    //==============================================================================
    /** Clipboard and editing actions, as the keys and the menu run them;
        each does nothing where the mode forbids it. */
    void copy();
    void cut();
    void paste();
    void deleteSelection();
    void selectAll();

    /** The context menu for the current state (ids: MenuItem). */
    juce::PopupMenu makeContextMenu() const;

    /** Runs a context-menu result; 0 and unknown ids do nothing. */
    void performMenuItem (int itemId);

    //==============================================================================
    const KilnTextEditorModel& getModel() const noexcept { return model; }
    std::shared_ptr<const KilnParagraph> getLaidOutText() const { return laidOut; }
    Painter& getPainter() const noexcept { return *painter; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** Scrolls the line for the new width and publishes the new frame. */
    void resized() override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    bool needsRedraw (bool force) override;

    //==============================================================================
    int getTotalNumChars() const override;
    int getCaretPosition() const override;
    bool isTextInputActive() const override;
    juce::Range<int> getHighlightedRegion() const override;
    void setHighlightedRegion (const juce::Range<int>& newRange) override;
    void setTemporaryUnderlining (const juce::Array<juce::Range<int>>& ranges) override;
    juce::String getTextInRange (const juce::Range<int>& range) const override;
    void insertTextAtCaret (const juce::String& textToInsert) override;
    juce::Rectangle<int> getCaretRectangleForCharIndex (int index) const override;
    int getCharIndexForPoint (juce::Point<int> point) const override;
    juce::RectangleList<int> getTextBounds (juce::Range<int> textRange) const override;

private:
    void edited();
    void typeText (const juce::String& typed);
    void markDirty();
    void resetBlink();
    std::u32string shownText() const;
    bool showsPlaceholder() const;
    KilnTextBox caretBox() const;
    KilnTextBox shiftedBox (KilnTextRange range) const;
    std::size_t positionAt (juce::Point<float> point) const;
    void showContextMenu();
    bool moveByKey (const juce::KeyPress& key);
    bool runShortcut (const juce::KeyPress& key);

    KilnTextEditorModel model;
    std::shared_ptr<Painter> painter;
    std::shared_ptr<const KilnParagraph> laidOut;
    std::unique_ptr<KilnParagraphMetrics> metrics;
    std::u32string laidOutKey; ///< the shown text of `laidOut`
    uint32_t laidOutColour = 0;
    KilnTextStyle textStyle;
    juce::String placeholder;
    uint32_t placeholderColour = 0;
    juce::Array<juce::Range<int>> underlined;
    bool masked = false;
    bool readOnly = false;
    bool consumesReturnAndEscape = true;
    bool selectAllOnFocus = false;
    bool redrawRequested = true;
    bool popupClick = false;
};

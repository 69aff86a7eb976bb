#pragma once

#include "gui/presets/forms/KilnComponentWithLabel.h"

#include <memory>
#include <string>

/** A captioned text field: a KilnTextEditor 192 x 26 at (104, 4) in a field
    of 296 x 34, the caption (and the "Optional" mark when asked for) in the
    96-pixel area on its left. `editor` is the handle through which a form
    reads and sets the text.

    @code
    auto notes = std::make_shared<KilnTextEditorWithLabel> ("Notes", true);
    notes->editor->setText ("Warm");
    @endcode

    Threads: message thread.
*/
class KilnTextEditorWithLabel : public KilnComponentWithLabel<KilnTextEditor>
{
public:
    static juce::Rectangle<int> editorBounds() { return { 104, 4, 192, 26 }; }

    /** A field with a new, visible editor. */
    KilnTextEditorWithLabel (const std::string& caption, bool markedOptional);
    ~KilnTextEditorWithLabel() override;

    const std::shared_ptr<KilnTextEditor> editor;
};

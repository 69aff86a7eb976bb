/*
 * Creates the editor for the base field, then shares the pointer the base, initialised first,
 * already holds.
 */
#include "gui/presets/forms/KilnTextEditorWithLabel.h"

KilnTextEditorWithLabel::KilnTextEditorWithLabel (const std::string& caption, bool markedOptional)
    : KilnComponentWithLabel<KilnTextEditor> (std::make_shared<KilnTextEditor>(), caption, markedOptional, editorBounds()),
      editor (component)
{
}

KilnTextEditorWithLabel::~KilnTextEditorWithLabel() = default;

/*
 * Joins an editing model, which holds the text, caret and scroll offset, to a painter that reads
 * published snapshots. Changes go to the model first; updateText then lays out the shown text if
 * needed, scrolls, and calls updateCaret to publish the geometry. The metrics must match the
 * current paragraph, because scrolling, the caret and the selection are all measured through them.
 */
#include "gui/controls/texteditor/KilnTextEditor.h"

#include "gui/controls/texteditor/KilnCodePoints.h"

namespace
{
constexpr char32_t maskBullet = U'\u2022';
constexpr float caretHeightInset = 6;

KilnTextStyle defaultEditorStyle()
{
    return KilnTextStyle (KilnFontId::textItalic, 0xffffffff, 0, 0xff111111, 0, KilnTextEditor::textSize);
}
} // namespace

KilnTextEditor::KilnTextEditor() : painter (std::make_shared<Painter>()), textStyle (defaultEditorStyle())
{
    setMouseCursor (juce::MouseCursor::IBeamCursor);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    setInterceptsMouseClicks (true, true);
    setPainter (painter);
    // Creates the first metrics, which caretBox and shiftedBox dereference without a check.
    updateText();
    redrawRequested = true;
}

KilnTextEditor::~KilnTextEditor() = default;

//==============================================================================
void KilnTextEditor::setText (const juce::String& newText)
{
    model.setText (toCodePoints (newText));
    updateText();
    markDirty();
}

void KilnTextEditor::setTextStyle (const KilnTextStyle& style)
{
    textStyle = style;
    // The style is not part of the layout key, so dropping the metrics is what forces a new layout
    // when text and colour stay the same.
    metrics.reset();
    updateText();
    markDirty();
}

void KilnTextEditor::setPlaceholder (const juce::String& placeholderText, uint32_t colour)
{
    placeholder = placeholderText;
    placeholderColour = colour;
    updateText();
    markDirty();
}

void KilnTextEditor::setMasked (bool shouldBeMasked)
{
    masked = shouldBeMasked;
    updateText();
    markDirty();
}

void KilnTextEditor::setReadOnly (bool shouldBeReadOnly)
{
    readOnly = shouldBeReadOnly;
    // The shown text does not depend on this mode; the call is needed to publish the caret's new
    // visibility.
    updateText();
    markDirty();
}

void KilnTextEditor::setSelectAllOnFocus (bool shouldSelectAll)
{
    selectAllOnFocus = shouldSelectAll;
}

void KilnTextEditor::setConsumesReturnAndEscape (bool shouldConsume)
{
    consumesReturnAndEscape = shouldConsume;
}

juce::String KilnTextEditor::getText() const
{
    return fromCodePoints (model.getText());
}

//==============================================================================
bool KilnTextEditor::showsPlaceholder() const
{
    // The result depends on focus, so gaining or losing it can change the shown text and needs an
    // updateText.
    return ! hasKeyboardFocus (false) && model.length() == 0 && placeholder.isNotEmpty();
}

std::u32string KilnTextEditor::shownText() const
{
    if (showsPlaceholder())
        return toCodePoints (placeholder);
    // One bullet for each code point keeps model positions valid in the masked line: a text of 5
    // code points shows 5 bullets.
    if (masked)
        return std::u32string (model.length(), maskBullet);
    return model.getText();
}

void KilnTextEditor::updateText()
{
    auto shown = shownText();
    const auto colour = showsPlaceholder() ? placeholderColour : getScaffold()->findColour (Painter::textColourId);
    // Layout is skipped while text and colour are unchanged, so caret moves and resizes cost just
    // a scroll and a geometry update.
    if (metrics == nullptr || shown != laidOutKey || colour != laidOutColour)
    {
        // A new paragraph is made rather than the old one refilled, as the render thread may still
        // be painting the old one.
        auto line = std::make_shared<KilnParagraph>();
        line->buildParagraph (false);
        if (! shown.empty())
        {
            auto style = textStyle;
            // The field's fixed size replaces whatever size the owner's style carries.
            style.size = textSize;
            style.colour = colour;
            line->addText (utf8Of (shown), style);
            line->layout (layoutWidth);
        }
        laidOut = line;
        painter->paragraph.store (line);
        // Must come before the next line, which moves `shown` away.
        metrics = std::make_unique<KilnParagraphMetrics> (line, shown);
        laidOutKey = std::move (shown);
        laidOutColour = colour;
    }
    // Runs even without a new layout, since the caret or the width may have changed; it must
    // precede updateCaret, which reads the resulting offset.
    model.scroll (*metrics, static_cast<float> (getWidth()));
    updateCaret();
}

KilnTextBox KilnTextEditor::caretBox() const
{
    // The model's caret x is in line coordinates; adding the scroll offset turns it into field
    // coordinates.
    const float left = model.caretX (*metrics) + model.getOffsetX();
    const float top = KilnTextEditorModel::margin + KilnTextEditorModel::topInset;
    // A field 30 high gets a caret of 24 less two margins.
    const float height = static_cast<float> (getHeight()) - 2 * KilnTextEditorModel::margin - caretHeightInset;
    return { left, top, left + KilnTextEditorModel::caretWidth, top + height };
}

KilnTextBox KilnTextEditor::shiftedBox (KilnTextRange range) const
{
    const auto box = metrics->firstBox (range);
    // Without a box, as for an empty selection, the default box is returned, and callers test it
    // with isEmpty.
    if (! box.has_value())
        return {};
    const float x = model.getOffsetX(), y = KilnTextEditorModel::topInset;
    return { box->left + x, box->top + y, box->right + x, box->bottom + y };
}

void KilnTextEditor::updateCaret()
{
    const auto toRect = [] (const KilnTextBox& b) { return b.isEmpty() ? SkRect::MakeEmpty() : SkRect::MakeLTRB (b.left, b.top, b.right, b.bottom); };
    const float m = KilnTextEditorModel::margin;

    auto record = painter->data.write();
    record->caretVisible = ! readOnly && ! model.hasSelection();
    record->offsetX = model.getOffsetX();
    record->offsetY = KilnTextEditorModel::topInset;
    record->frame = SkRect::MakeLTRB (m, m, static_cast<float> (getWidth()) - m, static_cast<float> (getHeight()) - m);
    record->caret = toRect (caretBox());
    record->selection = toRect (shiftedBox (model.getSelection()));
    // Cleared first, so that strips from an earlier update do not pile up in the path.
    record->underline.reset();
    for (const auto& range : underlined)
    {
        const auto box = shiftedBox (toTextRange (range));
        // Underlines with a strip 2 high along the bottom of the box: a bottom of 20 gives 18 to
        // 20.
        if (! box.isEmpty())
            record->underline.addRect (SkRect::MakeLTRB (box.left, box.bottom - 2, box.right, box.bottom));
    }
}

void KilnTextEditor::moveCaret (int position, bool extend)
{
    // Negative positions become 0 before the cast, which would otherwise turn them into huge ones.
    model.moveCaret (static_cast<std::size_t> (std::max (0, position)), extend);
    resetBlink();
    updateText();
    markDirty();
}

void KilnTextEditor::markDirty()
{
    getScaffold()->markDirty();
}

void KilnTextEditor::resetBlink()
{
    painter->restartBlink();
}

//==============================================================================
void KilnTextEditor::edited()
{
    resetBlink();
    // Layout comes before the signal so that listeners find the field up to date. It is repeated
    // afterwards because a listener may have changed the field's state; if the shown text is the
    // same, no new paragraph is made.
    updateText();
    textChanged();
    updateText();
    markDirty();
}

void KilnTextEditor::typeText (const juce::String& typed)
{
    model.insertTyped (toCodePoints (typed));
    edited();
}

void KilnTextEditor::copy()
{
    // The model holds the real text behind the bullets, so a masked field refuses to put it on the
    // clipboard. Read-only fields may still copy.
    if (masked || ! model.hasSelection())
        return;
    juce::SystemClipboard::copyTextToClipboard (fromCodePoints (model.selectedText()));
}

void KilnTextEditor::cut()
{
    // Copying has to come first, because the deletion removes the selection it reads.
    copy();
    deleteSelection();
}

void KilnTextEditor::paste()
{
    if (readOnly)
        return;
    // Trimmed before the test, so a clipboard holding just white space leaves the text and
    // selection alone.
    const auto pasted = juce::SystemClipboard::getTextFromClipboard().trim();
    if (pasted.isNotEmpty())
        typeText (pasted);
}

void KilnTextEditor::deleteSelection()
{
    if (readOnly)
        return;
    model.deleteSelection();
    edited();
}

void KilnTextEditor::selectAll()
{
    model.selectAll();
    resetBlink();
    updateText();
    markDirty();
}

//==============================================================================
void KilnTextEditor::focusGained (FocusChangeType)
{
    if (selectAllOnFocus)
    {
        // Anchors the selection at the start, then extends it, which leaves the caret at the end
        // of the text.
        model.moveCaret (0, false);
        model.moveCaret (model.length(), true);
    }
    resetBlink();
    updateText();
    redrawRequested = true;
}

void KilnTextEditor::focusLost (FocusChangeType)
{
    // Cleared before updateText, which publishes the underlines again from this list.
    underlined.clear();
    model.resetToStart();
    updateText();
    redrawRequested = true;
}

void KilnTextEditor::resized()
{
    updateText();
    markDirty();
}

bool KilnTextEditor::needsRedraw (bool force)
{
    // Taken on a line of its own so that the request is used up even when `force` or focus already
    // decides the result. After focus is lost, one call returns true and the next, unforced,
    // returns false.
    const bool requested = std::exchange (redrawRequested, false);
    // A focused field asks for a redraw on every call, which lets the caret's blinking show
    // without any edit.
    const bool redraw = force || requested || hasKeyboardFocus (false);
    if (redraw)
    {
        updateCaret();
        markDirty();
    }
    return redraw;
}

#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "core/concurrency/LYRDataMover.h"
#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/text/KilnParagraph.h"
#include "platform/skia/core/SkRect.h"
#include "platform/skia/path/SkPath.h"

#include <atomic>
#include <cstdint>
#include <memory>

/** The text field's drawing (KilnTextEditor::Painter): the field with its
    soft inner edge and outline (2 pixels wide while focused), the laid-out
    line clipped to the field, the selection, the input method's underlines
    and a caret that blinks with a period of 66 frames and starts visible
    after every edit or move.

    Threads: the record and the paragraph are published on the message
    thread and read in paint() on the render thread; the blink phase belongs
    to the render thread.
*/
class KilnTextEditorPainter : public KilnPainterBase
{
public:
    /** What the field last published. Rectangles are in the component's
        coordinates. */
    struct Data
    {
        bool caretVisible = true; ///< not read-only and nothing selected
        float offsetX = 0, offsetY = 0;
        SkRect frame = SkRect::MakeEmpty();
        SkRect caret = SkRect::MakeEmpty();
        SkRect selection = SkRect::MakeEmpty();
        SkPath underline;
    };

    static constexpr float blinkStep = 1.0f / 66.0f;

    static constexpr int32_t fieldColourId = 0x1000200; ///< set by the owner; transparent unset
    static constexpr int32_t textColourId = 0x1000201;
    static constexpr int32_t highlightColourId = 0x1000202;
    static constexpr int32_t outlineColourId = 0x1000205;
    static constexpr int32_t focusedOutlineColourId = 0x1000206;

    /** Render thread: draws the newest record and paragraph. */
    void paint (SkCanvas* canvas) override;

    /** Message thread: the caret starts visible at the next paint. */
    void restartBlink() noexcept { restartBlinkFlag.store (true); }

    /** Render thread: whether the last paint drew the caret visible. */
    bool caretShown() const noexcept { return lastCaretShown; }

    LYRDataMover<Data> data;
    LYRAtomicSharedPtr<const KilnParagraph> paragraph;

private:
    void paintCaret (SkCanvas* canvas, const Data& shown);
    SkColor colourOf (int32_t id) const;

    float blinkPhase = 0;
    std::atomic<bool> restartBlinkFlag { false };
    bool lastCaretShown = false;
};

#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "gui/controls/text/KilnShapedText.h"
#include "gui/foundation/components/KilnComponent.h"

#include <atomic>
#include <memory>
#include <string>

/** An underlined text that opens a web page when clicked: bold, size 20,
    white, centred in the component 2 pixels above the middle, over a
    2-pixel translucent underline as wide as the text. The pointer shows the
    pointing hand over it. A click opens the address through
    launchInDefaultBrowser() (xdg-open, no shell) when the address is not
    empty, and does nothing otherwise.

    @code
    auto help = std::make_shared<KilnClickableLink>();
    help->setLink ("?", "https://example.org/faq#copypaste");
    @endcode

    Threads: setLink and the mouse handlers on the message thread; the
    painter on the render thread. The text crosses over as an atomically
    replaced shared string and a flag, so neither thread waits.
*/
class KilnClickableLink : public KilnComponent
{
public:
    /** Shapes the newest text when one is waiting and draws it with its
        underline (render thread). */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;

        /** The text's offset in a component of `width` x `height`, by the
            style's justification. */
        static SkPoint textOffset (const KilnShapedText& shaped, float width, float height);

        std::atomic<bool> textChanged { false };
        LYRAtomicSharedPtr<std::string> pendingText;
        KilnShapedText shapedText; ///< render thread only
    };

    KilnClickableLink();
    ~KilnClickableLink() override;

    /** Replaces the shown text and the address; the painter shapes the text
        at its next paint. */
    void setLink (const juce::String& text, const juce::String& address);

    const juce::URL& getUrl() const noexcept { return url; }
    Painter& getPainter() const noexcept { return *painter; }

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    std::shared_ptr<Painter> painter;
    juce::URL url;
};

// A picture of the modal viewer presenting a dialog-like content with its
// Dismiss button over a window, composited by the render pass on an OpenGL
// context without a window at scale 2, written into png/ here; the Dismiss
// glyph reaches the frame in its palette colour.

#include "support/JuceGuiEnvironment.h"

#include "gui/controls/button/KilnButtonData.h"
#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "platform/skia/core/SkRRect.h"
#include "support/GLTestRenderer.h"
#include "support/MessagePump.h"
#include "support/SolidPainter.h"
#include "support/VisibleNode.h"

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int viewerWidth = 453, viewerHeight = 402;
constexpr float pictureScale = 2.0f;

/** A card with a title, as a preset dialog shows one. */
class DialogCardPainter : public KilnPainterBase
{
public:
    DialogCardPainter() : title (makeShapedTextLine ("Save Preset", KilnTextStyle (0, 0xd9000000, 1, 0xff111111, 0, 16))) {}

    void paint (SkCanvas* canvas) override
    {
        const SkRect card = SkRect::MakeXYWH (96, 121, 260, 160);
        SkPaint fill;
        fill.setAntiAlias (true);
        fill.setColor (0xfff2f2f2);
        canvas->drawRRect (SkRRect::MakeRectXY (card, 6, 6), fill);
        title->drawInRect (canvas, { card.x(), card.y() + 12 }, { card.width(), 24 });
    }

private:
    std::unique_ptr<KilnShapedTextLine> title;
};

class DialogCard : public KilnComponent
{
public:
    DialogCard() { setPainter (std::make_shared<DialogCardPainter>()); }
};

void writeFramePng (const std::vector<uint32_t>& pixels, int width, int height, const std::string& name)
{
    const std::filesystem::path folder (SWIVEL_TEST_PNG_DIR);
    std::filesystem::create_directories (folder);
    auto copy = pixels;
    auto* image = cairo_image_surface_create_for_data (reinterpret_cast<unsigned char*> (copy.data()), CAIRO_FORMAT_ARGB32,
                                                       width, height, width * 4);
    cairo_surface_write_to_png (image, (folder / (name + ".png")).c_str());
    cairo_surface_destroy (image);
}
} // namespace

TEST (ModalViewerPictures, TheViewerPresentingContentWithItsDismissButtonComposited)
{
    const int width = int (pictureScale * viewerWidth), height = int (pictureScale * viewerHeight);
    swivel_test::GLTestRenderer gl (width, height);
    if (! gl.ready())
        GTEST_SKIP() << gl.problem();

    juce::Component window;
    window.setBounds (40, 40, viewerWidth, viewerHeight);
    KilnModalViewer viewer;
    viewer.setBounds (window.getLocalBounds());
    window.addChildComponent (viewer);
    window.addToDesktop (0);
    window.setVisible (true);

    viewer.presentContent (std::make_shared<DialogCard>(), { true });
    viewer.getDismissButton().setBounds (421, 4, 28, 28);
    swivel_test::pumpPending();

    // The window below in the light and in the dark scheme's main-area colour.
    std::vector<uint32_t> pixels;
    for (const auto& [scheme, windowColour] : { std::pair { "light", 0xfff7f7f7u }, std::pair { "dark", 0xff1a1a1au } })
    {
        auto background = std::make_shared<KilnScaffold> (nullptr, nullptr);
        background->setPainter (std::make_shared<swivel_test::SolidPainter> (windowColour));
        viewer.getScaffold()->markDirty();
        const std::vector<KilnDrawNode> topLevel { swivel_test::visibleNode (background, { 0, 0, viewerWidth, viewerHeight }),
                                                   KilnDrawNode (viewer, { 0, 0, float (viewerWidth), float (viewerHeight) }) };
        gl.impl().renderScale = pictureScale;
        gl.renderPass (topLevel, &pixels);
        writeFramePng (pixels, width, height, std::string ("modal-viewer-with-dismiss-") + scheme + "-x2");
    }
    window.removeFromDesktop();

    // The Dismiss glyph's middle, in the palette's text-on-brand white over the dimming.
    int white = 0;
    for (int y = int (pictureScale * 10); y < int (pictureScale * 26); ++y)
        for (int x = int (pictureScale * 427); x < int (pictureScale * 443); ++x)
            white += (pixels[size_t (y * width + x)] & 0xffu) > 0xe0 ? 1 : 0;
    EXPECT_GT (white, 30) << "the glyph U+E906 drawn";
    const uint32_t dimmed = pixels[size_t (2 * width + 2)];
    EXPECT_LT ((dimmed >> 16) & 0xffu, 0x60u) << "the window dimmed with the brand colour";
}

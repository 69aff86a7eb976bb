#include "gui/presets/view/KilnPresetView.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "model/presets/KilnPresetController.h"
#include "platform/skia/canvas/SkCanvas.h"

namespace
{
constexpr uint32_t presetViewAlpha = 0xf2;
constexpr int newPresetDialogKind = 0;
} // namespace

void KilnPresetView::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const uint32_t colour = (scaffold->findColour (KilnColourIds::surfaceRaised) & 0x00ffffffu) | (presetViewAlpha << 24);
    canvas->drawColor (colour, SkBlendMode::kSrcOver);
}

KilnPresetView::KilnPresetView (std::shared_ptr<KilnPresetController> presetController)
    : controller (std::move (presetController)),
      painter (std::make_shared<Painter>())
{
    setInterceptsMouseClicks (true, true);
    setVisible (false);
    setPainter (painter);
}

KilnPresetView::~KilnPresetView() = default;

void KilnPresetView::openNewPresetDialog()
{
    dialogRequested (KilnModalViewer::ModalSettings { true, { { 0, newPresetDialogKind } } });
}

bool KilnPresetView::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        closeRequested();
        return true;
    }
    if (key.getTextCharacter() == 'n')
    {
        openNewPresetDialog();
        return true;
    }
    return false;
}

void KilnPresetView::mouseDown (const juce::MouseEvent&)
{
}

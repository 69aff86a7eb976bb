// The preset browser panel: hidden from the start, its three requests
// connected as the editor connects them, the keys that make them, its
// translucent background.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/presets/view/KilnPresetView.h"
#include "support/RasterCanvas.h"

#include <string>
#include <vector>

namespace
{
/** The view with its three requests recorded the way the editor connects them. */
struct RecordedPresetView
{
    RecordedPresetView() : view (nullptr)
    {
        view.dialogRequested.connect ([this] (KilnModalViewer::ModalSettings settings) { dialogs.push_back (settings); });
        view.closeRequested.connect ([this] { ++closes; });
        view.menuShown.connect ([this] (bool shown) { menus.push_back (shown); });
    }

    KilnPresetView view;
    std::vector<KilnModalViewer::ModalSettings> dialogs;
    int closes = 0;
    std::vector<bool> menus;
};
} // namespace

TEST (PresetView, HiddenFromTheStartAndKeepsBackgroundClicksFromTheControlsBelow)
{
    RecordedPresetView recorded;
    EXPECT_FALSE (recorded.view.isVisible());
    bool itself = false, children = false;
    recorded.view.getInterceptsMouseClicks (itself, children);
    EXPECT_TRUE (itself && children);
    EXPECT_EQ (recorded.view.getController(), nullptr);
}

TEST (PresetView, EscapeAsksToCloseAndNAsksForTheNewPresetDialog)
{
    RecordedPresetView recorded;
    EXPECT_TRUE (recorded.view.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (recorded.closes, 1);

    EXPECT_TRUE (recorded.view.keyPressed (juce::KeyPress ('n', juce::ModifierKeys(), 'n')));
    ASSERT_EQ (recorded.dialogs.size(), 1u);
    EXPECT_TRUE (recorded.dialogs[0].dismissable);
    ASSERT_EQ (recorded.dialogs[0].values.count (0), 1u);
    EXPECT_EQ (int (recorded.dialogs[0].values.at (0)), 0) << "kind 0: a new preset";

    EXPECT_FALSE (recorded.view.keyPressed (juce::KeyPress ('x', juce::ModifierKeys(), 'x')));
    EXPECT_EQ (recorded.closes, 1);
    EXPECT_EQ (recorded.dialogs.size(), 1u);
    EXPECT_TRUE (recorded.menus.empty()) << "no menu without a preset list";
}

TEST (PresetView, TheBackgroundIsTheRaisedSurfaceSlightlyTranslucent)
{
    RecordedPresetView recorded;
    recorded.view.setBounds (0, 0, 391, 350);
    recorded.view.getScaffold()->bounds = { 0, 0, 40, 30 };
    swivel_test::RasterCanvas raster (40, 30);
    recorded.view.getScaffold()->painter.load()->paint (raster.canvas());
    const uint32_t surface = recorded.view.getScaffold()->findColour (KilnColourIds::surfaceRaised);
    EXPECT_EQ (raster.alpha (0, 0), 0xf2);
    EXPECT_EQ (raster.alpha (39, 29), 0xf2);
    EXPECT_NEAR (raster.red (20, 15), int (((surface >> 16) & 0xff) * 0xf2 / 0xff), 1) << "premultiplied";
}

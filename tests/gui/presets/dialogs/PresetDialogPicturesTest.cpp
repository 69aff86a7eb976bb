// Pictures of the five preset dialogs in the modal viewer over a window,
// light and dark at scale 2, composited by the render pass on an OpenGL
// context without a window and written into png/ here; also the new-preset
// dialog holding a long right-to-left name. The row buttons reach the frame
// in the scheme's dialog colours.

#include "PresetDialogFixture.h"

#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/presets/dialogs/KilnPresetSaveModal.h"
#include "support/GLTestRenderer.h"
#include "support/JuceGuiEnvironment.h"
#include "support/MessagePump.h"
#include "support/PixelsPng.h"
#include "support/SolidPainter.h"
#include "support/VisibleNode.h"

#include <functional>
#include <tuple>

using namespace swivel_test;

namespace
{
constexpr int dialogWindowWidth = 453, dialogWindowHeight = 402;
// At scale 2 the window of 453 by 402 units becomes a frame of 906 by 804 pixels.
constexpr float dialogPictureScale = 2.0f;

/** The frame's pixel at a point of the window, in editor units. */
uint32_t framePixelAt (const std::vector<uint32_t>& pixels, juce::Point<int> at)
{
    // Pixels are stored row by row. The point (10, 20) is column 20 of row 40, index 40 * 906 + 20
    // = 36260. The point has to lie inside the window, as the index is not checked.
    const int width = int (dialogPictureScale * dialogWindowWidth);
    return pixels[size_t (int (dialogPictureScale * float (at.y)) * width + int (dialogPictureScale * float (at.x)))];
}

// Compares the three low bytes one by one and ignores the top byte, alpha. With tolerance 4,
// channel values 0x80 and 0x84 still match, 0x80 and 0x85 do not.
bool coloursClose (uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : { 0, 8, 16 })
        if (std::abs (int ((a >> shift) & 0xffu) - int ((b >> shift) & 0xffu)) > tolerance)
            return false;
    return true;
}

/** A window on the desktop whose viewer shows one dialog, drawn into the
    frame over a window-coloured background. */
class DialogPicture
{
public:
    DialogPicture()
    {
        window.setBounds (40, 40, dialogWindowWidth, dialogWindowHeight);
        viewer.setBounds (window.getLocalBounds());
        window.addChildComponent (viewer);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    // Closes the modal while the viewer and its parent window still exist, then gives up the
    // window's peer.
    ~DialogPicture()
    {
        viewer.closeModal();
        window.removeFromDesktop();
    }

    // May be called again with the same dialog, which presents it anew and draws its current
    // state; the messages test uses this for its second picture.
    std::vector<uint32_t> render (GLTestRenderer& gl, const std::shared_ptr<KilnPresetModal>& dialog, uint32_t windowColour)
    {
        viewer.presentContent (dialog, { dialog->getRequest().dismissable });
        // Work posted to the message queue while presenting has to run before the frame is drawn,
        // or the picture could miss it.
        pumpPending();
        viewer.needsRedraw (true);
        auto background = std::make_shared<KilnScaffold> (nullptr, nullptr);
        background->setPainter (std::make_shared<SolidPainter> (windowColour));
        // The background comes first and the viewer second, both covering the full window, so the
        // dialog is composited over the window colour.
        const std::vector<KilnDrawNode> topLevel { visibleNode (background, { 0, 0, dialogWindowWidth, dialogWindowHeight }),
                                                   KilnDrawNode (viewer, { 0, 0, float (dialogWindowWidth), float (dialogWindowHeight) }) };
        std::vector<uint32_t> pixels;
        gl.renderPass (topLevel, &pixels);
        return pixels;
    }

    juce::Component window;
    KilnModalViewer viewer;
};
/** Runs `draw` in the light and then the dark scheme (name, window colour),
    with a frame renderer at the picture's scale; light again afterwards. */
void forEachDialogScheme (GLTestRenderer& gl, const std::function<void (const char*, uint32_t)>& draw)
{
    // The look and feel is shared, so the scheme set here reaches every component that uses it,
    // also outside this function.
    auto lookAndFeel = getSharedLookAndFeel();
    for (const auto& [scheme, schemeName, windowColour] : { std::tuple { KilnColourSchemes::light, "light", 0xfff7f7f7u },
                                                            std::tuple { KilnColourSchemes::dark, "dark", 0xff1a1a1au } })
    {
        // The scheme is set before the callback runs, so dialogs built inside it are created and
        // drawn in that scheme.
        lookAndFeel->getLookAndFeel().setColourScheme (scheme);
        gl.impl().renderScale = dialogPictureScale;
        draw (schemeName, windowColour);
    }
    // A failed ASSERT inside the callback returns only from the callback, so this line is still
    // reached and later tests start in the light scheme.
    lookAndFeel->getLookAndFeel().setColourScheme (KilnColourSchemes::light);
}
} // namespace

TEST (PresetDialogPictures, TheFiveDialogsInTheModalViewerLightAndDark)
{
    const int width = int (dialogPictureScale * dialogWindowWidth), height = int (dialogPictureScale * dialogWindowHeight);
    GLTestRenderer gl (width, height);
    // A machine that cannot provide the OpenGL context skips the test instead of failing it.
    if (! gl.ready())
        GTEST_SKIP() << gl.problem();

    PresetDialogFixture fixture;
    const char* names[] = { "new-preset", "update", "edit", "delete", "replace" };
    forEachDialogScheme (gl, [&] (const char* schemeName, uint32_t windowColour) {
        for (int kind = 0; kind <= 4; ++kind)
        {
            // A window of its own for each dialog, declared before the dialog pointer, so that
            // pointer is released before the window closes its modal.
            DialogPicture picture;
            const auto dialog = fixture.build (Request::of (static_cast<Kind> (kind)).withPreset ("u-b"), "https://swivel-audio.example/swivel/preset?v=0.5,1,0.25");
            ASSERT_NE (dialog, nullptr);
            const auto pixels = picture.render (gl, dialog, windowColour);
            writePixelsPng (pixels, width, height, std::string ("preset-dialog-") + names[kind] + "-" + schemeName + "-x2");

            // Inside each row button, left of its text: the button's fill.
            const juce::Colour deep (dialog->getScaffold()->findColour (KilnColourIds::brandDeep));
            // Confirm is the deep brand colour moved a fifth of the way to white, Cancel the
            // colour itself: a channel of 100 becomes about 131 in the first and stays 100 in the
            // second.
            const uint32_t fills[] = { deep.interpolatedWith (juce::Colours::white, 0.2f).getARGB(), deep.getARGB() };
            for (std::size_t index = 0; index < 2; ++index)
            {
                const auto& button = *dialog->getButtonRow()->buttons[index];
                // Subtracting the window's position turns screen coordinates into window units. A
                // button at screen (60, 300) in the window at (40, 40) starts at (20, 260); the
                // sample is taken at (26, 272), frame pixel (52, 544).
                const auto inside = button.getScreenBounds().getTopLeft() - picture.window.getScreenPosition() + juce::Point<int> (6, 12);
                const uint32_t shown = framePixelAt (pixels, inside);
                EXPECT_TRUE (coloursClose (shown, fills[index], 4))
                    << names[kind] << " " << schemeName << " button " << index << ": " << std::hex << shown << " for " << fills[index];
            }
        }
    });
}

TEST (PresetDialogPictures, TheNewPresetDialogWithALongRightToLeftName)
{
    const int width = int (dialogPictureScale * dialogWindowWidth), height = int (dialogPictureScale * dialogWindowHeight);
    GLTestRenderer gl (width, height);
    if (! gl.ready())
        GTEST_SKIP() << gl.problem();

    PresetDialogFixture fixture;
    const auto longName = juce::String::fromUTF8 ("\xd7\xa6\xd7\x9c\xd7\x99\xd7\x9c \xd7\xa8\xd7\x97\xd7\x91 \xd7\xa2\xd7\x9d "
                                                  "\xd7\x94\xd7\x93 \xd7\x90\xd7\xa8\xd7\x95\xd7\x9a \xd7\x9e\xd7\x90\xd7\x95\xd7\x93 "
                                                  "\xd7\x9c\xd7\x9e\xd7\x97\xd7\x99\xd7\xa7\xd7\x94 \xd7\x95\xd7\xa9\xd7\x95\xd7\x91 ");
    forEachDialogScheme (gl, [&] (const char* schemeName, uint32_t windowColour) {
        DialogPicture picture;
        // The text ends in a space, so the doubled name has a gap in the middle and a space at its
        // end. The comparison below expects that last space to be kept, unlike white space at the
        // ends of a paste.
        const auto dialog = fixture.build (Request::of (Kind::newPreset).withName (longName + longName).withNotes ("Notes"));
        ASSERT_NE (dialog, nullptr);
        const auto pixels = picture.render (gl, dialog, windowColour);
        writePixelsPng (pixels, width, height, std::string ("preset-dialog-new-preset-rtl-name-") + schemeName + "-x2");
        EXPECT_EQ (dynamic_cast<KilnPresetSaveModal&> (*dialog).nameField->editor->getText(), longName + longName);
    });
}

TEST (PresetDialogPictures, TheMessagesOfARefusedAndAFailedSubmit)
{
    const int width = int (dialogPictureScale * dialogWindowWidth), height = int (dialogPictureScale * dialogWindowHeight);
    GLTestRenderer gl (width, height);
    if (! gl.ready())
        GTEST_SKIP() << gl.problem();

    struct Shot
    {
        const char* name;
        Request request;
        // Used only when the dialog is a KilnPresetSaveModal; otherwise it is ignored.
        juce::String typedName;
        bool corruptFile;
    };
    // The first shot is refused for its empty name with an intact file. The other two fail because
    // the user file is broken when they submit.
    const Shot shots[] = {
        { "new-preset-name-required", Request::of (Kind::newPreset), "", false },
        { "new-preset-failed", Request::of (Kind::newPreset), "Wide pad", true },
        { "update-failed", Request::of (Kind::update).withPreset ("u-b"), "", true },
    };
    forEachDialogScheme (gl, [&] (const char* schemeName, uint32_t windowColour) {
        for (const auto& shot : shots)
        {
            // Each shot gets new preset files, so a file broken for one shot does not affect the
            // next.
            PresetDialogFixture fixture;
            DialogPicture picture;
            const auto dialog = fixture.build (shot.request);
            ASSERT_NE (dialog, nullptr);
            if (auto* save = dynamic_cast<KilnPresetSaveModal*> (dialog.get()))
                save->nameField->editor->setText (shot.typedName);
            // The file is broken only after the dialog was built from good data, so the error
            // comes up in the submit. The text written is JSON that stops inside an array.
            if (shot.corruptFile)
                fixture.instance.files.writeUser (R"({"RQ4M": {"sections": [)");
            // The pixels are not needed here: presenting lays the dialog out, which gives the
            // button row a position to compare with.
            picture.render (gl, dialog, windowColour);
            const int rowBefore = dialog->getButtonRow()->getBoundsInParent().getY();
            dialog->submit();
            // The message is checked straight after submit(), without pumping messages, so it has
            // to be set before the call returns.
            ASSERT_FALSE (dialog->getMessage().isEmpty()) << shot.name;
            const int rowAfter = dialog->getButtonRow()->getBoundsInParent().getY();
            // Only the update dialog must move its buttons down by at least one unit; for the
            // new-preset dialog it is enough that they do not move up. From a row at 200, update
            // needs 201 or more, new preset 200 or more.
            const bool collapsedLine = shot.request.kind == Kind::update;
            EXPECT_GE (rowAfter, rowBefore + (collapsedLine ? 1 : 0)) << "the message line makes room: " << shot.name;
            const auto pixels = picture.render (gl, dialog, windowColour);
            writePixelsPng (pixels, width, height, std::string ("preset-dialog-") + shot.name + "-" + schemeName + "-x2");
        }
    });
}

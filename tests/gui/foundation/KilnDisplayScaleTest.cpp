// GoogleTest first: the X11 headers define macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

// JUCE's X11 layer is needed to prepare the display (see JuceGui below).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "gui/foundation/KilnDisplayText.h"

namespace
{
/** JUCE's window code names a few window-manager atoms that it only looks up;
    on a bare virtual display without a window manager they do not exist and
    creating a window fails. Interning them on a connection of our own makes
    them exist for JUCE's connection too. The connection stays open while the
    suite runs: a virtual display without clients resets and forgets them. */
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        auto* x11 = juce::X11Symbols::getInstance();
        if (! x11->loadAllSymbols() || (display = x11->xOpenDisplay (nullptr)) == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                  "WM_CHANGE_STATE", "WM_STATE" })
            x11->xInternAtom (display, name, False);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            juce::X11Symbols::getInstance()->xCloseDisplay (display);
    }

private:
    ::Display* display = nullptr;
};

/** JUCE's GUI for the whole suite (it needs a display). */
class JuceGui : public ::testing::Environment
{
public:
    void SetUp() override
    {
        atoms = std::make_unique<WindowManagerAtoms>();
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        atoms.reset();
    }

private:
    std::unique_ptr<WindowManagerAtoms> atoms;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

[[maybe_unused]] auto* const juceGui = ::testing::AddGlobalTestEnvironment (new JuceGui());

TEST (GetDisplayScaleForComponent, NullOrOffScreenGivesZero)
{
    EXPECT_EQ (getDisplayScaleForComponent (nullptr), 0.0f);

    juce::Component offScreen;
    offScreen.setSize (100, 50);
    EXPECT_EQ (getDisplayScaleForComponent (&offScreen), 0.0f);
}

TEST (GetDisplayScaleForComponent, IncludesTransformsAndTheDisplayScale)
{
    juce::Component window, child;
    window.setBounds (20, 20, 400, 300);
    child.setBounds (10, 10, 100, 50);
    window.addAndMakeVisible (child);
    window.addToDesktop (0);

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto displayScale = static_cast<float> (display->scale);

    EXPECT_FLOAT_EQ (getDisplayScaleForComponent (&child), displayScale);

    child.setTransform (juce::AffineTransform::scale (2.0f));
    EXPECT_FLOAT_EQ (getDisplayScaleForComponent (&child), 2.0f * displayScale);

    child.setSize (0, 50);
    EXPECT_EQ (getDisplayScaleForComponent (&child), 0.0f);

    window.removeFromDesktop();
}
} // namespace

// JUCE's X11 layer is declared by the first JUCE GUI header a source
// includes, and only in this source: its macros (None, Bool) clash with
// GoogleTest, which comes first, and must reach no test source. This source
// is built without precompiled headers.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/JuceGuiEnvironment.h"

#include <memory>

namespace swivel_test
{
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
} // namespace

::testing::Environment* addJuceGuiEnvironment()
{
    static auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceGui());
    return environment;
}
} // namespace swivel_test

// JUCE's X11 layer is declared by the first JUCE GUI header a source
// includes, and only in this source: its macros (None, Bool) clash with
// GoogleTest, which comes first, and must reach no test source. This source
// is built without precompiled headers.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/JuceGuiEnvironment.h"
#include "support/XDisplayThroughReset.h"

#include <X11/Xproto.h>

#include <cstdlib>
#include <memory>

namespace swivel_test
{
namespace
{
/** JUCE's window code names a few window-manager atoms that it only looks up;
    on a bare virtual display without a window manager they do not exist and
    creating a window fails. Interning them on a connection of our own makes
    them exist for JUCE's connection too. The connection stays open while the
    suite runs: a virtual display without clients resets and forgets them.
    A display that is resetting is waited for (XDisplayThroughReset.h). */
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        auto* x11 = juce::X11Symbols::getInstance();
        if (! x11->loadAllSymbols())
            return;
        display = openDisplayThroughReset ([x11] { return x11->xOpenDisplay (nullptr); });
        if (display == nullptr)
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

/** JUCE installs no X error handler outside a stand-alone application, so
    Xlib's default one ends the process on any error. Asking whether one of
    its windows has the keyboard focus, JUCE reads the focused window and
    then asks the server for that window's parent: when another client's
    window had the focus and is destroyed between the two requests (suites
    running side by side on one virtual display), the second fails with
    BadWindow on X_QueryTree and JUCE reads the failure as "not ours". That
    one error is let through; every other goes to the handler this replaced,
    which still ends the suite. */
class VanishedFocusWindowErrors
{
public:
    VanishedFocusWindowErrors()
    {
        auto* x11 = juce::X11Symbols::getInstance();
        if (x11->loadAllSymbols())
            previous = x11->xSetErrorHandler (&handle);
    }

    ~VanishedFocusWindowErrors()
    {
        auto* x11 = juce::X11Symbols::getInstance();
        if (x11->loadAllSymbols())
            x11->xSetErrorHandler (previous);
    }

private:
    static int handle (::Display* display, XErrorEvent* event)
    {
        if (event->error_code == BadWindow && event->request_code == X_QueryTree)
            return 0;
        return previous != nullptr ? previous (display, event) : 0;
    }

    static inline XErrorHandler previous = nullptr;
};

/** JUCE's GUI for the whole suite (it needs a display). */
class JuceGui : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // SWIVEL_TEST_BARE_DISPLAY: the display as one where no window
        // manager has run, for the suites that show what then happens.
        if (std::getenv ("SWIVEL_TEST_BARE_DISPLAY") == nullptr)
            atoms = std::make_unique<WindowManagerAtoms>();
        errors = std::make_unique<VanishedFocusWindowErrors>();
        // The suites test the editor's OpenGL path wherever the virtual
        // display gives OpenGL, though Mesa's llvmpipe draws in software and
        // the editor would leave it for its own software path; a run that
        // sets the variable keeps its choice.
        setenv ("SWIVEL_EDITOR_DRAWING", "opengl", 0);
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        errors.reset();
        atoms.reset();
    }

private:
    std::unique_ptr<WindowManagerAtoms> atoms;
    std::unique_ptr<VanishedFocusWindowErrors> errors;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};
} // namespace

::testing::Environment* addJuceGuiEnvironment()
{
    static auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceGui());
    return environment;
}
} // namespace swivel_test

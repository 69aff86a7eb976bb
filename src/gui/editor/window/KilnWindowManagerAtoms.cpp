// JUCE's X11 layer is declared only here: its macros (None, Bool, Status)
// reach no other source, so this one is compiled on its own, without the
// precompiled headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/editor/window/KilnWindowManagerAtoms.h"

#include <array>

namespace
{
using JuceAtoms = juce::XWindowSystemUtilities::Atoms;

/** The protocol's atoms, in the order JUCE looks them up. */
constexpr std::array<const char*, 6> kilnWindowManagerAtomNames { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW",
                                                                  "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE" };

bool kilnHoldsEveryWindowManagerAtom (const JuceAtoms& atoms)
{
    return atoms.protocols != None && atoms.protocolList[JuceAtoms::TAKE_FOCUS] != None
           && atoms.protocolList[JuceAtoms::DELETE_WINDOW] != None && atoms.protocolList[JuceAtoms::PING] != None
           && atoms.changeState != None && atoms.state != None;
}
} // namespace

bool kilnEnsureWindowManagerAtoms()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr || kilnHoldsEveryWindowManagerAtom (windowSystem->getAtoms()))
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x11 = juce::X11Symbols::getInstance();
    for (const char* name : kilnWindowManagerAtomNames)
        x11->xInternAtom (display, name, False);
    // JUCE offers its looked-up atoms read-only; they are a plain member of
    // the window system, looked up again here the way JUCE itself does.
    const_cast<JuceAtoms&> (windowSystem->getAtoms()) = JuceAtoms (display);
    return true;
}

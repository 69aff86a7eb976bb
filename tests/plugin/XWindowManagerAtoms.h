#pragma once

// JUCE's window code names a few window-manager atoms that it only looks up;
// on a bare virtual display without a window manager they do not exist and
// creating a window fails. Interning them on a connection of our own makes
// them exist for JUCE's connection too; the connection stays open while the
// object lives, since a virtual display without clients resets and forgets
// them. A display that is resetting is waited for
// (support/XDisplayThroughReset.h). (tests/support/JuceGuiEnvironment.cpp
// does the same for suites that link the plug-in's code; this host links
// only JUCE.)

namespace swivel_test
{
class XWindowManagerAtoms
{
public:
    XWindowManagerAtoms();
    ~XWindowManagerAtoms();

    XWindowManagerAtoms (const XWindowManagerAtoms&) = delete;
    XWindowManagerAtoms& operator= (const XWindowManagerAtoms&) = delete;

private:
    void* display = nullptr;
};
} // namespace swivel_test

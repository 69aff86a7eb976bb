#pragma once

// Real input through the X server's test extension (XTest): pointer motion,
// buttons (4 and 5 are the wheel) and keys, sent as a user's devices send
// them, so that JUCE's own event path runs. The X11 headers stay inside
// XTestInput.cpp: their macros (None, Bool) clash with ours.
//
//   swivel_test::XTestInput input;
//   if (! input.isAvailable()) GTEST_SKIP();
//   input.moveTo (120, 80);
//   input.button (1, true);

#include <memory>

namespace swivel_test
{
class XTestInput
{
public:
    /** Opens a connection of its own to the display in $DISPLAY. */
    XTestInput();
    ~XTestInput();

    /** Whether the display is open and has the test extension. */
    bool isAvailable() const noexcept;

    /** Moves the pointer to a point of the screen, in pixels. */
    void moveTo (int x, int y);

    /** Presses or releases a pointer button (1 left, 3 right, 4 and 5 the wheel up and down). */
    void button (int number, bool down);

    /** Presses or releases the key of an X key name ("Up", "Return", "a"). */
    void key (const char* keyName, bool down);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
} // namespace swivel_test

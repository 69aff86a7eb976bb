// The only source of the test support that sees the X11 and XTest headers.
#include "support/XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace swivel_test
{
// A null display is the one sign of an unusable connection. The constructor leaves it null when
// either of its checks fails, and the other methods test it before they touch X.
struct XTestInput::Connection
{
    ::Display* display = nullptr;
};

XTestInput::XTestInput() : connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (nullptr);
    if (connection->display == nullptr)
        return;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (! XTestQueryExtension (connection->display, &eventBase, &errorBase, &major, &minor))
    {
        // Setting the pointer back to null after the close makes isAvailable() false and keeps the
        // destructor from closing the same display twice.
        XCloseDisplay (connection->display);
        connection->display = nullptr;
    }
}

XTestInput::~XTestInput()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

bool XTestInput::isAvailable() const noexcept
{
    return connection->display != nullptr;
}

void XTestInput::moveTo (int x, int y)
{
    if (! isAvailable())
        return;
    XTestFakeMotionEvent (connection->display, DefaultScreen (connection->display), x, y, CurrentTime);
    // XSync sends the buffered request and waits until the server has processed it, so the input
    // has reached the server when the call returns. False keeps events already queued on this
    // connection.
    XSync (connection->display, False);
}

void XTestInput::button (int number, bool down)
{
    if (! isAvailable())
        return;
    XTestFakeButtonEvent (connection->display, static_cast<unsigned int> (number), down ? True : False, CurrentTime);
    XSync (connection->display, False);
}

void XTestInput::key (const char* keyName, bool down)
{
    if (! isAvailable())
        return;
    const auto keyCode = XKeysymToKeycode (connection->display, XStringToKeysym (keyName));
    // A key code of 0 means that no key of the current keymap gives this symbol, or that the name
    // is unknown. Nothing is sent then, and the caller is not told.
    if (keyCode == 0)
        return;
    XTestFakeKeyEvent (connection->display, keyCode, down ? True : False, CurrentTime);
    XSync (connection->display, False);
}
} // namespace swivel_test

// JUCE's X11 layer is declared here only, so that its macros (None, Bool)
// reach no test source.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "JuceHostEvents.h"

#include <chrono>
#include <thread>

namespace juce
{
// JUCE's hook for pumping the message queue and its window for messages
// (both defined by its Linux event loop and X11 layer).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
extern ::Window juce_messageWindowHandle;
} // namespace juce

namespace swivel_test
{
namespace
{
/** Dispatches whatever the event loop has ready now. */
void dispatchReadyMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** Events read from the connection that the event loop has not handled. */
bool unhandledEvents (::Display* display)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) > 0;
}

/** Waits until the server has done every request of the connection and
    reads every event it sent before; true when events are then waiting
    unhandled. */
bool unhandledEventsAfterRoundTrip (::Display* display)
{
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }
    return unhandledEvents (display);
}

/** Events already read from the connection wake JUCE's event loop only with
    the next one that comes in: an event of no meaning to JUCE (a client
    message to its message window, which it passes over) is that one. */
void wakeEventLoop (::Display* display)
{
    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = juce::juce_messageWindowHandle;
    wake.xclient.message_type = XA_STRING;
    wake.xclient.format = 32;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x11 = juce::X11Symbols::getInstance();
    x11->xSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &wake);
    x11->xFlush (display);
}
} // namespace

bool settleJuceHostEvents()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    for (;;)
    {
        dispatchReadyMessages();
        if (! unhandledEventsAfterRoundTrip (display))
            return true;
        wakeEventLoop (display);
        while (unhandledEvents (display))
        {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }
}
} // namespace swivel_test
